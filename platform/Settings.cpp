#include "Settings.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

#include <cstdlib>

namespace praxo {
namespace {

QHash<QString, QString>& overrides() {
    static QHash<QString, QString> values;
    return values;
}

QString envName(const QString& key) {
    QString name = key.toUpper();
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return QStringLiteral("PRAXO_") + name;
}

QString fromConfigFile(const QString& key, bool* found) {
    *found = false;
    const char* path = std::getenv("PRAXO_CONFIG");
    if (!path || !*path)
        return {};
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            *found = true;
            return line.mid(eq + 1).trimmed();
        }
    }
    return {};
}

} // namespace

QString Setting(const QString& key, const QString& defaultValue) {
    auto it = overrides().constFind(key.toUpper());
    if (it != overrides().constEnd())
        return *it;
    const QByteArray env = qgetenv(envName(key).toLocal8Bit().constData());
    if (!env.isNull())
        return QString::fromLocal8Bit(env);
    bool found = false;
    QString value = fromConfigFile(key, &found);
    return found ? value : defaultValue;
}

void OverrideSetting(const QString& key, const QString& value) {
    if (value.isEmpty())
        overrides().remove(key.toUpper());
    else
        overrides().insert(key.toUpper(), value);
}

bool IsSecretKey(const QString& key) {
    const QString k = key.toUpper();
    return k.contains(QLatin1String("PASSWORD")) || k.contains(QLatin1String("SENHA")) ||
           k.contains(QLatin1String("TOKEN")) || k.contains(QLatin1String("SECRET"));
}

QString MaskSecret(const QString& key, const QString& value) {
    return IsSecretKey(key) && !value.isEmpty() ? QStringLiteral("********") : value;
}

} // namespace praxo

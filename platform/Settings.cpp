#include "Settings.h"

#include "Errors.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace praxo {
namespace {

QHash<QString, QString>& overrides() {
    static QHash<QString, QString> values;
    return values;
}

QString normalKey(const QString& key) {
    QString name = key.trimmed().toUpper();
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return name;
}

QString envName(const QString& key) { return QStringLiteral("PRAXO_") + normalKey(key); }

struct ConfigEntry {
    QString key;    // normalised
    QString value;
    int line = 0;
};

QString configPath() {
    const char* path = std::getenv("PRAXO_CONFIG");
    return path && *path ? QString::fromLocal8Bit(path) : QString();
}

// The entries of the PRAXO_CONFIG file; none without one. A file that is named and cannot
// be read is an error: falling back to the defaults would reach another database.
std::vector<ConfigEntry> readConfig(QStringList* malformed = nullptr) {
    const QString path = configPath();
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const int code = errno;
        throw Error(QStringLiteral("Não foi possível ler o arquivo de configuração \"%1\" (PRAXO_CONFIG): %2")
                        .arg(path, code ? QString::fromLocal8Bit(std::strerror(code)) : file.errorString()));
    }
    std::vector<ConfigEntry> entries;
    QTextStream in(&file);
    int number = 0;
    while (!in.atEnd()) {
        ++number;
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) {
            if (malformed)
                *malformed << QStringLiteral("linha %1 não tem a forma chave=valor").arg(number);
            continue;
        }
        QString key = normalKey(line.left(eq));
        if (key.startsWith(QLatin1String("PRAXO_")))
            key = key.mid(6);
        entries.push_back({key, line.mid(eq + 1).trimmed(), number});
    }
    return entries;
}

const KnownSetting* findKnown(const QString& key) {
    for (const KnownSetting& known : KnownSettings())
        if (key == QLatin1String(known.key))
            return &known;
    return nullptr;
}

} // namespace

const std::vector<KnownSetting>& KnownSettings() {
    static const std::vector<KnownSetting> keys = {
        {"DB_HOST", SettingKind::Text},        {"DB_PORT", SettingKind::Integer},
        {"DB_NAME", SettingKind::Text},        {"DB_USER", SettingKind::Text},
        {"DB_PASSWORD", SettingKind::Text},    {"COMPANY", SettingKind::Integer},
        {"LANGUAGE", SettingKind::Integer},    {"LIB_DIR", SettingKind::Text},
        {"ROLE", SettingKind::Text},           {"DBX_DATABASE", SettingKind::Text},
        {"DBX_USER_NAME", SettingKind::Text},  {"DBX_PASSWORD", SettingKind::Text},
        {"PDV_USER_NAME", SettingKind::Text},  {"PDV_PASSWORD", SettingKind::Text},
        {"PRINTER", SettingKind::Text},        {"SCRAMBLER_KEY", SettingKind::Text},
        {"LOCK_TIMEOUT", SettingKind::Integer}, {"STATEMENT_TIMEOUT", SettingKind::Integer},
        {"WS_URL", SettingKind::Text},         {"WS_URL_IMPRESSAO", SettingKind::Text},
        {"WS_CNPJ_SH", SettingKind::Text},     {"WS_TOKEN_SH", SettingKind::Text},
        {"WS_CNPJ_CEDENTE", SettingKind::Text}, {"WS_ESPERA_IMPRESSAO", SettingKind::Integer},
        {"WS_ESPERA_PDF", SettingKind::Integer},
        {"TEXT_PRINTER", SettingKind::Text},   {"DUPLICATA_FOLDER", SettingKind::Text},
        {"MASTER_SCHEMA_PREFIX", SettingKind::Text},
        {"MAX_INPUT_MB", SettingKind::Integer}, {"SOAP_MAX_DEPTH", SettingKind::Integer},
    };
    return keys;
}

QString Setting(const QString& key, const QString& defaultValue) {
    const QString name = normalKey(key);
    auto it = overrides().constFind(name);
    if (it != overrides().constEnd())
        return *it;
    const QByteArray env = qgetenv(envName(name).toLocal8Bit().constData());
    if (!env.isNull())
        return QString::fromLocal8Bit(env);
    // The last line of the file naming the key holds.
    QString value = defaultValue;
    for (const ConfigEntry& entry : readConfig())
        if (entry.key == name)
            value = entry.value;
    return value;
}

qlonglong IntegerSetting(const QString& key, qlonglong defaultValue) {
    const QString text = Setting(key).trimmed();
    if (text.isEmpty())
        return defaultValue;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok)
        throw Error(QStringLiteral("Configuração %1 inválida: \"%2\" não é um número inteiro.")
                        .arg(envName(key), text));
    return value;
}

void CheckSettings() {
    QStringList problems;
    for (const ConfigEntry& entry : readConfig(&problems))
        if (!findKnown(entry.key))
            problems << QStringLiteral("linha %1: chave desconhecida %2").arg(entry.line).arg(entry.key);
    if (!problems.isEmpty())
        throw Error(QStringLiteral("Arquivo de configuração \"%1\" (PRAXO_CONFIG) inválido: %2")
                        .arg(configPath(), problems.join(QStringLiteral("; "))));
    for (const KnownSetting& known : KnownSettings())
        if (known.kind == SettingKind::Integer)
            IntegerSetting(QLatin1String(known.key), 0);
}

void OverrideSetting(const QString& key, const QString& value) {
    if (value.isEmpty())
        overrides().remove(normalKey(key));
    else
        overrides().insert(normalKey(key), value);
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

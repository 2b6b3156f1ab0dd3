/*
 * Resolves a setting from the first source that has it: an override made in this process, the
 * environment, the configuration file, then the caller's default. Names pass through one normal
 * form, so the sources agree on a key. The file is read again on each lookup that gets that far,
 * with nothing cached. The table of known keys gives the ranges for whole numbers and lets
 * CheckSettings reject unknown names in the file; a plain lookup does not consult it.
 */
#include "Settings.h"

#include "Errors.h"
#include "OsReason.h"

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

// " db host " becomes "DB_HOST"; overrides, environment names and file keys must all go through
// here to match.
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
    // A variable set to nothing counts as no file.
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
        // Saved before the message is built, since later calls may change errno; when it is zero
        // Qt's own text is used.
        const int code = errno;
        throw Error(QStringLiteral("Não foi possível ler o arquivo de configuração \"%1\" (PRAXO_CONFIG): %2")
                        .arg(path, code ? OsReason(code) : file.errorString()));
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
        // Refuses both a line without "=" (-1) and one with nothing before it (0). The first "="
        // splits the line, so a value may contain more of them. Without a list to report to, such
        // a line is skipped silently.
        if (eq <= 0) {
            if (malformed)
                *malformed << QStringLiteral("linha %1 não tem a forma chave=valor").arg(number);
            continue;
        }
        QString key = normalKey(line.left(eq));
        // "PRAXO_DB_HOST=x" and "DB_HOST=x" name the same key; 6 is the length of the prefix.
        if (key.startsWith(QLatin1String("PRAXO_")))
            key = key.mid(6);
        entries.push_back({key, line.mid(eq + 1).trimmed(), number});
    }
    return entries;
}

// Expects a key already normalised. The pointer leads into the static table, so it stays valid
// while the program runs.
const KnownSetting* findKnown(const QString& key) {
    for (const KnownSetting& known : KnownSettings())
        if (key == QLatin1String(known.key))
            return &known;
    return nullptr;
}

} // namespace

const std::vector<KnownSetting>& KnownSettings() {
    using K = SettingKind;
    // A whole-number setting keeps to the values the program can honour: a timeout the
    // server takes (milliseconds in an int), a nesting depth the XML reading stays well
    // inside its stack with, a port, a code.
    constexpr qlonglong kMaxMillis = 2147483647;
    static const std::vector<KnownSetting> keys = {
        {"DB_HOST", K::Text},        {"DB_PORT", K::Integer, 1, 65535},
        {"DB_NAME", K::Text},        {"DB_USER", K::Text},
        {"DB_PASSWORD", K::Text},    {"COMPANY", K::Integer, 1, 999999},
        {"LANGUAGE", K::Integer, 1, 999999}, {"LIB_DIR", K::Text},
        {"ROLE", K::Text},           {"DBX_DATABASE", K::Text},
        {"DBX_USER_NAME", K::Text},  {"DBX_PASSWORD", K::Text},
        {"PDV_USER_NAME", K::Text},  {"PDV_PASSWORD", K::Text},
        {"PRINTER", K::Text},        {"SCRAMBLER_KEY", K::Text},
        {"LOCK_TIMEOUT", K::Integer, 0, kMaxMillis}, {"STATEMENT_TIMEOUT", K::Integer, 0, kMaxMillis},
        {"WS_URL", K::Text},         {"WS_URL_IMPRESSAO", K::Text},
        {"WS_CNPJ_SH", K::Text},     {"WS_TOKEN_SH", K::Text},
        {"WS_CNPJ_CEDENTE", K::Text}, {"WS_ESPERA_IMPRESSAO", K::Integer, 0, 600000},
        {"WS_ESPERA_PDF", K::Integer, 0, 600000},
        {"TEXT_PRINTER", K::Text},   {"DUPLICATA_FOLDER", K::Text},
        {"MASTER_SCHEMA_PREFIX", K::Text},
        {"MAX_INPUT_MB", K::Integer, 1, 65536}, {"SOAP_MAX_DEPTH", K::Integer, 1, 1000},
    };
    return keys;
}

QString Setting(const QString& key, const QString& defaultValue) {
    const QString name = normalKey(key);
    auto it = overrides().constFind(name);
    if (it != overrides().constEnd())
        return *it;
    const QByteArray env = qgetenv(envName(name).toLocal8Bit().constData());
    // Null means the variable is not set. One set to an empty text still wins, and hides both the
    // file and the default.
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
    // Absent and blank are treated alike, and the default is returned without a range check.
    if (text.isEmpty())
        return defaultValue;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok)
        throw Error(QStringLiteral("Configuração %1 inválida: \"%2\" não é um número inteiro.")
                        .arg(envName(key), text));
    // A key outside the table has no range to meet. DB_PORT=70000 parses as a number but is
    // refused here, its maximum being 65535.
    if (const KnownSetting* known = findKnown(normalKey(key)); known && (value < known->minimum || value > known->maximum))
        throw Error(QStringLiteral("Configuração %1 inválida: %2 fora do intervalo aceito (de %3 a %4).")
                        .arg(envName(key))
                        .arg(value)
                        .arg(known->minimum)
                        .arg(known->maximum));
    return value;
}

// Problems in the file's lines are gathered into one message; after that the first bad whole
// number stops the check.
void CheckSettings() {
    QStringList problems;
    // The file is read to its end before the loop runs, so malformed lines come ahead of unknown
    // keys in the message.
    for (const ConfigEntry& entry : readConfig(&problems))
        if (!findKnown(entry.key))
            problems << QStringLiteral("linha %1: chave desconhecida %2").arg(entry.line).arg(entry.key);
    if (!problems.isEmpty())
        throw Error(QStringLiteral("Arquivo de configuração \"%1\" (PRAXO_CONFIG) inválido: %2")
                        .arg(configPath(), problems.join(QStringLiteral("; "))));
    // Called for the errors it raises, the result being dropped. The 0 is not held to the range,
    // so an absent DB_PORT passes although its minimum is 1.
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

// Matches anywhere in the name and in either case, so DBX_PASSWORD and WS_TOKEN_SH both count.
bool IsSecretKey(const QString& key) {
    const QString k = key.toUpper();
    return k.contains(QLatin1String("PASSWORD")) || k.contains(QLatin1String("SENHA")) ||
           k.contains(QLatin1String("TOKEN")) || k.contains(QLatin1String("SECRET"));
}

// The mask has a fixed width, so it does not give away the value's length; an empty value stays
// visible as empty.
QString MaskSecret(const QString& key, const QString& value) {
    return IsSecretKey(key) && !value.isEmpty() ? QStringLiteral("********") : value;
}

} // namespace praxo

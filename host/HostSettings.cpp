/*
 * Gathers the settings into one checked HostSettings and renders them in two forms: separate
 * keywords for the host's own connection and a quoted string for Tolvane_2. Load is the way in; it
 * wraps loadChecked so that a bad value surfaces as a ConfigurationError.
 */
#include "HostSettings.h"

#include "platform/Errors.h"
#include "platform/HostPaths.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace praxo::host {
namespace {

// The cluster that scripts/db.sh keeps under .praxo/pg of the checkout this host was
// built from (build/bin/praxo-host → ../../.praxo/pg).
void localClusterDefaults(QString* host, QString* port) {
    const QString root = QDir(HostProgramDir() + QStringLiteral("/../../.praxo/pg")).absolutePath();
    QFile portFile(root + QStringLiteral("/port"));
    // Both the socket folder and the port file must be there; otherwise neither output is touched,
    // so host and port never come from different places.
    if (!QFileInfo::exists(root + QStringLiteral("/run")) || !portFile.open(QIODevice::ReadOnly))
        return;
    *host = root + QStringLiteral("/run");
    *port = QString::fromLatin1(portFile.readAll()).trimmed();
}

// Backslashes are doubled before quotes are escaped; the other order would double the backslash
// just put before a quote. a\b'c becomes 'a\\b\'c'.
QString quoteConninfo(const QString& value) {
    QString v = value;
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

// A missing key counts as 1. The range 1 to 999999 is checked on the wide value, so the cast to
// int cannot truncate.
int positiveSetting(const QString& key) {
    const qlonglong value = IntegerSetting(key, 1);
    if (value <= 0 || value > 999999)
        throw Error(QStringLiteral("Configuração PRAXO_%1 inválida: %2 não é um código válido.").arg(key).arg(value));
    return int(value);
}

// A connection URL or key=value string carrying a password would put the secret where
// settings are shown and logged: refused, and the value is never repeated.
void refuseEmbeddedPassword(const QString& key, const QString& value) {
    const QString v = value.trimmed();
    bool secret = v.contains(QRegularExpression(QStringLiteral("(^|[\\s?&])password\\s*="),
                                                QRegularExpression::CaseInsensitiveOption));
    if (v.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
        v.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive)) {
        // The authority ends at the first / or ?; with neither, indexOf gives -1 and left(-1)
        // keeps the whole rest. In app:x@srv:5432 the colon before the @ marks a password, while
        // in app@srv:5432 the only colon belongs to the port. The last @ is taken because a
        // password may hold one itself.
        const QString rest = v.mid(v.indexOf(QLatin1String("://")) + 3);
        const QString authority = rest.left(rest.indexOf(QRegularExpression(QStringLiteral("[/?]"))));
        const qsizetype at = authority.lastIndexOf(u'@');
        secret = secret || (at > 0 && authority.left(at).contains(u':'));
    }
    if (secret)
        throw Error(QStringLiteral("Configuração PRAXO_%1 recusada: ela traz uma senha. Informe a senha em "
                                   "PRAXO_DB_PASSWORD (ou no arquivo ~/.pgpass), nunca no endereço do banco.")
                        .arg(key));
}

} // namespace

HostSettings HostSettings::Load() {
    try {
        return loadChecked();
    } catch (const ConfigurationError&) {
        // Must precede the Error handler, which would catch this derived type as well and build it
        // anew.
        throw;
    } catch (const Error& e) {
        throw ConfigurationError(e.message());
    }
}

HostSettings HostSettings::loadChecked() {
    CheckSettings();
    HostSettings s;
    QString defaultHost = qEnvironmentVariable("PGHOST");
    QString defaultPort = qEnvironmentVariable("PGPORT");
    // Only an empty PGHOST brings in the local cluster, which then replaces PGPORT too: with
    // PGPORT 5433 and a port file holding 5440, the default port is 5440.
    if (defaultHost.isEmpty())
        localClusterDefaults(&defaultHost, &defaultPort);
    s.host = Setting(QStringLiteral("DB_HOST"), defaultHost);
    s.port = Setting(QStringLiteral("DB_PORT"), defaultPort);
    s.database = Setting(QStringLiteral("DB_NAME"), QStringLiteral("praxo_dev"));
    s.user = Setting(QStringLiteral("DB_USER"), QStringLiteral("praxo_app"));
    s.password = Setting(QStringLiteral("DB_PASSWORD"));
    s.company = positiveSetting(QStringLiteral("COMPANY"));
    s.language = positiveSetting(QStringLiteral("LANGUAGE"));
    s.libraryDir = Setting(QStringLiteral("LIB_DIR"), HostProgramDir());
    refuseEmbeddedPassword(QStringLiteral("DB_NAME"), s.database);
    refuseEmbeddedPassword(QStringLiteral("DB_HOST"), s.host);
    refuseEmbeddedPassword(QStringLiteral("DB_USER"), s.user);
    return s;
}

// Values go unquoted here, each being a parameter of its own.
std::vector<std::pair<QString, QString>> HostSettings::Keywords() const {
    return {{QStringLiteral("host"), host},         {QStringLiteral("port"), port},
            {QStringLiteral("dbname"), database},   {QStringLiteral("user"), user},
            {QStringLiteral("password"), password}};
}

// An empty host or port is omitted, leaving libpq its default, but dbname is always written. Host
// /tmp, port 5432 and database praxo_dev give host='/tmp' port='5432' dbname='praxo_dev'. The user
// is absent as well; it travels in its own line of the text HostRuntime builds.
QString HostSettings::ServerName() const {
    QStringList parts;
    if (!host.isEmpty()) parts << QStringLiteral("host=") + quoteConninfo(host);
    if (!port.isEmpty()) parts << QStringLiteral("port=") + quoteConninfo(port);
    parts << QStringLiteral("dbname=") + quoteConninfo(database);
    return parts.join(QLatin1Char(' '));
}

} // namespace praxo::host

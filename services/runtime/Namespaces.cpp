/*
 * Turns the role names used by the schema into namespace URIs and back. A role passes through
 * resolve once, which joins a deployment host to a fixed path, and the result stays in a cache
 * behind one lock. The reverse look-up keeps no table of its own: it asks NamespaceUri for the
 * known roles and compares.
 */
#include "Namespaces.h"

#include "platform/Settings.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>


namespace praxo::services {
namespace {

// Trailing slashes are cut because resolve appends paths that start with one; a host set as "h/"
// would otherwise give "h//Message".
QString host(const char* key, const char* fallback) {
    QString value = Setting(QLatin1String(key), QLatin1String(fallback));
    while (value.endsWith(QLatin1Char('/'))) value.chop(1);
    return value;
}

} // namespace

namespace {

QString resolve(const QString& role) {
    if (role.startsWith(QLatin1String("dc:")))
        return host("SOAP_DATACONTRACT_HOST", "http://schemas.datacontract.org") + QLatin1String("/2004/07/") + role.mid(3);
    if (role == QLatin1String("arrays"))
        return host("SOAP_SERIALIZATION_HOST", "http://schemas.microsoft.com") + QLatin1String("/2003/10/Serialization/Arrays");
    if (role == QLatin1String("message"))
        return host("SOAP_SERIALIZATION_HOST", "http://schemas.microsoft.com") + QLatin1String("/Message");
    if (role == QLatin1String("tempuri"))
        return host("SOAP_PLACEHOLDER_HOST", "http://tempuri.org") + QLatin1String("/");
    if (role == QLatin1String("sivira"))
        return host("SOAP_SIVIRA_HOST", "http://tempuri.org") + QLatin1String("/sivirafull/Service.asmx");
    if (role == QLatin1String("safetrace"))
        return host("SOAP_SAFETRACE_NAMESPACE", "http://ws.safetrace.com.br") + QLatin1String("/");
    if (role == QLatin1String("pamcard"))
        return host("SOAP_PAMCARD_NAMESPACE", "http://webservice.pamcard.jee.pamcary.com.br");
    return role;
}

} // namespace

// The settings are read once per role: messages ask for namespaces element by element.
QString NamespaceUri(const QString& role) {
    // QMutex is not recursive, so resolve, which runs under this lock, must not call NamespaceUri.
    // A setting changed after a role's first use has no effect on that role.
    static QMutex lock;
    static QHash<QString, QString> cache;
    QMutexLocker guard(&lock);
    auto it = cache.constFind(role);
    if (it == cache.constEnd()) it = cache.insert(role, resolve(role));
    return *it;
}

// The bare data-contract base is no role, hence the size test. If settings give two roles the same
// URI, the earlier one in the list wins.
QString NamespaceRole(const QString& uri) {
    const QString dcPrefix = NamespaceUri(QStringLiteral("dc:"));
    if (uri.startsWith(dcPrefix) && uri.size() > dcPrefix.size()) return QStringLiteral("dc:") + uri.mid(dcPrefix.size());
    for (const char* role : {"arrays", "message", "tempuri", "sivira", "safetrace", "pamcard"})
        if (NamespaceUri(QLatin1String(role)) == uri) return QLatin1String(role);
    if (uri.startsWith(QLatin1String("urn:"))) return uri;
    return {};
}

} // namespace praxo::services

// Namespace URIs of the contracts. The schema names each namespace by its role; the host
// parts are deployment settings (PRAXO_SOAP_*), the paths are fixed.
#pragma once

#include <QString>

namespace praxo::services {

// Roles: "dc:<suffix>" (data-contract base + suffix), "arrays", "message", "tempuri",
// "sivira", "safetrace", "pamcard"; anything else (the "urn:" namespaces) is the URI itself.
QString NamespaceUri(const QString& role);

// The role whose URI is the given one, or an empty text when no role has it.
QString NamespaceRole(const QString& uri);

// The XML Schema and XML-Schema-instance namespaces.
inline const char* kXsdNamespace = "http://www.w3.org/2001/XMLSchema";
inline const char* kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
inline const char* kSoapEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";

} // namespace praxo::services

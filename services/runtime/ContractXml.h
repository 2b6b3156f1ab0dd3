// Document-literal XML of contracts and values: a contract is its element holding one
// child per stored property, in property order, in the contract's namespace (or none for
// unqualified properties); arrays hold one item element per item under the registered
// item name, or repeat without a wrapper when unbounded; a property without a value that
// may be nil is written with xsi:nil="true".
#pragma once

#include "Contract.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace pugi {
class xml_node;
}

namespace praxo::services {

// Writes `value` of the given type as element `name` (namespace `ns`, empty = none) under
// `parent`, whose default namespace is `parentNs`. `itemName` names array items.
void WriteValueElement(pugi::xml_node parent, const QString& parentNs, const QString& name, const QString& ns,
                       const TypeRef& type, const Value& value, unsigned flags, const QString& itemName);

// A contract as a document whose root is its XML name in its namespace.
QByteArray ContractToXml(const Contract& contract);

// Reads a document whose root names a registered contract (namespace + XML name, looked up
// in the type registry). Any fault (bad XML, unknown element, wrong namespace, nil where
// not nillable, unknown enumeration value, a number out of its type) throws Error naming
// the element path; nothing half-read is returned.
std::unique_ptr<Contract> ContractFromXml(const QByteArray& xml);
// As above, the root read as the given class whatever its name.
std::unique_ptr<Contract> ContractFromXml(const QByteArray& xml, const TypeInfo& cls);

// Reads the value of one element (for message parameters); `owner` gives the module for
// nested contracts.
Value ReadValueElement(const pugi::xml_node& element, const TypeRef& type, unsigned flags, const QString& itemName,
                       const ModuleTypes& module, const QString& path);

} // namespace praxo::services

// Namespace bookkeeping on pugixml nodes, which know only qualified names.
#pragma once

#include <QString>

#include <pugixml.hpp>

namespace praxo::services {

inline QString qs(const char* text) { return QString::fromUtf8(text); }
inline QByteArray utf8(const QString& text) { return text.toUtf8(); }

// The local part of an element's name.
QString LocalName(const pugi::xml_node& node);
// The namespace URI of an element (its prefix, or the default namespace in scope).
QString NamespaceOf(const pugi::xml_node& node);
// True when the element carries xsi:nil="true" (any prefix bound to the instance namespace).
bool IsNil(const pugi::xml_node& node);
// The xsi:type of an element (local part), empty when none.
QString XsiType(const pugi::xml_node& node);
// A document's text, UTF-8, without the copies of a string stream.
QByteArray SaveDocument(const pugi::xml_document& doc, unsigned flags);
// Appends an element in namespace `ns` under a parent whose default namespace is `parentNs`.
pugi::xml_node AppendElement(pugi::xml_node parent, const QString& parentNs, const QString& name, const QString& ns);

} // namespace praxo::services

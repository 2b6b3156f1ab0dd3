/*
 * Resolves XML namespaces over pugixml, which keeps prefixes as plain text in names, and writes
 * elements and documents back. Lookups compare the namespace bound to a prefix, so a document may
 * choose its own prefixes.
 */
#include "XmlNames.h"

#include "Namespaces.h"

#include <cstring>

namespace praxo::services {
namespace {

// Climbs from the node to the root, so the nearest declaration wins. An empty prefix looks for the
// default "xmlns"; an undeclared prefix gives an empty string.
QString lookupPrefix(pugi::xml_node node, const QString& prefix) {
    const QByteArray attr = prefix.isEmpty() ? QByteArray("xmlns") : "xmlns:" + prefix.toUtf8();
    for (; node && node.type() == pugi::node_element; node = node.parent()) {
        const pugi::xml_attribute a = node.attribute(attr.constData());
        if (a) return qs(a.value());
    }
    return {};
}

} // namespace

QString LocalName(const pugi::xml_node& node) {
    const char* name = node.name();
    const char* colon = std::strchr(name, ':');
    return qs(colon ? colon + 1 : name);
}

QString NamespaceOf(const pugi::xml_node& node) {
    const char* name = node.name();
    const char* colon = std::strchr(name, ':');
    return lookupPrefix(node, colon ? QString::fromUtf8(name, int(colon - name)) : QString());
}

namespace {
pugi::xml_attribute instanceAttribute(const pugi::xml_node& node, const char* local) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const char* name = a.name();
        const char* colon = std::strchr(name, ':');
        // An attribute without a prefix belongs to no namespace, so a plain "nil" or "type" is
        // skipped.
        if (!colon || std::strcmp(colon + 1, local) != 0) continue;
        if (lookupPrefix(node, QString::fromUtf8(name, int(colon - name))) == QLatin1String(kXsiNamespace)) return a;
    }
    return {};
}
} // namespace

bool IsNil(const pugi::xml_node& node) {
    const pugi::xml_attribute a = instanceAttribute(node, "nil");
    // Both XML-Schema spellings of true count; a missing attribute means not nil.
    return a && (std::strcmp(a.value(), "true") == 0 || std::strcmp(a.value(), "1") == 0);
}

QString XsiType(const pugi::xml_node& node) {
    const pugi::xml_attribute a = instanceAttribute(node, "type");
    if (!a) return {};
    // The value is a qualified name: "x:Item" yields "Item", and the prefix is dropped unresolved.
    const char* colon = std::strchr(a.value(), ':');
    return qs(colon ? colon + 1 : a.value());
}

namespace {
class ByteArrayWriter : public pugi::xml_writer {
public:
    QByteArray text;
    // Appends because pugixml may deliver the document in several chunks.
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), qsizetype(size)); }
};
} // namespace

QByteArray SaveDocument(const pugi::xml_document& doc, unsigned flags) {
    ByteArrayWriter writer;
    doc.save(writer, "  ", flags, pugi::encoding_utf8);
    // A member isn't moved implicitly on return; without std::move the text would be copied.
    return std::move(writer.text);
}

// `parentNs` must be the default namespace in force at the parent: xmlns is written only when `ns`
// differs, and otherwise the element inherits it.
pugi::xml_node AppendElement(pugi::xml_node parent, const QString& parentNs, const QString& name, const QString& ns) {
    pugi::xml_node e = parent.append_child(utf8(name).constData());
    if (ns != parentNs) e.append_attribute("xmlns").set_value(utf8(ns).constData());
    return e;
}

} // namespace praxo::services

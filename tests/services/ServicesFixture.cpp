/*
 * Parses a written document with pugixml and lists the root's child elements in document order,
 * skipping text and comments and keeping repeated names.
 */
#include "ServicesFixture.h"

#include <pugixml.hpp>

namespace praxo::services::test {

QStringList childNames(const QByteArray& xml) {
    pugi::xml_document doc;
    doc.load_buffer(xml.constData(), std::size_t(xml.size()));
    QStringList names;
    for (pugi::xml_node c = doc.document_element().first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) names << QString::fromUtf8(c.name());
    return names;
}

} // namespace praxo::services::test

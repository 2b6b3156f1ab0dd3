/*
 * Turns contracts into document-literal XML and back, driven by type descriptions instead of code
 * per class. Writing goes from ContractToXml to writeContractBody, which hands each stored
 * property to WriteValueElement and is called again for nested contracts. Reading mirrors this:
 * parseRoot parses and checks the depth, then readContract and ReadValueElement call each other
 * down the tree, passing along the element path that error messages name. Both directions derive
 * array item names and namespaces in the same way, so a change on one side needs its twin on the
 * other.
 */
#include "ContractXml.h"

#include "Namespaces.h"
#include "Registration.h"
#include "XmlNames.h"
#include "platform/Errors.h"
#include "platform/Settings.h"

#include <QDateTime>

#include <limits>
#include <sstream>

namespace praxo::services {
namespace {

// ---- writing ---------------------------------------------------------------------------

QString doubleText(double d) { return QString::number(d, 'g', 17); }

// The xsd prefix is written literally, so the root must declare it, as ContractToXml and
// BuildRequest do. A variant of an unlisted type is labelled xsd:string and therefore reads back
// as a QString.
const char* anyTypeName(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool: return "xsd:boolean";
    case QMetaType::Int: return "xsd:int";
    case QMetaType::LongLong: return "xsd:long";
    case QMetaType::Double: return "xsd:double";
    case QMetaType::QDateTime: return "xsd:dateTime";
    default: return "xsd:string";
    }
}

QString anyTypeText(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // 17 significant digits are enough to get the same double back: 0.1 is written as
    // 0.10000000000000001.
    if (v.typeId() == QMetaType::Double) return doubleText(v.toDouble());
    // Keeps the milliseconds, in the same format that readAny parses.
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(Qt::ISODateWithMs);
    return v.toString();
}

// Relies on the root element declaring the xsi prefix, just as anyTypeName relies on xsd.
void setNil(pugi::xml_node e) { e.append_attribute("xsi:nil").set_value("true"); }

// An empty string leaves the element without text and without xsi:nil, so elementText gives back
// "" and the value stays distinct from "no value".
void setText(pugi::xml_node e, const QString& text) {
    if (!text.isEmpty()) e.text().set(utf8(text).constData());
}

// Declared ahead of its body because writeItem and WriteValueElement call it for nested contracts,
// while it calls WriteValueElement itself.
void writeContractBody(pugi::xml_node element, const QString& ns, const Contract& c);

// The text of a simple value; false when the value is "no object".
bool simpleText(const TypeRef& type, const Value& v, QString& out) {
    // Enumerations are handled first because the slot holds only an ordinal and the text is in the
    // type's list: with values {A, B}, ordinal 1 gives B. An ordinal outside the list gives an
    // empty text, not a failure.
    if (type.type && type.type->kind == TypeKind::Enum) {
        const int ordinal = std::get<EnumValue>(v).ordinal;
        out = type.type->values.value(ordinal);
        return true;
    }
    if (const auto* s = std::get_if<QString>(&v)) { out = *s; return true; }
    if (const auto* i = std::get_if<qint64>(&v)) { out = QString::number(*i); return true; }
    if (const auto* b = std::get_if<bool>(&v)) { out = *b ? QStringLiteral("true") : QStringLiteral("false"); return true; }
    if (const auto* d = std::get_if<double>(&v)) { out = doubleText(*d); return true; }
    if (const auto* bytes = std::get_if<QByteArray>(&v)) { out = QString::fromLatin1(bytes->toBase64()); return true; }
    // For the three owned value classes a null pointer means "no value"; returning false makes
    // writeItem mark the element with xsi:nil.
    if (const auto* dt = std::get_if<std::unique_ptr<TXSDateTime>>(&v)) { if (!*dt) return false; out = (*dt)->NativeToXS(); return true; }
    if (const auto* dec = std::get_if<std::unique_ptr<TXSDecimal>>(&v)) { if (!*dec) return false; out = (*dec)->DecimalString(); return true; }
    if (const auto* du = std::get_if<std::unique_ptr<TXSDuration>>(&v)) { if (!*du) return false; out = (*du)->NativeToXS(); return true; }
    // Reached by an empty slot (monostate) and by alternatives that have no simple text, such as
    // an array.
    return false;
}

// The alternative held in the slot decides the form of the element; itemType matters only for
// enumerations, whose names are in the type. For a nested contract, ns also becomes the parent
// namespace of its children.
void writeItem(pugi::xml_node parent, const QString& parentNs, const QString& name, const QString& ns,
               const TypeRef& itemType, const Value& item) {
    pugi::xml_node e = AppendElement(parent, parentNs, name, ns);
    if (const auto* c = std::get_if<std::unique_ptr<Contract>>(&item)) {
        if (!*c) { setNil(e); return; }
        writeContractBody(e, ns, **c);
        return;
    }
    if (const auto* any = std::get_if<QVariant>(&item)) {
        // Invalid and null variants are written alike, so a reader can't tell which of the two it
        // was.
        if (!any->isValid() || any->isNull()) { setNil(e); return; }
        e.append_attribute("xsi:type").set_value(anyTypeName(*any));
        setText(e, anyTypeText(*any));
        return;
    }
    QString text;
    if (!simpleText(itemType, item, text)) { setNil(e); return; }
    setText(e, text);
}

} // namespace

// Handles arrays, contracts and XML documents itself and leaves single values to writeItem. The
// std::get calls need the slot to hold the alternative that matches the type, even if its pointer
// is null; any other alternative throws std::bad_variant_access.
void WriteValueElement(pugi::xml_node parent, const QString& parentNs, const QString& name, const QString& ns,
                       const TypeRef& type, const Value& value, unsigned flags, const QString& itemName) {
    const TypeDesc* t = type.type;
    if (t && t->kind == TypeKind::Array) {
        const auto& array = std::get<std::unique_ptr<ArrayValue>>(value);
        // Items take the namespace of the array type, which may differ from ns, the namespace of
        // the element around them.
        const QString itemNs = (flags & xoUnqualified) ? QString() : NamespaceUri(t->nsRole);
        // Without a wrapper each item repeats the property's own name: items 1 and 2 of property P
        // give <P>1</P><P>2</P>. A null array and an empty one both write nothing.
        if (flags & xoUnbounded) {
            if (array)
                for (const auto& item : array->items) writeItem(parent, parentNs, name, itemNs, t->item, item);
            return;
        }
        pugi::xml_node e = AppendElement(parent, parentNs, name, ns);
        // Here null and empty stay apart: a null array is a nil element, an empty one is an
        // element without children, and ReadValueElement keeps that difference.
        if (!array) { setNil(e); return; }
        // With no registered item name, the item type's name or the primitive's name is used.
        // ReadValueElement repeats this rule and refuses other names, so the two must stay equal.
        const QString items = itemName.isEmpty() ? (t->item.type ? t->item.type->name : PrimName(t->item.prim)) : itemName;
        for (const auto& item : array->items) writeItem(e, ns, items, itemNs, t->item, item);
        return;
    }
    if (t && t->kind == TypeKind::Class) {
        pugi::xml_node e = AppendElement(parent, parentNs, name, ns);
        const auto& c = std::get<std::unique_ptr<Contract>>(value);
        if (!c) { setNil(e); return; }
        writeContractBody(e, ns, *c);
        return;
    }
    if (const auto* doc = std::get_if<XmlDocumentRef>(&value)) {
        // A missing document writes no element at all, not a nil one.
        if (!*doc) return;
        pugi::xml_document fragment;
        const QByteArray text = utf8((*doc)->xml);
        // The text is parsed again so that its nodes can be copied into the output tree. The copy
        // is deep, so fragment may go out of scope afterwards, and the copied root keeps its own
        // name instead of taking `name`.
        if (fragment.load_buffer(text.constData(), std::size_t(text.size())) && fragment.document_element())
            parent.append_copy(fragment.document_element());
        return;
    }
    writeItem(parent, parentNs, name, ns, type, value);
}

namespace {

// ns is the namespace of the contract's own element, while contractNs, from its type, applies to
// the children. They can differ, so both are passed on as parent and child namespace.
void writeContractBody(pugi::xml_node element, const QString& ns, const Contract& c) {
    const TypeDesc& t = c.type();
    const QString contractNs = NamespaceUri(t.nsRole);
    TRemotableTypeRegistry& registry = RemClassRegistry();
    for (int i = 0; i < c.propertyCount(); ++i) {
        // An optional property whose flag is down is left out altogether, even if its field was
        // written directly; a required one is written whatever it holds.
        if (!c.IsStoredAt(i)) continue;
        const FieldDesc& f = t.fields[std::size_t(i)];
        const QString childNs = (f.flags & xoUnqualified) ? QString() : contractNs;
        QString item;
        if (f.type.type && f.type.type->kind == TypeKind::Array) {
            const QString text = registry.GetExternalPropName(c.classInfo(), f.name);
            // The item name is carried as an ArrayItemName attribute inside the registered
            // external name. If that equals the field name there is nothing to extract, and the
            // empty result selects the fallback name in WriteValueElement.
            item = text == f.name ? QString() : AttributeValue(text, QStringLiteral("ArrayItemName"));
        }
        WriteValueElement(element, ns, f.name, childNs, f.type, c.FieldAt(i), f.flags, item);
    }
}

} // namespace

// The root's name and namespace come from the registry, not from the type description. That
// namespace is the document's default, hence it is passed on as the body's own. The xsi and xsd
// prefixes are declared once here for all nested elements.
QByteArray ContractToXml(const Contract& contract) {
    pugi::xml_document doc;
    const TRemotableTypeRegistry::Found found = RemClassRegistry().ClassToURI(contract.classInfo());
    pugi::xml_node root = doc.append_child(utf8(found.xmlName).constData());
    root.append_attribute("xmlns").set_value(utf8(found.uri).constData());
    root.append_attribute("xmlns:xsi").set_value(kXsiNamespace);
    root.append_attribute("xmlns:xsd").set_value(kXsdNamespace);
    writeContractBody(root, found.uri, contract);
    return SaveDocument(doc, pugi::format_indent | pugi::format_no_declaration);
}

// ---- reading ---------------------------------------------------------------------------

namespace {

// Callers depend on [[noreturn]]: in readSimple, the Boolean case ends with this call and would
// otherwise run on into the Double case.
[[noreturn]] void fail(const QString& path, const QString& what) {
    throw Error(QStringLiteral("%1: %2").arg(path, what));
}

// A child element inside a simple value is an error, so nested markup is never dropped silently.
// An element without text gives "".
QString elementText(const pugi::xml_node& e, const QString& path) {
    for (pugi::xml_node child = e.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) fail(path, QStringLiteral("elemento inesperado <%1> num valor simples").arg(LocalName(child)));
    return qs(e.child_value());
}

// Parses as 64 bits first and then applies the range of the type, so 300 for an unsignedByte is
// reported as out of range and "abc" as not a number. The limits start as those of int, which
// Prim::Int keeps.
qint64 readInteger(const QString& text, Prim prim, const QString& path) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    qint64 lo = std::numeric_limits<qint32>::min(), hi = std::numeric_limits<qint32>::max();
    const char* word = "int";
    switch (prim) {
    case Prim::Long: lo = std::numeric_limits<qint64>::min(); hi = std::numeric_limits<qint64>::max(); word = "long"; break;
    case Prim::Short: lo = -32768; hi = 32767; word = "short"; break;
    case Prim::UnsignedByte: lo = 0; hi = 255; word = "unsignedByte"; break;
    default: break;
    }
    // Must come before the range test: a failed conversion yields 0, which lies within each of
    // these ranges. Text too large for 64 bits also ends here.
    if (!ok) fail(path, QStringLiteral("\"%1\" não é um número %2").arg(text, QLatin1String(word)));
    if (v < lo || v > hi) fail(path, QStringLiteral("valor %1 fora do intervalo de %2").arg(text.trimmed(), QLatin1String(word)));
    return v;
}

std::unique_ptr<Contract> readContract(const pugi::xml_node& e, const TypeInfo& cls, const QString& path);

// The variant's type follows xsi:type, so an int stays an int and gets the same label when written
// again; without the attribute the text is kept as a string. Booleans are stricter than in
// readSimple: 1 and 0 are refused.
QVariant readAny(const pugi::xml_node& e, const QString& path) {
    const QString type = XsiType(e);
    const QString text = elementText(e, path);
    bool ok = true;
    QVariant v;
    if (type == QLatin1String("int")) v = text.toInt(&ok);
    else if (type == QLatin1String("long")) v = text.toLongLong(&ok);
    else if (type == QLatin1String("double")) v = text.toDouble(&ok);
    else if (type == QLatin1String("boolean")) { ok = text == QLatin1String("true") || text == QLatin1String("false"); v = text == QLatin1String("true"); }
    else if (type == QLatin1String("dateTime")) { v = QDateTime::fromString(text, Qt::ISODateWithMs); ok = v.toDateTime().isValid(); }
    else if (type.isEmpty() || type == QLatin1String("string")) v = text;
    else fail(path, QStringLiteral("tipo xsi \"%1\" não suportado").arg(type));
    if (!ok) fail(path, QStringLiteral("\"%1\" não é um valor %2").arg(text, type));
    return v;
}

Value readSimple(const pugi::xml_node& e, const TypeRef& type, const QString& path) {
    if (type.type && type.type->kind == TypeKind::Enum) {
        const QString text = elementText(e, path);
        const int ordinal = int(type.type->values.indexOf(text));
        // The inverse of simpleText: the position in the list is the ordinal, so with values {A,
        // B} the text B gives 1. The match is exact; "b" or " B" is not found and fails.
        if (ordinal < 0) fail(path, QStringLiteral("valor \"%1\" desconhecido na enumeração %2").arg(text, type.type->name));
        return EnumValue{ordinal};
    }
    // A named simple type is read as the primitive it is based on.
    const Prim prim = type.type ? type.type->scalarBase : type.prim;
    if (prim == Prim::AnyType) return readAny(e, path);
    const QString text = elementText(e, path);
    switch (prim) {
    case Prim::String: return text;
    case Prim::Int: case Prim::Long: case Prim::Short: case Prim::UnsignedByte: return readInteger(text, prim, path);
    case Prim::Boolean:
        // These are the four spellings XML Schema allows for a boolean; simpleText writes only the
        // words.
        if (text == QLatin1String("true") || text == QLatin1String("1")) return true;
        if (text == QLatin1String("false") || text == QLatin1String("0")) return false;
        fail(path, QStringLiteral("\"%1\" não é um boolean").arg(text));
    case Prim::Double: case Prim::Float: {
        bool ok = false;
        const double d = text.trimmed().toDouble(&ok);
        if (!ok) fail(path, QStringLiteral("\"%1\" não é um número double").arg(text));
        return d;
    }
    case Prim::Decimal: {
        auto d = TXSDecimal::Parse(text.trimmed());
        if (!d) fail(path, QStringLiteral("\"%1\" não é um decimal").arg(text));
        return std::make_unique<TXSDecimal>(*d);
    }
    case Prim::DateTime: {
        auto d = TXSDateTime::Parse(text.trimmed());
        if (!d) fail(path, QStringLiteral("\"%1\" não é um dateTime").arg(text));
        return std::make_unique<TXSDateTime>(*d);
    }
    case Prim::Duration: {
        auto d = TXSDuration::Parse(text.trimmed());
        if (!d) fail(path, QStringLiteral("\"%1\" não é um duration").arg(text));
        return std::make_unique<TXSDuration>(*d);
    }
    case Prim::Base64: {
        // Base64 is often broken into lines, which the strict decoder would reject. simplified()
        // turns each run of white space into one space and remove() drops those, so "QU", a line
        // break and "JD" become "QUJD", the bytes of "ABC".
        auto r = QByteArray::fromBase64Encoding(utf8(text.simplified().remove(QLatin1Char(' '))),
                                                QByteArray::AbortOnBase64DecodingErrors);
        if (!r) fail(path, QStringLiteral("conteúdo base64 inválido"));
        return *r;
    }
    default: break;
    }
    fail(path, QStringLiteral("tipo não suportado"));
}

// True when the value of this type can be "no value" (nil reads back as it).
bool canBeEmpty(const TypeRef& type) {
    // Named types are settled here, so an enumeration or a named scalar can't be empty, whatever
    // its base; only plain primitives reach the next test.
    if (type.type) return type.type->kind == TypeKind::Class || type.type->kind == TypeKind::Array;
    return type.prim == Prim::DateTime || type.prim == Prim::Decimal || type.prim == Prim::Duration ||
           type.prim == Prim::AnyType;
}

Value readItem(const pugi::xml_node& e, const TypeRef& itemType, const ModuleTypes& module, const QString& path) {
    if (itemType.type && itemType.type->kind == TypeKind::Class) {
        if (IsNil(e)) return std::unique_ptr<Contract>();
        // The class comes from the module being read, so a nested contract is built as that
        // module's own class for the type.
        const TypeInfo* cls = module.declared(itemType.type);
        if (!cls) fail(path, QStringLiteral("o módulo %1 não declara %2").arg(module.name(), itemType.type->name));
        return readContract(e, *cls, path);
    }
    if (IsNil(e)) {
        // Items have no nillable flag, so their type alone decides: nil passes for a dateTime item
        // and fails for an int or a string.
        if (!canBeEmpty(itemType)) fail(path, QStringLiteral("nil não permitido neste item"));
        return DefaultValue(itemType);
    }
    return readSimple(e, itemType, path);
}

// An empty expected namespace means the element must be in none, as for unqualified properties.
void checkNamespace(const pugi::xml_node& e, const QString& expected, const QString& path) {
    const QString actual = NamespaceOf(e);
    if (actual != expected)
        fail(path, QStringLiteral("namespace \"%1\" onde se esperava \"%2\"").arg(actual, expected));
}

} // namespace

Value ReadValueElement(const pugi::xml_node& e, const TypeRef& type, unsigned flags, const QString& itemName,
                       const ModuleTypes& module, const QString& path) {
    const TypeDesc* t = type.type;
    if (IsNil(e)) {
        // Either the flag or the type may permit nil. A nillable int then reads back as its
        // default, 0, and a nil contract as a null pointer.
        if (!(flags & xoNillable) && !canBeEmpty(type)) fail(path, QStringLiteral("nil não permitido neste elemento"));
        if (t && t->kind == TypeKind::Class) return std::unique_ptr<Contract>();
        return DefaultValue(type);
    }
    // Expects the wrapped form; the unbounded flag is not examined here because readContract
    // consumes repeated elements itself.
    if (t && t->kind == TypeKind::Array) {
        auto array = std::make_unique<ArrayValue>();
        const QString items = itemName.isEmpty() ? (t->item.type ? t->item.type->name : PrimName(t->item.prim)) : itemName;
        const QString itemNs = (flags & xoUnqualified) ? QString() : NamespaceUri(t->nsRole);
        int index = 0;
        for (pugi::xml_node child = e.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            ++index;
            // Positions count elements only and start at 1, so the second item's path ends in [2].
            const QString itemPath = QStringLiteral("%1/%2[%3]").arg(path, LocalName(child)).arg(index);
            if (LocalName(child) != items) fail(itemPath, QStringLiteral("item de nome inesperado; esperava <%1>").arg(items));
            checkNamespace(child, itemNs, itemPath);
            array->items.push_back(readItem(child, t->item, module, itemPath));
        }
        return array;
    }
    if (t && t->kind == TypeKind::Class) {
        const TypeInfo* cls = module.declared(t);
        if (!cls) fail(path, QStringLiteral("o módulo %1 não declara %2").arg(module.name(), t->name));
        return readContract(e, *cls, path);
    }
    return readSimple(e, type, path);
}

namespace {

// The contract stays in a local unique_ptr until it is complete, so a throw at any depth frees
// what was built. A property with no element keeps the value and flag the constructor gave it.
std::unique_ptr<Contract> readContract(const pugi::xml_node& e, const TypeInfo& cls, const QString& path) {
    auto c = std::make_unique<Contract>(cls);
    const TypeDesc& t = c->type();
    const QString contractNs = NamespaceUri(t.nsRole);
    TRemotableTypeRegistry& registry = RemClassRegistry();
    std::vector<bool> seen(t.fields.size(), false);
    int next = 0;
    for (pugi::xml_node child = e.first_child(); child; child = child.next_sibling()) {
        // Blank text between or inside elements is let through; anything else would be lost, so it
        // is refused.
        if (child.type() == pugi::node_pcdata && !QString::fromUtf8(child.value()).trimmed().isEmpty())
            fail(path, QStringLiteral("texto inesperado dentro de um contrato"));
        if (child.type() != pugi::node_element) continue;
        const QString name = LocalName(child);
        int index = -1;
        // Tries the property after the last one matched, so XML in property order needs one
        // comparison per element. Other orders are accepted through fieldIndex.
        if (next < int(t.fields.size()) && t.fields[std::size_t(next)].name == name) index = next;
        else index = t.fieldIndex(name);
        // The data-set schema is a reference to the XML Schema's global element.
        if (index < 0) {
            // That element has a fixed name of its own, so its property is found by flag instead
            // of by name.
            for (std::size_t i = 0; i < t.fields.size(); ++i)
                if ((t.fields[i].flags & xoRef) && name == QLatin1String("schema")) index = int(i);
        }
        const QString childPath = path + QLatin1Char('/') + name;
        if (index < 0) fail(childPath, QStringLiteral("elemento desconhecido em %1").arg(t.name));
        const FieldDesc& f = t.fields[std::size_t(index)];
        next = index + 1;
        Value value;
        // The element is kept as raw text, with no namespace check and no reading of its content;
        // WriteValueElement parses that text again when writing.
        if (f.flags & xoRef) {
            std::ostringstream out;
            child.print(out, "", pugi::format_raw);
            value = std::make_shared<const XmlDocument>(XmlDocument{QString::fromStdString(out.str())});
        } else {
            checkNamespace(child, (f.flags & xoUnqualified) ? QString() : contractNs, childPath);
            QString item;
            if (f.type.type && f.type.type->kind == TypeKind::Array) {
                const QString text = registry.GetExternalPropName(cls, f.name);
                item = text == f.name ? QString() : AttributeValue(text, QStringLiteral("ArrayItemName"));
            }
            if (f.flags & xoUnbounded) {
                // Items repeat without a wrapper: each element is one more item.
                auto& slot = c->FieldAt(index);
                auto* array = std::get_if<std::unique_ptr<ArrayValue>>(&slot);
                // The first element replaces whatever the slot held with a new array and later
                // ones append to it, so three <P> elements give one array of three.
                if (!seen[std::size_t(index)] || !array || !*array) {
                    Value fresh = std::make_unique<ArrayValue>();
                    if (f.optional()) c->SetAt(index, std::move(fresh)); else slot = std::move(fresh);
                    // The pointer is fetched again because the assignment above replaced the
                    // slot's content.
                    array = std::get_if<std::unique_ptr<ArrayValue>>(&c->FieldAt(index));
                }
                seen[std::size_t(index)] = true;
                (*array)->items.push_back(readItem(child, f.type.type->item, *cls.module, childPath));
                // Skips the repeated-element check below, which would refuse the second item.
                continue;
            }
            if (IsNil(child) && !f.nillable() && !canBeEmpty(f.type))
                fail(childPath, QStringLiteral("nil não permitido em %1").arg(f.name));
            // ReadValueElement sees only flags, so the field's own answer on nil is merged into
            // them.
            value = ReadValueElement(child, f.type, f.flags | (f.nillable() ? unsigned(xoNillable) : 0u), item, *cls.module, childPath);
        }
        if (seen[std::size_t(index)]) fail(childPath, QStringLiteral("elemento repetido"));
        seen[std::size_t(index)] = true;
        // SetAt raises the specified flag, even for 0 or "", and without it a later write would
        // omit the property. Required properties have no setter and are written straight to the
        // slot.
        if (f.optional()) c->SetAt(index, std::move(value));
        else c->FieldAt(index) = std::move(value);
    }
    return c;
}

// Reading follows the elements' nesting, one level of the call stack (and of the element
// path named in messages) per level: a document nested deeper than any contract is refused
// before it is read. The walk itself keeps no stack.
pugi::xml_node firstElement(pugi::xml_node n) {
    // The given node itself counts; the result is a null node when no element is left.
    while (n && n.type() != pugi::node_element)
        n = n.next_sibling();
    return n;
}

// The root is level 1, so with a limit of 100 a document of 100 levels passes and entering level
// 101 throws.
void checkDepth(const pugi::xml_node& root) {
    const qlonglong limit = IntegerSetting(QStringLiteral("SOAP_MAX_DEPTH"), 100);
    qlonglong depth = 1;
    pugi::xml_node node = root;
    for (;;) {
        if (const pugi::xml_node child = firstElement(node.first_child())) {
            node = child;
            if (++depth > limit)
                throw Error(QStringLiteral("XML com elementos aninhados em mais de %1 níveis (configuração "
                                           "SOAP_MAX_DEPTH); nada foi lido.")
                                .arg(limit));
            continue;
        }
        // The next element in document order: a sibling, else a sibling of an ancestor.
        for (;;) {
            // Tested before looking for siblings, so the walk never leaves the root's subtree and
            // ends on climbing back to it.
            if (node == root)
                return;
            if (const pugi::xml_node sibling = firstElement(node.next_sibling())) {
                node = sibling;
                break;
            }
            node = node.parent();
            // Paired with the step to the parent; moving to a sibling leaves the depth unchanged.
            --depth;
        }
    }
}

// The returned node is only a handle into doc, so the caller must own doc and keep it alive while
// reading.
pugi::xml_node parseRoot(pugi::xml_document& doc, const QByteArray& xml) {
    // The extra flag keeps white space that is an element's only content, so a string of two
    // spaces survives, while indentation between elements is still dropped.
    const pugi::xml_parse_result r = doc.load_buffer(xml.constData(), std::size_t(xml.size()),
                                                     pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!r)
        throw Error(QStringLiteral("XML inválido na posição %1: %2").arg(qint64(r.offset)).arg(QString::fromUtf8(r.description())));
    const pugi::xml_node root = doc.document_element();
    if (!root) throw Error(QStringLiteral("XML sem elemento raiz"));
    checkDepth(root);
    return root;
}

} // namespace

std::unique_ptr<Contract> ContractFromXml(const QByteArray& xml) {
    pugi::xml_document doc;
    const pugi::xml_node root = parseRoot(doc, xml);
    const QString ns = NamespaceOf(root), name = LocalName(root);
    const TypeInfo* cls = RemClassRegistry().URIToClass(ns, name);
    // The registry may also know types that are not classes, and readContract can only build a
    // class.
    if (!cls || !cls->isClass())
        throw Error(QStringLiteral("%1: nenhum contrato registrado com o nome %1 no namespace \"%2\"").arg(name, ns));
    return readContract(root, *cls, name);
}

std::unique_ptr<Contract> ContractFromXml(const QByteArray& xml, const TypeInfo& cls) {
    pugi::xml_document doc;
    const pugi::xml_node root = parseRoot(doc, xml);
    const QString expected = NamespaceUri(cls.desc->nsRole);
    // The root's name is free, but its namespace must still be that of the class's type.
    checkNamespace(root, expected, LocalName(root));
    return readContract(root, cls, LocalName(root));
}

} // namespace praxo::services

/*
 * Builds the linked contract descriptors from JSON and answers lookups on them by key, name or
 * field. The embedded text is joined from its parts and parsed once. Parsing creates the types
 * empty, then fills them and turns references into pointers, and reads the modules last because
 * they point at types. The Schema owns its types on the heap, so those pointers hold only while
 * the Schema lives. An unknown type word, an unknown kind or an undeclared type throws Error,
 * while other absent JSON members become empty text, false or 0.
 */
#include "Schema.h"

#include "platform/Errors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>

namespace praxo::services {

// A namespace-level const has internal linkage by default, so extern is needed for these names to
// link to a definition elsewhere. They stay outside the unnamed namespace for the same reason.
extern const char* const kEmbeddedSchemaParts[];
extern const std::size_t kEmbeddedSchemaPartCount;

namespace {

// Serves both directions: primOf looks up by word and PrimName searches by value. Each Prim except
// None appears once, so the reverse search has one answer; a new Prim needs its entry here.
const std::map<QString, Prim>& primWords() {
    static const std::map<QString, Prim> words = {
        {QStringLiteral("string"), Prim::String},     {QStringLiteral("int"), Prim::Int},
        {QStringLiteral("long"), Prim::Long},         {QStringLiteral("short"), Prim::Short},
        {QStringLiteral("unsignedByte"), Prim::UnsignedByte}, {QStringLiteral("double"), Prim::Double},
        {QStringLiteral("float"), Prim::Float},       {QStringLiteral("boolean"), Prim::Boolean},
        {QStringLiteral("dateTime"), Prim::DateTime}, {QStringLiteral("decimal"), Prim::Decimal},
        {QStringLiteral("duration"), Prim::Duration}, {QStringLiteral("base64Binary"), Prim::Base64},
        {QStringLiteral("anyType"), Prim::AnyType},   {QStringLiteral("xmldoc"), Prim::XmlDocument},
    };
    return words;
}

// The match is exact and case-sensitive. `where` only goes into the error text, to locate the bad
// entry in the schema.
Prim primOf(const QString& word, const QString& where) {
    const auto it = primWords().find(word);
    if (it == primWords().end())
        throw Error(QStringLiteral("Esquema de contratos: tipo \"%1\" desconhecido em %2").arg(word, where));
    return it->second;
}

// A type without a "kind" arrives here as an empty word and throws, so it can't pass silently as
// the default Class.
TypeKind kindOf(const QString& word, const QString& where) {
    if (word == QLatin1String("class")) return TypeKind::Class;
    if (word == QLatin1String("array")) return TypeKind::Array;
    if (word == QLatin1String("enum")) return TypeKind::Enum;
    if (word == QLatin1String("scalar")) return TypeKind::Scalar;
    throw Error(QStringLiteral("Esquema de contratos: espécie \"%1\" desconhecida em %2").arg(word, where));
}

} // namespace

// Linear search with an exact match; -1 means no such field, so test the result before using it as
// an index.
int TypeDesc::fieldIndex(const QString& field) const {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == field) return int(i);
    return -1;
}

// The pointer goes into the operations vector, so it is valid only while that vector is neither
// changed nor moved.
const OperationDesc* InterfaceDesc::operation(const QString& opName) const {
    for (const auto& op : operations)
        if (op.name == opName) return &op;
    return nullptr;
}

// Prim::None has no word and gives an empty string.
QString PrimName(Prim prim) {
    for (const auto& [word, p] : primWords())
        if (p == prim) return word;
    return {};
}

// The static is initialized once, even with concurrent first calls. If Parse throws, it stays
// uninitialized and the next call tries again.
const Schema& Schema::Embedded() {
    static const std::unique_ptr<Schema> schema = [] {
        QByteArray text;
        // The parts are joined before parsing, so a cut may fall anywhere in the JSON. This append
        // reads up to a terminating zero, which each part must therefore have.
        for (std::size_t i = 0; i < kEmbeddedSchemaPartCount; ++i) text.append(kEmbeddedSchemaParts[i]);
        return Parse(text);
    }();
    return *schema;
}

std::unique_ptr<Schema> Schema::Parse(const QByteArray& json) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // Only malformed JSON stops here; a document without "types" or "modules" gives an empty list
    // for it.
    if (doc.isNull())
        throw Error(QStringLiteral("Esquema de contratos ilegível: %1").arg(parseError.errorString()));
    auto schema = std::make_unique<Schema>();
    const QJsonObject types = doc.object().value(QLatin1String("types")).toObject();
    // Two passes: every type exists before references are resolved (the contracts refer to
    // one another in cycles).
    for (auto it = types.begin(); it != types.end(); ++it) {
        auto t = std::make_unique<TypeDesc>();
        t->key = it.key();
        // The raw pointer is taken before the unique_ptr is moved away. The TypeDesc itself stays
        // put when types_ grows, so the map entry remains valid.
        schema->byKey_[t->key] = t.get();
        schema->types_.push_back(std::move(t));
    }
    // Resolves one reference: "key" wins over "prim", and with neither the result is Prim::None
    // with no type, which for an operation result means that nothing is returned.
    const auto ref = [&](const QJsonValue& v, const QString& where) {
        TypeRef r;
        const QJsonObject o = v.toObject();
        if (o.contains(QLatin1String("key"))) {
            // The target may still be empty at this point; only its address is needed, which is
            // what lets contracts refer to each other or to themselves.
            r.type = schema->type(o.value(QLatin1String("key")).toString());
            if (!r.type)
                throw Error(QStringLiteral("Esquema de contratos: tipo %1 não declarado (%2)")
                                .arg(o.value(QLatin1String("key")).toString(), where));
        } else if (o.contains(QLatin1String("prim"))) {
            r.prim = primOf(o.value(QLatin1String("prim")).toString(), where);
        }
        return r;
    };
    for (auto& t : schema->types_) {
        const QJsonObject o = types.value(t->key).toObject();
        t->kind = kindOf(o.value(QLatin1String("kind")).toString(), t->key);
        t->nsRole = o.value(QLatin1String("ns")).toString();
        t->name = o.value(QLatin1String("name")).toString();
        t->twin = o.value(QLatin1String("twin")).toBool();
        for (const auto& f : o.value(QLatin1String("fields")).toArray()) {
            const QJsonObject fo = f.toObject();
            FieldDesc fd;
            fd.name = fo.value(QLatin1String("name")).toString();
            // The place reported on failure is the type's key, a dot and the field name.
            fd.type = ref(fo.value(QLatin1String("type")), t->key + QLatin1Char('.') + fd.name);
            // The number is a sum of XmlFlag bits: 5 is 0x001 + 0x004, optional and nillable.
            fd.flags = unsigned(fo.value(QLatin1String("flags")).toInt());
            fd.item = fo.value(QLatin1String("item")).toString();
            t->fields.push_back(std::move(fd));
        }
        for (const auto& v : o.value(QLatin1String("values")).toArray()) t->values << v.toString();
        if (o.contains(QLatin1String("item"))) t->item = ref(o.value(QLatin1String("item")), t->key);
        t->itemName = o.value(QLatin1String("itemName")).toString();
        // The test is needed because primOf throws on an empty word; types without a "base" keep
        // Prim::None.
        if (o.contains(QLatin1String("base"))) t->scalarBase = primOf(o.value(QLatin1String("base")).toString(), t->key);
    }
    for (const auto& mv : doc.object().value(QLatin1String("modules")).toArray()) {
        const QJsonObject mo = mv.toObject();
        ModuleDesc m;
        m.name = mo.value(QLatin1String("name")).toString();
        for (const auto& iv : mo.value(QLatin1String("interfaces")).toArray()) {
            const QJsonObject io = iv.toObject();
            InterfaceDesc i;
            i.name = io.value(QLatin1String("name")).toString();
            i.guid = io.value(QLatin1String("guid")).toString();
            i.nsRole = io.value(QLatin1String("ns")).toString();
            i.encoding = io.value(QLatin1String("encoding")).toString();
            // A two-item array: namespace role, then text. QJsonArray::at gives an undefined value
            // beyond the end, so a missing action leaves both strings empty.
            const QJsonArray action = io.value(QLatin1String("action")).toArray();
            i.actionNsRole = action.at(0).toString();
            i.actionText = action.at(1).toString();
            i.document = io.value(QLatin1String("document")).toBool();
            for (const auto& ov : io.value(QLatin1String("ops")).toArray()) {
                const QJsonObject oo = ov.toObject();
                OperationDesc op;
                op.name = oo.value(QLatin1String("name")).toString();
                const QString where = i.name + QLatin1Char('.') + op.name;
                for (const auto& pv : oo.value(QLatin1String("params")).toArray()) {
                    const QJsonObject po = pv.toObject();
                    ParamDesc p;
                    p.name = po.value(QLatin1String("name")).toString();
                    p.type = ref(po.value(QLatin1String("type")), where);
                    p.flags = unsigned(po.value(QLatin1String("flags")).toInt());
                    p.item = po.value(QLatin1String("item")).toString();
                    p.direction = po.value(QLatin1String("dir")).toString();
                    p.registered = po.value(QLatin1String("registered")).toBool();
                    op.params.push_back(std::move(p));
                }
                // An absent or null result leaves op.result at its default, the mark of an
                // operation that returns nothing. The same object carries the reference and the
                // twin flag.
                if (oo.value(QLatin1String("result")).isObject()) {
                    op.result = ref(oo.value(QLatin1String("result")), where);
                    op.resultTwin = oo.value(QLatin1String("result")).toObject().value(QLatin1String("twin")).toBool();
                }
                op.registerMethod = oo.value(QLatin1String("registerMethod")).toBool();
                op.returnName = oo.value(QLatin1String("returnName")).toString();
                op.methodFlags = unsigned(oo.value(QLatin1String("methodFlags")).toInt());
                op.returnFlags = unsigned(oo.value(QLatin1String("returnFlags")).toInt());
                op.returnNsRole = oo.value(QLatin1String("returnNs")).toString();
                op.returnItem = oo.value(QLatin1String("returnItem")).toString();
                i.operations.push_back(std::move(op));
            }
            m.interfaces.push_back(std::move(i));
        }
        // Keeps the order of the JSON array, which ModuleTypes depends on when it links a twin to
        // its type class. One key may appear in several entries, such as a class and its twin.
        for (const auto& rv : mo.value(QLatin1String("types")).toArray()) {
            const QJsonObject ro = rv.toObject();
            ModuleTypeDesc r;
            r.type = schema->type(ro.value(QLatin1String("key")).toString());
            if (!r.type)
                throw Error(QStringLiteral("Esquema de contratos: o módulo %1 registra o tipo %2, não declarado")
                                .arg(m.name, ro.value(QLatin1String("key")).toString()));
            r.internalName = ro.value(QLatin1String("class")).toString();
            r.twin = ro.value(QLatin1String("twin")).toBool();
            m.types.push_back(std::move(r));
        }
        schema->modules_.push_back(std::move(m));
    }
    return schema;
}

// Uses find because operator[] would insert a null entry for an unknown key and can't be called on
// a const map.
const TypeDesc* Schema::type(const QString& key) const {
    const auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : it->second;
}

// The match is case-sensitive, and the pointer goes into modules_, so it lives as long as the
// Schema.
const ModuleDesc* Schema::module(const QString& name) const {
    for (const auto& m : modules_)
        if (m.name == name) return &m;
    return nullptr;
}

} // namespace praxo::services

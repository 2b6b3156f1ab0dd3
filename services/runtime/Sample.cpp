/*
 * Builds contracts filled with repeatable sample data and finds the first difference between two
 * contracts. FilledContract and SampleValue call each other down the type tree, with a depth that
 * drops by one per nested contract and so ends recursive types. The comparison walks two value
 * trees in step, carrying a path such as "T/F[2]/G" that goes into the message. An empty message
 * means equal.
 */
#include "Sample.h"

#include <QDateTime>

namespace praxo::services {
namespace {

// Declared ahead because contracts and arrays compare their contents through it, and it calls back
// into them.
QString compareValues(const Value& a, const Value& b, const QString& path);

// Property by property: the specified flag, then the value.
QString compareFields(const Contract& a, const Contract& b, const QString& path) {
    // Types are the same only when they are the same descriptor object. Both sides then have the
    // same fields, so one index serves both.
    if (&a.type() != &b.type()) return QStringLiteral("%1: contratos de tipos diferentes").arg(path);
    for (int i = 0; i < a.propertyCount(); ++i) {
        const QString sub = path + QLatin1Char('/') + a.type().fields[std::size_t(i)].name;
        // Equal values still count as different when only one side is marked as specified.
        if (a.SpecifiedAt(i) != b.SpecifiedAt(i)) return sub + QStringLiteral(": indicador de atribuição diferente");
        const QString diff = compareValues(a.FieldAt(i), b.FieldAt(i), sub);
        if (!diff.isEmpty()) return diff;
    }
    return {};
}

QString compareArrays(const ArrayValue& a, const ArrayValue& b, const QString& path) {
    // Equal sizes are settled first, as the loop indexes both arrays by the size of one.
    if (a.items.size() != b.items.size())
        return QStringLiteral("%1: %2 itens contra %3").arg(path).arg(a.items.size()).arg(b.items.size());
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        // Positions in the path count from 1, so the second item reads [2].
        const QString d = compareValues(a.items[i], b.items[i], QStringLiteral("%1[%2]").arg(path).arg(i + 1));
        if (!d.isEmpty()) return d;
    }
    return {};
}

// Two null pointers are equal, one null is a difference, and otherwise the objects are compared by
// value, not by address.
template <typename T>
QString compareOwned(const std::unique_ptr<T>& a, const std::unique_ptr<T>& b, const QString& path) {
    if (!a || !b) return bool(a) == bool(b) ? QString() : QStringLiteral("%1: objeto de um lado só").arg(path);
    return *a == *b ? QString() : QStringLiteral("%1: valores diferentes").arg(path);
}

QString compareValues(const Value& a, const Value& b, const QString& path) {
    // With the same alternative on both sides, the std::get calls on b below cannot throw.
    if (a.index() != b.index()) return QStringLiteral("%1: espécies de valor diferentes").arg(path);
    if (const auto* c = std::get_if<std::unique_ptr<Contract>>(&a)) {
        const auto& d = std::get<std::unique_ptr<Contract>>(b);
        if (!*c || !d) return bool(*c) == bool(d) ? QString() : QStringLiteral("%1: contrato de um lado só").arg(path);
        return compareFields(**c, *d, path);
    }
    if (const auto* arr = std::get_if<std::unique_ptr<ArrayValue>>(&a)) {
        const auto& other = std::get<std::unique_ptr<ArrayValue>>(b);
        if (!*arr || !other) return bool(*arr) == bool(other) ? QString() : QStringLiteral("%1: array de um lado só").arg(path);
        return compareArrays(**arr, *other, path);
    }
    if (const auto* x = std::get_if<std::unique_ptr<TXSDateTime>>(&a)) return compareOwned(*x, std::get<std::unique_ptr<TXSDateTime>>(b), path);
    if (const auto* x = std::get_if<std::unique_ptr<TXSDecimal>>(&a)) return compareOwned(*x, std::get<std::unique_ptr<TXSDecimal>>(b), path);
    if (const auto* x = std::get_if<std::unique_ptr<TXSDuration>>(&a)) return compareOwned(*x, std::get<std::unique_ptr<TXSDuration>>(b), path);
    if (const auto* x = std::get_if<XmlDocumentRef>(&a)) {
        const auto& y = std::get<XmlDocumentRef>(b);
        // The references may point to separate documents, so the XML text decides; two spellings
        // of the same XML differ.
        if (!*x || !y) return bool(*x) == bool(y) ? QString() : QStringLiteral("%1: documento de um lado só").arg(path);
        return (*x)->xml == y->xml ? QString() : QStringLiteral("%1: documentos diferentes").arg(path);
    }
    if (const auto* s = std::get_if<QString>(&a)) return *s == std::get<QString>(b) ? QString() : QStringLiteral("%1: \"%2\" contra \"%3\"").arg(path, *s, std::get<QString>(b));
    if (const auto* i = std::get_if<qint64>(&a)) return *i == std::get<qint64>(b) ? QString() : QStringLiteral("%1: %2 contra %3").arg(path).arg(*i).arg(std::get<qint64>(b));
    if (const auto* v = std::get_if<bool>(&a)) return *v == std::get<bool>(b) ? QString() : QStringLiteral("%1: boolean diferente").arg(path);
    // The comparison is exact, with no tolerance, and a NaN differs even from itself.
    if (const auto* d = std::get_if<double>(&a)) return *d == std::get<double>(b) ? QString() : QStringLiteral("%1: %2 contra %3").arg(path).arg(*d).arg(std::get<double>(b));
    if (const auto* bytes = std::get_if<QByteArray>(&a)) return *bytes == std::get<QByteArray>(b) ? QString() : QStringLiteral("%1: bytes diferentes").arg(path);
    if (const auto* e = std::get_if<EnumValue>(&a)) return *e == std::get<EnumValue>(b) ? QString() : QStringLiteral("%1: valor de enumeração diferente").arg(path);
    if (const auto* q = std::get_if<QVariant>(&a)) {
        const QVariant& r = std::get<QVariant>(b);
        if (q->isValid() != r.isValid()) return QStringLiteral("%1: variante vazia de um lado só").arg(path);
        // The type is checked as well because QVariant can call values of different numeric types
        // equal, such as the integer 7 and the double 7.0.
        return (!q->isValid() || (q->typeId() == r.typeId() && *q == r)) ? QString() : QStringLiteral("%1: variantes diferentes").arg(path);
    }
    // Reached when no branch above applies, as with two std::monostate values.
    return {};
}

// The seed picks the kind of value as well as its content: 1 gives the integer 7, 2 gives true, 3
// gives 3.25 and 4 gives "texto 4".
QVariant sampleAny(int seed) {
    switch (seed % 4) {
    case 0: return QVariant(QStringLiteral("texto %1").arg(seed));
    case 1: return QVariant(int(seed * 7));
    case 2: return QVariant(seed % 2 == 0);
    default: return QVariant(seed + 0.25);
    }
}

} // namespace

Value SampleValue(const TypeRef& type, const ModuleTypes& module, int seed, int depth) {
    if (const TypeDesc* t = type.type) {
        switch (t->kind) {
        // The remainder keeps the value in range: seed 5 with three values gives 2. The
        // enumeration must have at least one value, or this divides by zero.
        case TypeKind::Enum: return EnumValue{seed % int(t->values.size())};
        // A named scalar goes round again as its base primitive, without a descriptor, and lands
        // in the second switch.
        case TypeKind::Scalar: return SampleValue(TypeRef{t->scalarBase, nullptr}, module, seed, depth);
        case TypeKind::Class: {
            const TypeInfo* cls = module.declared(t);
            // A null contract stands for a class the module does not declare or a spent depth;
            // FilledContract leaves such a property unassigned.
            if (!cls || depth <= 0) return std::unique_ptr<Contract>();
            return FilledContract(*cls, depth - 1);
        }
        case TypeKind::Array: {
            auto array = std::make_unique<ArrayValue>();
            for (int i = 0; i < 2; ++i) {
                // At depth 0 an array of contracts stays empty, where it would otherwise hold two
                // null contracts. Arrays themselves use up no depth.
                if (t->item.type && t->item.type->kind == TypeKind::Class && depth <= 0) break;
                array->items.push_back(SampleValue(t->item, module, seed + i, depth));
            }
            return array;
        }
        }
    }
    switch (type.prim) {
    // The text holds characters that XML must escape and one outside ASCII.
    case Prim::String: return QStringLiteral("Texto %1 <&> é").arg(seed);
    case Prim::Int: return qint64(100 + seed);
    // Beyond the 32-bit range, so a value narrowed on the way comes back different.
    case Prim::Long: return qint64(3000000000LL + seed);
    case Prim::Short: return qint64(-300 - seed);
    // Stays within 200 to 249, below a byte's limit of 255.
    case Prim::UnsignedByte: return qint64(200 + seed % 50);
    case Prim::Double: return 1.5 + seed;
    case Prim::Float: return 0.5 + seed;
    case Prim::Boolean: return seed % 2 == 1;
    case Prim::DateTime: {
        TXSDateTime d;
        // 29 February exists because 2024 is a leap year, and the remainder keeps the seconds
        // below 60.
        d.Year = 2024; d.Month = 2; d.Day = 29; d.Hour = 13; d.Minute = 5; d.Second = seed % 60;
        d.Fraction = QStringLiteral("125"); d.HasOffset = true; d.OffsetMinutes = -180;
        return std::make_unique<TXSDateTime>(d);
    }
    // Adding 10 gives two decimals for seeds 0 to 89: seed 3 ends in .13. The 20 digits before the
    // point are more than a double can hold exactly.
    case Prim::Decimal: return std::make_unique<TXSDecimal>(*TXSDecimal::Parse(QStringLiteral("12345678901234567890.%1").arg(seed + 10)));
    case Prim::Duration: return std::make_unique<TXSDuration>(*TXSDuration::Parse(QStringLiteral("P1DT2H%1M").arg(seed)));
    // The length is given because the first byte is zero, which would otherwise end the text at
    // once.
    case Prim::Base64: return QByteArray("\x00\x01\xfe bytes", 9) + QByteArray::number(seed);
    case Prim::AnyType: return sampleAny(seed);
    case Prim::XmlDocument:
        return std::make_shared<const XmlDocument>(XmlDocument{QStringLiteral(
            "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"NewDataSet\"><xs:element name=\"T\"/></xs:schema>")});
    case Prim::None: break;
    }
    return std::monostate();
}

std::unique_ptr<Contract> FilledContract(const TypeInfo& cls, int depth) {
    auto c = std::make_unique<Contract>(cls);
    const auto& fields = c->type().fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The field's position is the seed, so the same class and depth give the same contract
        // each time, while neighbouring fields of one type usually differ.
        Value v = SampleValue(fields[i].type, *cls.module, int(i), depth);
        // Nested contracts below the depth limit stay unassigned.
        if (const auto* nested = std::get_if<std::unique_ptr<Contract>>(&v); nested && !*nested) continue;
        if (fields[i].optional()) c->SetAt(int(i), std::move(v));
        else c->FieldAt(int(i)) = std::move(v);
    }
    return c;
}

// The path starts at the name of a's type. Contracts of different types are reported at once,
// before any property is read.
QString CompareContracts(const Contract& a, const Contract& b) { return compareFields(a, b, a.type().name); }

} // namespace praxo::services

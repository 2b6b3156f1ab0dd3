// Contract objects: one generic class stands for every data contract. It carries its
// registered class (TypeInfo) and one value slot plus one specified flag per property.
//   Set(prop, v)   the setter Set<Prop>: stores v, raises F<Prop>_Specified (also for 0,
//                  "" or an empty array) and hands back what it replaced;
//   Field(prop)    the field F<Prop> itself: writing it raises no flag;
//   IsStored(prop) true for a required property, else the specified flag.
// A contract owns what its properties hold (nested contracts, date-times, decimals,
// durations, the contracts in its arrays); one object is never held by two contracts,
// since every owner holds it by unique_ptr.
#pragma once

#include "TypeInfo.h"
#include "XSValues.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace praxo::services {

class Contract;
struct ArrayValue;

struct EnumValue {
    int ordinal = 0;
    bool operator==(const EnumValue&) const = default;
};

// An XML document held by counted reference (the data-set schema): the contract gives up
// its reference when freed; the document lives while anyone holds one.
struct XmlDocument {
    QString xml;
};
using XmlDocumentRef = std::shared_ptr<const XmlDocument>;

using Value = std::variant<std::monostate, bool, qint64, double, QString, QByteArray, QVariant, EnumValue,
                           std::unique_ptr<TXSDateTime>, std::unique_ptr<TXSDecimal>, std::unique_ptr<TXSDuration>,
                           std::unique_ptr<Contract>, std::unique_ptr<ArrayValue>, XmlDocumentRef>;

// A dynamic array: values, or owned contracts.
struct ArrayValue {
    std::vector<Value> items;
};

// The zero value of a property of this type: 0, false, "", the first enumeration value,
// no object, no array.
Value DefaultValue(const TypeRef& type);

class Contract {
public:
    explicit Contract(const TypeInfo& cls);
    ~Contract();
    Contract(const Contract&) = delete;
    Contract& operator=(const Contract&) = delete;

    const TypeInfo& classInfo() const { return *class_; }
    const TypeDesc& type() const { return *class_->typeClass().desc; }
    int propertyCount() const { return int(values_.size()); }

    // Set<Prop>; throws Error for an unknown or required property (they have no setter).
    Value Set(const QString& prop, Value value);
    Value SetAt(int index, Value value);
    Value& Field(const QString& prop);
    const Value& Field(const QString& prop) const;
    Value& FieldAt(int index) { return values_[std::size_t(index)]; }
    const Value& FieldAt(int index) const { return values_[std::size_t(index)]; }
    bool Specified(const QString& prop) const;
    bool SpecifiedAt(int index) const { return specified_[std::size_t(index)]; }
    bool IsStored(const QString& prop) const;
    bool IsStoredAt(int index) const;

    // The class of a nested contract of this property in the contract's own module.
    const TypeInfo* PropertyClass(int index) const;
    std::unique_ptr<Contract> NewNested(int index) const;

private:
    int requireIndex(const QString& prop) const;

    const TypeInfo* class_;
    std::vector<Value> values_;
    std::vector<bool> specified_;
};

// Observes each object freed on this thread (contracts by class name, value objects by
// their class name), in the order they are freed. For tests and diagnostics.
using FreeObserver = std::function<void(const QString&)>;
void SetFreeObserver(FreeObserver observer);

} // namespace praxo::services

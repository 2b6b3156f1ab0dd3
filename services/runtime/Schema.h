// The contract schema: every contract, array, enumeration and named scalar type of the
// outside services, and per module its interfaces and its types in registration order.
// Read once from the text embedded in the library; immutable afterwards.
#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace praxo::services {

// XML flags of a property or parameter, as the SOAP run time keeps them.
enum XmlFlag : unsigned {
    xoOptional = 0x001,
    xoUnbounded = 0x002,
    xoNillable = 0x004,
    xoUnqualified = 0x008,
    xoAttribute = 0x010,
    xoText = 0x020,
    xoAny = 0x040,
    xoRef = 0x080,
    xoQualified = 0x100,
};

enum class Prim { None, String, Int, Long, Short, UnsignedByte, Double, Float, Boolean, DateTime, Decimal, Duration, Base64, AnyType, XmlDocument };

enum class TypeKind { Class, Array, Enum, Scalar };

struct TypeDesc;

// A property's or item's type: a schema word, or a declared type.
struct TypeRef {
    Prim prim = Prim::None;
    const TypeDesc* type = nullptr;
    bool isPrim() const { return type == nullptr; }
};

struct FieldDesc {
    QString name;
    TypeRef type;
    unsigned flags = 0;
    QString item;  // registered item name of an array property, empty when none
    bool optional() const { return flags & xoOptional; }
    bool nillable() const { return flags & xoNillable; }
};

struct TypeDesc {
    QString key;      // namespace role + "|" + XML name
    TypeKind kind = TypeKind::Class;
    QString nsRole;   // see Namespaces.h
    QString name;     // XML name
    bool twin = false;
    std::vector<FieldDesc> fields;  // classes
    QStringList values;             // enumerations
    TypeRef item;                   // arrays
    QString itemName;               // arrays: name the document gives its items
    Prim scalarBase = Prim::None;   // named scalar types
    int fieldIndex(const QString& field) const;
};

struct ParamDesc {
    QString name;
    TypeRef type;
    unsigned flags = 0;
    QString item;
    QString direction;  // "", "in-out" or "out"
    bool registered = false;
};

struct OperationDesc {
    QString name;
    std::vector<ParamDesc> params;
    TypeRef result;         // prim None and no type: the operation returns nothing
    bool resultTwin = false;
    bool registerMethod = false;
    QString returnName;
    unsigned methodFlags = 0;
    unsigned returnFlags = 0;
    QString returnNsRole;
    QString returnItem;
};

struct InterfaceDesc {
    QString name;
    QString guid;
    QString nsRole;
    QString encoding;
    QString actionNsRole;  // empty: the template is literal
    QString actionText;
    bool document = false;
    std::vector<OperationDesc> operations;
    const OperationDesc* operation(const QString& name) const;
};

// One registration of a module's type section: a class (type class or element twin) or
// another type, under the module's internal name.
struct ModuleTypeDesc {
    const TypeDesc* type = nullptr;
    QString internalName;
    bool twin = false;
};

struct ModuleDesc {
    QString name;
    std::vector<InterfaceDesc> interfaces;
    std::vector<ModuleTypeDesc> types;
};

class Schema {
public:
    // The schema embedded in the library (parsed on first use).
    static const Schema& Embedded();
    // Parses schema text; throws Error naming what is wrong.
    static std::unique_ptr<Schema> Parse(const QByteArray& json);

    const TypeDesc* type(const QString& key) const;
    const std::vector<ModuleDesc>& modules() const { return modules_; }
    const ModuleDesc* module(const QString& name) const;
    const std::vector<std::unique_ptr<TypeDesc>>& types() const { return types_; }

private:
    std::vector<std::unique_ptr<TypeDesc>> types_;
    std::map<QString, TypeDesc*> byKey_;
    std::vector<ModuleDesc> modules_;
};

QString PrimName(Prim prim);

} // namespace praxo::services

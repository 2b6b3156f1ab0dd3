/*
 * Stores a contract object's properties by a run-time class description. The constructor gives
 * each field one slot in values_ and one flag in specified_ under the same index; access by name
 * finds that index through requireIndex. Set and SetAt mark an optional field as specified, and
 * IsStored reads that mark. On destruction nested objects are freed in a fixed order and reported
 * to the thread's observer, if one is set.
 */
#include "Contract.h"

#include "platform/Errors.h"

namespace praxo::services {
namespace {

// One per thread: an observer hears of the objects freed on the thread that set it.
thread_local FreeObserver freeObserver;

void noteFreed(const char* what) {
    if (freeObserver) freeObserver(QLatin1String(what));
}

// Frees a value object held in a slot, leaving the slot without an object.
void freeObject(Value& slot) {
    // The slot is emptied before the contract dies, so it already reads as null while the nested
    // destructor runs. No report here, because that destructor makes its own.
    if (auto* c = std::get_if<std::unique_ptr<Contract>>(&slot)) {
        std::unique_ptr<Contract> held = std::move(*c);
        slot = std::unique_ptr<Contract>();
        held.reset();
    } else if (auto* d = std::get_if<std::unique_ptr<TXSDateTime>>(&slot)) {
        // Reported before the object goes, and not for an empty slot.
        if (*d) noteFreed("TXSDateTime");
        d->reset();
    } else if (auto* x = std::get_if<std::unique_ptr<TXSDecimal>>(&slot)) {
        if (*x) noteFreed("TXSDecimal");
        x->reset();
    } else if (auto* u = std::get_if<std::unique_ptr<TXSDuration>>(&slot)) {
        if (*u) noteFreed("TXSDuration");
        u->reset();
    } else if (auto* doc = std::get_if<XmlDocumentRef>(&slot)) {
        doc->reset();  // gives up the reference; the document is not ours to free
    }
}

} // namespace

// An empty observer turns the reports off.
void SetFreeObserver(FreeObserver observer) { freeObserver = std::move(observer); }

Value DefaultValue(const TypeRef& type) {
    if (type.type) {
        switch (type.type->kind) {
        case TypeKind::Class: return std::unique_ptr<Contract>();
        case TypeKind::Array: return std::unique_ptr<ArrayValue>();
        case TypeKind::Enum: return EnumValue{};
        // Without a type the second call goes straight to the primitive switch, so a scalar takes
        // the default of its base.
        case TypeKind::Scalar: return DefaultValue(TypeRef{type.type->scalarBase, nullptr});
        }
    }
    switch (type.prim) {
    case Prim::String: return QString();
    case Prim::Int: case Prim::Long: case Prim::Short: case Prim::UnsignedByte: return qint64(0);
    case Prim::Double: case Prim::Float: return 0.0;
    case Prim::Boolean: return false;
    case Prim::DateTime: return std::unique_ptr<TXSDateTime>();
    case Prim::Decimal: return std::unique_ptr<TXSDecimal>();
    case Prim::Duration: return std::unique_ptr<TXSDuration>();
    case Prim::Base64: return QByteArray();
    case Prim::AnyType: return QVariant();
    case Prim::XmlDocument: return XmlDocumentRef();
    case Prim::None: break;
    }
    return std::monostate();
}

// Keeps the address of cls, which must outlive the contract.
Contract::Contract(const TypeInfo& cls) : class_(&cls) {
    if (!cls.isClass())
        throw Error(QStringLiteral("%1 não é uma classe de contrato").arg(cls.name));
    const auto& fields = type().fields;
    values_.reserve(fields.size());
    for (const auto& f : fields) values_.push_back(DefaultValue(f.type));
    specified_.assign(fields.size(), false);
}

Contract::~Contract() {
    // Reported first, so a contract's name comes before those of its nested objects.
    if (freeObserver) freeObserver(class_->name);
    const auto& fields = type().fields;
    // Arrays of contracts first, each item in index order, then the object properties,
    // both in property order.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        auto* array = std::get_if<std::unique_ptr<ArrayValue>>(&values_[i]);
        if (!array || !*array) continue;
        for (auto& item : (*array)->items) freeObject(item);
        (*array)->items.clear();
    }
    // Array slots match no branch of freeObject; the emptied arrays go with values_ itself.
    for (auto& v : values_) freeObject(v);
}

int Contract::requireIndex(const QString& prop) const {
    const int index = type().fieldIndex(prop);
    if (index < 0)
        throw Error(QStringLiteral("%1 não tem a propriedade %2").arg(class_->name, prop));
    return index;
}

Value Contract::Set(const QString& prop, Value value) { return SetAt(requireIndex(prop), std::move(value)); }

// The old value goes back to the caller, who then owns any object in it; ignoring the result
// destroys it. index must already be a valid field index.
Value Contract::SetAt(int index, Value value) {
    const FieldDesc& f = type().fields[std::size_t(index)];
    if (!f.optional())
        throw Error(QStringLiteral("%1.%2 é obrigatória: não tem Set%2, atribua o campo").arg(class_->name, f.name));
    Value old = std::exchange(values_[std::size_t(index)], std::move(value));
    specified_[std::size_t(index)] = true;
    return old;
}

// Writing through this reference leaves specified_ alone, so an optional field filled this way
// does not become stored; Set does both.
Value& Contract::Field(const QString& prop) { return values_[std::size_t(requireIndex(prop))]; }
const Value& Contract::Field(const QString& prop) const { return values_[std::size_t(requireIndex(prop))]; }
bool Contract::Specified(const QString& prop) const { return specified_[std::size_t(requireIndex(prop))]; }
bool Contract::IsStored(const QString& prop) const { return IsStoredAt(requireIndex(prop)); }

bool Contract::IsStoredAt(int index) const {
    // A required field is stored whatever it holds, an optional one once it was set, even to a
    // null object.
    return !type().fields[std::size_t(index)].optional() || specified_[std::size_t(index)];
}

const TypeInfo* Contract::PropertyClass(int index) const {
    const FieldDesc& f = type().fields[std::size_t(index)];
    const TypeDesc* t = f.type.type;
    // Looks through one array level: an array of contracts answers with its item class, an array
    // of arrays or of plain values with nullptr.
    if (t && t->kind == TypeKind::Array) t = t->item.type;
    if (!t || t->kind != TypeKind::Class) return nullptr;
    return class_->module->declared(t);
}

// The new contract is not put into the slot; the caller owns it.
std::unique_ptr<Contract> Contract::NewNested(int index) const {
    const TypeInfo* cls = PropertyClass(index);
    if (!cls)
        throw Error(QStringLiteral("%1.%2 não guarda contratos").arg(class_->name, type().fields[std::size_t(index)].name));
    return std::make_unique<Contract>(*cls);
}

} // namespace praxo::services

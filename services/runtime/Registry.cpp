/*
 * Stores what the service modules register and answers look-ups by metadata address, by name or by
 * namespace. Types and interfaces have separate registries, each with its own lock: public methods
 * take it, and the private helpers expect it to be held. Interface details hang off an entry that
 * RegisterInterface must have made first. Look-ups hand out copies, or pointers to metadata that
 * the registries do not own, so callers can use results without the lock.
 */
#include "Registry.h"

#include <QMutexLocker>

namespace praxo::services {

// Values go in as they are, so they must hold no double quote, which AttributeValue takes as the
// end of the value.
QString AttributeText(const std::vector<std::pair<QString, QString>>& pairs) {
    QStringList parts;
    for (const auto& [key, value] : pairs) parts << key + QStringLiteral("=\"") + value + QLatin1Char('"');
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString AttributeValue(const QString& text, const QString& key) {
    const QString marker = key + QStringLiteral("=\"");
    qsizetype at = text.indexOf(marker);
    // A match counts only at the start of a key. Looking for Name in [ReturnName="x"] hits
    // position 7, after an "n"; the search goes on, finds nothing and gives an empty text.
    while (at > 0 && text[at - 1] != QLatin1Char('[') && text[at - 1] != QLatin1Char(' '))
        at = text.indexOf(marker, at + 1);
    if (at < 0) return {};
    const qsizetype start = at + marker.size();
    const qsizetype end = text.indexOf(QLatin1Char('"'), start);
    return end < 0 ? QString() : text.mid(start, end - start);
}

// ---- types -----------------------------------------------------------------------------

const TRemRegEntry* TRemotableTypeRegistry::byInfo(const TypeInfo& info) const {
    // The map holds positions in entries_, which stay right because entries are only appended.
    const auto it = firstByInfo_.find(&info);
    return it == firstByInfo_.end() ? nullptr : &entries_[it->second];
}

// One type may have several entries under different names; only the same type with the same
// internal name is refused. An empty name means the metadata's own name, and an empty URI becomes
// "urn:" plus the module name.
bool TRemotableTypeRegistry::add(const TypeInfo& info, bool isClass, const QString& uri, const QString& name,
                                 const QString& extName, bool isScalar, TObjMultiOptions multiRef) {
    const QString internalName = name.isEmpty() ? info.name : name;
    if (byInfo(info))
        for (const auto& e : entries_)
            if (e.Info == &info && e.Name == internalName) return false;  // a repeat changes nothing
    TRemRegEntry e;
    e.ClassType = isClass ? &info : nullptr;
    e.Info = &info;
    e.URI = uri.isEmpty() ? QStringLiteral("urn:") + info.module->name() : uri;
    e.Name = internalName;
    e.ExtName = extName;
    e.IsScalar = isScalar;
    e.MultiRefOpt = multiRef;
    // emplace keeps an existing position, so look-ups by type stay on the first entry. It must run
    // before push_back, while the size is still the new entry's index.
    firstByInfo_.emplace(&info, entries_.size());
    entries_.push_back(std::move(e));
    return true;
}

bool TRemotableTypeRegistry::RegisterXSClass(const TypeInfo& cls, const QString& uri, const QString& name,
                                             const QString& extName, bool isScalar, TObjMultiOptions multiRef) {
    QMutexLocker guard(&lock_);
    return add(cls, true, uri, name, extName, isScalar, multiRef);
}

bool TRemotableTypeRegistry::RegisterXSInfo(const TypeInfo& info, const QString& uri, const QString& name,
                                            const QString& extName) {
    QMutexLocker guard(&lock_);
    return add(info, info.isClass(), uri, name, extName, false, ocDefault);
}

bool TRemotableTypeRegistry::RegisterExternalPropName(const TypeInfo& info, const QString& internalName,
                                                      const QString& extText) {
    QMutexLocker guard(&lock_);
    // byInfo is const so that the const look-ups can share it; the entry itself belongs to this
    // non-const registry. The text goes to the type's first entry, and a repeated name is
    // appended, not replaced.
    auto* e = const_cast<TRemRegEntry*>(byInfo(info));
    if (!e) return false;
    e->PropNameMap.push_back({internalName, extText});
    return true;
}

TRemotableTypeRegistry::Found TRemotableTypeRegistry::ClassToURI(const TypeInfo& cls) {
    QMutexLocker guard(&lock_);
    const TRemRegEntry* e = byInfo(cls);
    if (!e) {
        // Calls add directly because the lock is already held and RegisterXSInfo would take it
        // again. The entry gets the URI "urn:" plus the module name.
        add(cls, cls.isClass(), {}, {}, {}, false, ocDefault);
        e = byInfo(cls);
    }
    return {e->URI, e->XmlName(), e->IsScalar};
}

// Compares the external name where there is one, so a renamed type is not found under its internal
// name.
const TypeInfo* TRemotableTypeRegistry::URIToClass(const QString& uri, const QString& xmlName) const {
    QMutexLocker guard(&lock_);
    for (const auto& e : entries_)
        if (e.URI == uri && e.XmlName() == xmlName) return e.Info;
    return nullptr;
}

QString TRemotableTypeRegistry::GetExternalPropName(const TypeInfo& info, const QString& internalName) const {
    QMutexLocker guard(&lock_);
    // The nearest type wins, so a class can override a text inherited from its parent. What comes
    // back is the whole attribute text, such as [ArrayItemName="x"], or the plain name when
    // nothing is mapped.
    for (const TypeInfo* t = &info; t; t = t->parent) {
        if (const TRemRegEntry* e = byInfo(*t))
            for (const auto& item : e->PropNameMap)
                if (item.Name == internalName) return item.ExtName;
    }
    return internalName;
}

// The whole attribute text must match, not just the value inside it; without a match the text
// comes back unchanged.
QString TRemotableTypeRegistry::GetInternalPropName(const TypeInfo& info, const QString& extText) const {
    QMutexLocker guard(&lock_);
    if (const TRemRegEntry* e = byInfo(info))
        for (const auto& item : e->PropNameMap)
            if (item.ExtName == extText) return item.Name;
    return extText;
}

std::size_t TRemotableTypeRegistry::Count() const {
    QMutexLocker guard(&lock_);
    return entries_.size();
}

std::vector<TRemRegEntry> TRemotableTypeRegistry::Entries() const {
    QMutexLocker guard(&lock_);
    return {entries_.begin(), entries_.end()};
}

// ---- interfaces ------------------------------------------------------------------------

const MethodMapItem* InterfaceMapItem::method(const QString& name) const {
    // Operation names match without regard to case, unlike interface names, which Find compares
    // exactly.
    for (const auto& m : Methods)
        if (m.Name.compare(name, Qt::CaseInsensitive) == 0) return &m;
    return nullptr;
}

// Identity is the descriptor's address, so two descriptors with equal names make two entries, and
// look-ups by name give the first.
InterfaceMapItem* TInvokableClassRegistry::byInfo(const InterfaceDesc& info) {
    for (auto& e : entries_)
        if (e.Info == &info) return &e;
    return nullptr;
}

bool TInvokableClassRegistry::RegisterInterface(const InterfaceDesc& info, const QString& unitName, const QString& uri,
                                                const QString& wsdlEncoding, const QString& doc, const QString& extName) {
    QMutexLocker guard(&lock_);
    if (byInfo(info)) return false;
    InterfaceMapItem e;
    e.Name = info.name;
    e.UnitName = unitName;
    e.GUID = info.guid;
    e.Info = &info;
    e.Documentation = doc;
    e.ExtName = extName;
    e.WSDLEncoding = wsdlEncoding;
    if (!uri.isEmpty()) {
        e.Namespace = uri;
        e.InvokeOptions |= InvokeBit(ioHasNamespace);
    } else {
        e.Namespace = QStringLiteral("urn:") + unitName + QLatin1Char('-') + info.name;
    }
    entries_.push_back(std::move(e));
    return true;
}

// The bit is set even for an empty action, and GetActionURIOfInfo then returns that empty text
// instead of its fallback.
bool TInvokableClassRegistry::RegisterDefaultSOAPAction(const InterfaceDesc& info, const QString& action) {
    QMutexLocker guard(&lock_);
    InterfaceMapItem* e = byInfo(info);
    if (!e) return false;
    e->SOAPAction = action;
    e->InvokeOptions |= InvokeBit(ioHasDefaultSOAPAction);
    return true;
}

bool TInvokableClassRegistry::RegisterInvokeOptions(const InterfaceDesc& info, TIntfInvokeOption option) {
    QMutexLocker guard(&lock_);
    InterfaceMapItem* e = byInfo(info);
    if (!e) return false;
    e->InvokeOptions |= InvokeBit(option);
    return true;
}

namespace {
// The reference is valid until another method is added, since the vector may move its items.
// Adding on demand lets parameters be registered before their method's own details.
MethodMapItem& findOrAddMethod(InterfaceMapItem& e, const QString& name) {
    for (auto& m : e.Methods)
        if (m.Name.compare(name, Qt::CaseInsensitive) == 0) return m;
    e.Methods.push_back(MethodMapItem{name, {}, {}, 0, {}});
    return e.Methods.back();
}
} // namespace

bool TInvokableClassRegistry::RegisterMethodInfo(const InterfaceDesc& info, const QString& method, const QString& extName,
                                                 const QString& returnText, unsigned xmlOptions) {
    QMutexLocker guard(&lock_);
    InterfaceMapItem* e = byInfo(info);
    if (!e) return false;
    // A repeat overwrites the texts and flags but keeps the parameters already collected.
    MethodMapItem& m = findOrAddMethod(*e, method);
    m.ExtName = extName;
    m.ReturnName = returnText;
    m.XMLOptions = xmlOptions;
    return true;
}

bool TInvokableClassRegistry::RegisterParamInfo(const InterfaceDesc& info, const QString& method, const QString& param,
                                                const QString& extName, const QString& nsText, unsigned xmlOptions) {
    QMutexLocker guard(&lock_);
    InterfaceMapItem* e = byInfo(info);
    if (!e) return false;
    MethodMapItem& m = findOrAddMethod(*e, method);
    ParameterMapItem* p = nullptr;
    for (auto& candidate : m.Parameters)
        if (candidate.Name.compare(param, Qt::CaseInsensitive) == 0) p = &candidate;
    if (!p) {
        m.Parameters.push_back(ParameterMapItem{param, {}, {}, 0});
        p = &m.Parameters.back();
    }
    p->ExtName = extName;
    p->Namespace = nsText;
    // Flags add up over repeated registrations, while the two texts above are replaced.
    p->XMLOptions |= xmlOptions;
    return true;
}

std::optional<InterfaceMapItem> TInvokableClassRegistry::Find(const QString& interfaceName) const {
    QMutexLocker guard(&lock_);
    for (const auto& e : entries_)
        if (e.Name == interfaceName) return e;
    return std::nullopt;
}

QString TInvokableClassRegistry::GetActionURIOfInfo(const QString& interfaceName, const QString& operation) const {
    QMutexLocker guard(&lock_);
    for (const auto& e : entries_) {
        if (e.Name != interfaceName) continue;
        if (e.InvokeOptions & InvokeBit(ioHasDefaultSOAPAction)) {
            QString action = e.SOAPAction;
            const qsizetype at = action.indexOf(QLatin1String("%operationName%"));
            // 15 is the length of %operationName%, and only the first mark is replaced:
            // "a/%operationName%" with operation "B" gives "a/B".
            if (at >= 0) action.replace(at, 15, operation);
            return action;
        }
        // Without a registered action, the action is the namespace, "#" and the operation name. An
        // unregistered interface gives an empty text.
        return e.Namespace + QLatin1Char('#') + operation;
    }
    return {};
}

std::size_t TInvokableClassRegistry::Count() const {
    QMutexLocker guard(&lock_);
    return entries_.size();
}

std::vector<InterfaceMapItem> TInvokableClassRegistry::Entries() const {
    QMutexLocker guard(&lock_);
    return {entries_.begin(), entries_.end()};
}

} // namespace praxo::services

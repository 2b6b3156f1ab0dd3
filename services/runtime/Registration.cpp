/*
 * Fills the two SOAP registries from the embedded schema, module by module, and counts what each
 * module added. InitializeServices creates the registries and runs InitializeModule in the fixed
 * order; each module registers its interfaces first and then its types. Registries, call counters
 * and counts share one Runtime behind one lock, while the module declarations are built once
 * outside it. FinalizeServices undoes the counters in reverse order, then frees the registries and
 * clears the rest, so a later initialization starts from zero.
 */
#include "Registration.h"

#include "Namespaces.h"
#include "platform/Errors.h"

#include <QMutex>
#include <QMutexLocker>

#include <memory>

namespace praxo::services {
namespace {

struct Runtime {
    std::unique_ptr<TRemotableTypeRegistry> types;
    std::unique_ptr<TInvokableClassRegistry> interfaces;
    std::map<QString, int> counters;  // per module: 0 = not initialized, decremented per call
    std::map<QString, ServiceCounts> counts;
};

// Never destroyed: the library's unload hook frees the registries, and it may run after
// the library's static objects are gone.
QMutex& runtimeLock() {
    static QMutex* lock = new QMutex;
    return *lock;
}

Runtime& runtime() {
    static Runtime* r = new Runtime;
    return *r;
}

// The modules' declarations live as long as the library's code does.
const std::map<QString, std::unique_ptr<ModuleTypes>>& declarations() {
    // The language runs a static initializer once even under concurrent first calls, so readers
    // need no runtimeLock. The registries keep addresses of TypeInfo objects owned by these
    // modules, so the modules must outlive the registry entries.
    static const auto modules = [] {
        std::map<QString, std::unique_ptr<ModuleTypes>> m;
        for (const auto& desc : Schema::Embedded().modules()) m[desc.name] = std::make_unique<ModuleTypes>(desc);
        return m;
    }();
    return modules;
}

// The caller holds runtimeLock. Only a missing registry is created, so repeated calls keep the
// entries already made.
void ensureRegistries(Runtime& r) {
    if (!r.types) r.types = std::make_unique<TRemotableTypeRegistry>();
    if (!r.interfaces) r.interfaces = std::make_unique<TInvokableClassRegistry>();
}

// Namespace is written even when empty, and ArrayItemName only when there is one: [Namespace=""]
// or [Namespace="urn:x", ArrayItemName="y"].
QString paramText(const QString& nsRole, const QString& item) {
    std::vector<std::pair<QString, QString>> pairs{{QStringLiteral("Namespace"), nsRole.isEmpty() ? QString() : NamespaceUri(nsRole)}};
    if (!item.isEmpty()) pairs.emplace_back(QStringLiteral("ArrayItemName"), item);
    return AttributeText(pairs);
}

// A type without a descriptor has no role, which paramText writes as an empty Namespace.
QString nsRoleOf(const TypeRef& type) { return type.type ? type.type->nsRole : QString(); }

// RegisterInterface must come first: the other calls look the entry up by the descriptor's address
// and answer false without it. Those answers are added to the counts as 0 or 1.
void registerInterface(const InterfaceDesc& i, const QString& unit, TInvokableClassRegistry& reg, ServiceCounts& c) {
    c.interfaces += reg.RegisterInterface(i, unit, NamespaceUri(i.nsRole), i.encoding);
    // The text may hold the %operationName% mark, which GetActionURIOfInfo replaces when an action
    // is asked for.
    const QString action = (i.actionNsRole.isEmpty() ? QString() : NamespaceUri(i.actionNsRole)) + i.actionText;
    c.actions += reg.RegisterDefaultSOAPAction(i, action);
    if (i.document) c.options += reg.RegisterInvokeOptions(i, ioDocument);
    for (const auto& op : i.operations) {
        // A skipped operation loses its parameters and its return value too.
        if (!op.registerMethod) continue;
        c.methods += reg.RegisterMethodInfo(i, op.name, {}, AttributeText({{QStringLiteral("ReturnName"), op.returnName}}),
                                            op.methodFlags);
        for (const auto& p : op.params) {
            if (!p.registered) continue;
            c.params += reg.RegisterParamInfo(i, op.name, p.name, {}, paramText(nsRoleOf(p.type), p.item), p.flags);
        }
        // The return value is entered as one more parameter after the declared ones, so an
        // operation with two registered parameters adds 3 to params.
        c.params += reg.RegisterParamInfo(i, op.name, op.returnName, {}, paramText(op.returnNsRole, op.returnItem),
                                          op.returnFlags);
    }
}

void registerTypes(const ModuleTypes& module, TRemotableTypeRegistry& reg, ServiceCounts& c) {
    for (const auto& info : module.infos()) {
        const TypeDesc& t = *info->desc;
        const QString uri = NamespaceUri(t.nsRole);
        // An external name is given only when it differs from the internal one; XmlName falls back
        // to the internal name otherwise.
        const QString ext = info->name == t.name ? QString() : t.name;
        if (t.kind == TypeKind::Class) {
            if (reg.RegisterXSClass(*info, uri, info->name, ext)) {
                ++c.types;
                ++c.classes;
            }
            // A twin gets its type entry but no item names.
            if (info->twin) continue;
            for (const auto& f : t.fields)
                if (!f.item.isEmpty())
                    c.items += reg.RegisterExternalPropName(*info, f.name,
                                                            AttributeText({{QStringLiteral("ArrayItemName"), f.item}}));
        } else if (reg.RegisterXSInfo(*info, uri, info->name, ext)) {
            ++c.types;
            ++c.others;
        }
    }
}

} // namespace

// Every counted type is also in either classes or others, so registrations() adds types alone and
// leaves those two out.
ServiceCounts& ServiceCounts::operator+=(const ServiceCounts& o) {
    types += o.types; classes += o.classes; others += o.others; items += o.items;
    interfaces += o.interfaces; methods += o.methods; params += o.params; actions += o.actions; options += o.options;
    return *this;
}

// Never destroyed either: the unload hook walks it, and when the library stays mapped
// until the process exits the hook runs after the static objects are gone.
const QStringList& ServiceModuleOrder() {
    // Each name must be a module of the embedded schema; InitializeModule throws on any other, and
    // the modules after it would then stay uninitialized.
    static const QStringList* order = new QStringList{
        QStringLiteral("WS_CEP"), QStringLiteral("WSIntegracaoRavex"), QStringLiteral("WSIntegracaoSafeTrace"),
        QStringLiteral("WSCargas"), QStringLiteral("WSNFe"), QStringLiteral("WSCTe"), QStringLiteral("WSMDFe"),
        QStringLiteral("InvoiceCareServices1"), QStringLiteral("WS_MDE"), QStringLiteral("U_RoterizacaoVisilogWS"),
        QStringLiteral("WS_PamCard"), QStringLiteral("U_AverbacaoSeguroATM")};
    return *order;
}

// An unknown name is refused before the lock and the counters are touched, so it leaves no trace
// in the Runtime.
void InitializeModule(const QString& name) {
    const auto& decl = declarations();
    const auto it = decl.find(name);
    if (it == decl.end()) throw Error(QStringLiteral("Módulo de serviço desconhecido: %1").arg(name));
    QMutexLocker guard(&runtimeLock());
    Runtime& r = runtime();
    ensureRegistries(r);
    // The first call sees 0, leaves -1 and goes on to register; a second sees -1, leaves -2 and
    // returns here.
    if (r.counters[name]-- != 0) return;
    ServiceCounts c;
    for (const auto& i : it->second->desc().interfaces) registerInterface(i, name, *r.interfaces, c);
    registerTypes(*it->second, *r.types, c);
    r.counts[name] += c;
}

// Each call takes back one InitializeModule: after two of them the counter goes from -2 to -1 and
// then to 0, where it stays. An unknown name does not throw here.
void FinalizeModule(const QString& name) {
    QMutexLocker guard(&runtimeLock());
    auto& counter = runtime().counters[name];
    if (counter < 0) ++counter;
}

void InitializeServices() {
    {
        // The block releases the lock before the loop, since InitializeModule takes the same
        // non-recursive lock and would deadlock.
        QMutexLocker guard(&runtimeLock());
        ensureRegistries(runtime());
    }
    for (const auto& name : ServiceModuleOrder()) InitializeModule(name);
}

// The lock is taken only after the loop because FinalizeModule locks for itself. References
// obtained from RemClassRegistry or InvRegistry dangle once the registries are reset.
void FinalizeServices() {
    const QStringList& order = ServiceModuleOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) FinalizeModule(*it);
    QMutexLocker guard(&runtimeLock());
    Runtime& r = runtime();
    r.types.reset();
    r.interfaces.reset();
    r.counters.clear();
    r.counts.clear();
}

// True only when every module in the order has a counter other than 0; a module that was never
// initialized may have no counter at all.
bool ServicesInitialized() {
    QMutexLocker guard(&runtimeLock());
    const Runtime& r = runtime();
    for (const auto& name : ServiceModuleOrder()) {
        const auto it = r.counters.find(name);
        if (it == r.counters.end() || it->second == 0) return false;
    }
    return true;
}

// The lock covers just the creation; calls on the returned registry rely on its own lock. The
// reference holds until FinalizeServices.
TRemotableTypeRegistry& RemClassRegistry() {
    QMutexLocker guard(&runtimeLock());
    ensureRegistries(runtime());
    return *runtime().types;
}

TInvokableClassRegistry& InvRegistry() {
    QMutexLocker guard(&runtimeLock());
    ensureRegistries(runtime());
    return *runtime().interfaces;
}

// Needs no lock, as the declarations do not change once built. FinalizeServices leaves them alone,
// so the pointer stays good after it.
const ModuleTypes* ServiceModule(const QString& module) {
    const auto& decl = declarations();
    const auto it = decl.find(module);
    return it == decl.end() ? nullptr : it->second.get();
}

// Types that ClassToURI registers on its own are not counted here.
ServiceCounts RegisteredCounts() {
    QMutexLocker guard(&runtimeLock());
    ServiceCounts all;
    for (const auto& [name, c] : runtime().counts) all += c;
    return all;
}

std::map<QString, ServiceCounts> RegisteredCountsByModule() {
    QMutexLocker guard(&runtimeLock());
    return runtime().counts;
}

// The totals and the module lines come from two separate locked reads, so a module initialized
// between them appears only in the module lines.
QString ServicesReport() {
    const ServiceCounts c = RegisteredCounts();
    QStringList lines;
    lines << QStringLiteral("registrations=%1").arg(c.registrations()) << QStringLiteral("types=%1").arg(c.types)
          << QStringLiteral("classes=%1").arg(c.classes) << QStringLiteral("other_types=%1").arg(c.others)
          << QStringLiteral("item_names=%1").arg(c.items) << QStringLiteral("interfaces=%1").arg(c.interfaces)
          << QStringLiteral("methods=%1").arg(c.methods) << QStringLiteral("parameters=%1").arg(c.params)
          << QStringLiteral("actions=%1").arg(c.actions) << QStringLiteral("options=%1").arg(c.options);
    for (const auto& [name, m] : RegisteredCountsByModule())
        lines << QStringLiteral("module.%1=types:%2 classes:%3 items:%4 interfaces:%5 methods:%6 parameters:%7")
                     .arg(name).arg(m.types).arg(m.classes).arg(m.items).arg(m.interfaces).arg(m.methods).arg(m.params);
    return lines.join(QLatin1Char('\n'));
}

} // namespace praxo::services

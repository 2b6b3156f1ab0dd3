// Load-time registration of the service modules with the SOAP run time. Tolvane calls
// InitializeServices while it loads and FinalizeServices when it unloads; nothing
// registers or unregisters anything in between.
#pragma once

#include "Registry.h"
#include "TypeInfo.h"

#include <QString>
#include <QStringList>

#include <map>

namespace praxo::services {

struct ServiceCounts {
    int types = 0, classes = 0, others = 0, items = 0;
    int interfaces = 0, methods = 0, params = 0, actions = 0, options = 0;
    int registrations() const { return types + items + interfaces + methods + params + actions + options; }
    ServiceCounts& operator+=(const ServiceCounts& o);
};

// The modules in their initialization order.
const QStringList& ServiceModuleOrder();

// Creates the registries (the run time's registry module) and initializes every service
// module in order; a module already initialized registers nothing more.
void InitializeServices();
// Finalizes the modules in reverse order (they unregister nothing), then frees both
// registries with all their entries.
void FinalizeServices();
bool ServicesInitialized();

// One module's initialization; its registration sequence runs only on the first call.
void InitializeModule(const QString& module);
void FinalizeModule(const QString& module);

// The registries; created on first use.
TRemotableTypeRegistry& RemClassRegistry();
TInvokableClassRegistry& InvRegistry();

// A module's declarations (its classes and types); null for an unknown module.
const ModuleTypes* ServiceModule(const QString& module);

// What the registrations made so far added, in all and per module.
ServiceCounts RegisteredCounts();
std::map<QString, ServiceCounts> RegisteredCountsByModule();

// "registrations=..." lines for the library's report export.
QString ServicesReport();

} // namespace praxo::services

// The SOAP registrations Tolvane made while loading: their counts for the host, and their
// release when the library unloads.
#include "TolvaneLibrary.h"
#include "frame/common/Export.h"
#include "frame/common/SessionReport.h"
#include "services/runtime/Registration.h"

namespace {
// The registries go with the library; the service modules unregister nothing before.
__attribute__((destructor)) void tolvaneServicesFinalization() { praxo::services::FinalizeServices(); }
} // namespace

// "registrations=2319", "types=...", one line per count and per module; the same
// length/buffer contract as PraxoSessionReport.
PRAXO_EXPORT int PraxoServicesReport(char* buffer, int size) {
    int needed = 0;
    const int rc = praxo::Tolvane().App.Guard(
        [&] { needed = praxo::CopyToHostBuffer(praxo::services::ServicesReport(), buffer, size); });
    return rc == 0 ? needed : -rc;
}

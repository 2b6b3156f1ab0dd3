// Tolvane's entry points. Each hands its work to the library object inside the export
// guard: no exception ever reaches the host; the result code tells it how the call ended.
#include "TolvaneLibrary.h"
#include "frame/common/Export.h"
#include "frame/common/SessionReport.h"

#include <cstdio>

using praxo::Tolvane;

namespace {
// The library's main block runs when the host loads it.
__attribute__((constructor)) void tolvaneMainBlock() {
    try {
        Tolvane().MainBlock();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Tolvane: %s\n", e.what());
    }
}
} // namespace

PRAXO_EXPORT int DBSync(void* /*ignored*/, PGconn* handle, void* /*ignored*/) {
    return Tolvane().App.Guard([&] { Tolvane().DBSync(handle); });
}

PRAXO_EXPORT int LibExit() {
    return Tolvane().App.Guard([] { Tolvane().LibExit(); });
}

PRAXO_EXPORT int PraxoSessionReport(char* buffer, int size) {
    return praxo::SessionReportExport(Tolvane(), buffer, size);
}

// Tolvane_2's entry points. Each hands its work to the library object inside the export
// guard: no exception ever reaches the host; the result code tells it how the call ended.
#include "Tolvane2Library.h"
#include "frame/common/Export.h"
#include "frame/common/SessionReport.h"

#include <cstdio>

using praxo::Tolvane2;

namespace {
__attribute__((constructor)) void tolvane2MainBlock() {
    try {
        Tolvane2().MainBlock();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Tolvane_2: %s\n", e.what());
    }
}
} // namespace

PRAXO_EXPORT int DBSyncXE(void* /*ignored*/, void* /*ignored*/, const char* connectionText) {
    return Tolvane2().App.Guard([&] {
        Tolvane2().DBSyncXE(connectionText ? QString::fromUtf8(connectionText) : QString());
    });
}

PRAXO_EXPORT int SetEmpresa(double codigoEmpresa) {
    return Tolvane2().App.Guard([&] { Tolvane2().SetEmpresa(codigoEmpresa); });
}

PRAXO_EXPORT int LibExit() {
    return Tolvane2().App.Guard([] { Tolvane2().LibExit(); });
}

PRAXO_EXPORT int PraxoSessionReport(char* buffer, int size) {
    return praxo::SessionReportExport(Tolvane2(), buffer, size);
}

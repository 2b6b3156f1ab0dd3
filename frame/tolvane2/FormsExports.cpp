// Tolvane_2's screen exports: the return-file list, and the list of screen exports the
// host may open by name.
#include "Tolvane2Library.h"
#include "collection/returns/screens/TF_ArquivoRetorno.h"
#include "frame/common/Export.h"
#include "frame/common/MostraFormulario.h"
#include "frame/common/ScreenExports.h"

namespace {
const praxo::RegisterScreenExport arquivoRetorno("Ex_F_ArquivoRetorno");
} // namespace

PRAXO_EXPORT int Ex_F_ArquivoRetorno(void* /*ignored*/, bool modal) {
    using namespace praxo;
    return Tolvane2().App.Guard([&] {
        Session& session = Tolvane2().RequireGlobal().DBXConnection;
        MostraFormulario(new TF_ArquivoRetorno(session), modal, session);
    });
}

PRAXO_EXPORT int PraxoScreenExports(char* buffer, int size) { return praxo::ListScreenExports(buffer, size); }

// Tolvane's screen export of the payable titles: the title list with its editor, opened
// on the session company by praxo-host ("abrir PraxoTituloPagar"). The host ERP itself
// reaches the list only through the merchandise return; this export is ours.
#include "TolvaneScreen.h"
#include "frame/common/Export.h"
#include "frame/common/ScreenExports.h"
#include "payables/TF_Titulo_Pagar.h"

namespace {
const praxo::RegisterScreenExport titulosPagar("PraxoTituloPagar");
} // namespace

PRAXO_EXPORT int PraxoTituloPagar(void* /*ignored*/, bool modal) {
    return praxo::AbreTelaTolvane(modal, [](praxo::Session& session) -> QWidget* {
        return new praxo::TF_Titulo_Pagar(session);
    });
}

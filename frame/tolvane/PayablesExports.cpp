// Tolvane's screen export of the payable titles: the title list with its editor, opened
// on the session company by praxo-host ("abrir PraxoTituloPagar"). The host ERP itself
// reaches the list only through the merchandise return; this export is ours.
#include "TolvaneLibrary.h"
#include "frame/common/Export.h"
#include "frame/common/MostraFormulario.h"
#include "frame/common/ScreenExports.h"
#include "forms/base/FormErrors.h"
#include "payables/TF_Titulo_Pagar.h"

namespace {
const praxo::RegisterScreenExport titulosPagar("PraxoTituloPagar");
} // namespace

PRAXO_EXPORT int PraxoTituloPagar(void* /*ignored*/, bool modal) {
    using namespace praxo;
    return Tolvane().App.Guard([&] {
        SetFormErrorHandler([](const std::exception& e) {
            if (Tolvane().F_Erro)
                Tolvane().F_Erro->Translate(e);
        });
        Session& session = Tolvane().DataModule_Library->Database1;
        MostraFormulario(new TF_Titulo_Pagar(session), modal, session);
    });
}

// Tolvane's screen export of the receivable titles: the title list with its editor, as the
// host's menu (and praxo-host) opens it on the session company.
#include "TolvaneLibrary.h"
#include "frame/common/Export.h"
#include "frame/common/MostraFormulario.h"
#include "frame/common/ScreenExports.h"
#include "forms/base/FormErrors.h"
#include "receivables/TF_Titulo_Receber_Novo.h"

namespace {
const praxo::RegisterScreenExport titulos("Ex_F_Titulo_Receber_Novo");
} // namespace

PRAXO_EXPORT int Ex_F_Titulo_Receber_Novo(void* /*ignored*/, bool modal) {
    using namespace praxo;
    return Tolvane().App.Guard([&] {
        SetFormErrorHandler([](const std::exception& e) {
            if (Tolvane().F_Erro)
                Tolvane().F_Erro->Translate(e);
        });
        Session& session = Tolvane().DataModule_Library->Database1;
        MostraFormulario(new TF_Titulo_Receber_Novo(session), modal, session);
    });
}

// Tolvane's screen export of the settlement of receivable titles, as the host's menu (and
// praxo-host) opens it on the session company.
#include "TolvaneLibrary.h"
#include "frame/common/Export.h"
#include "frame/common/MostraFormulario.h"
#include "frame/common/ScreenExports.h"
#include "forms/base/FormErrors.h"
#include "receivables/settlement/TF_Recebimento_Titulo.h"

namespace {
const praxo::RegisterScreenExport liquidacao("TF_Recebimento_Titulo");
} // namespace

PRAXO_EXPORT int TF_Recebimento_Titulo(void* /*ignored*/, bool modal) {
    using praxo::Tolvane;
    return Tolvane().App.Guard([&] {
        praxo::SetFormErrorHandler([](const std::exception& e) {
            if (Tolvane().F_Erro)
                Tolvane().F_Erro->Translate(e);
        });
        praxo::Session& session = Tolvane().DataModule_Library->Database1;
        praxo::MostraFormulario(new praxo::liquidacao::TF_Recebimento_Titulo(session), modal, session);
    });
}

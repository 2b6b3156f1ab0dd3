// Tolvane's customer cheque printing: the cheque screen on the library's session, modal
// (after the clock check, freed afterwards) or modeless (kept until the library unloads).
#include "TolvaneLibrary.h"
#include "frame/common/Export.h"
#include "frame/common/MostraFormulario.h"
#include "frame/common/ScreenExports.h"
#include "forms/base/FormErrors.h"
#include "payables/cheques/TF_Impressao_Cheque_Fresquin.h"

namespace {
const praxo::RegisterScreenExport impressaoCheque("ex_impressao_cheque_fresquin");
} // namespace

PRAXO_EXPORT int ex_impressao_cheque_fresquin(void* /*ignored*/, bool modal) {
    using namespace praxo;
    return Tolvane().App.Guard([&] {
        SetFormErrorHandler([](const std::exception& e) {
            if (Tolvane().F_Erro)
                Tolvane().F_Erro->Translate(e);
        });
        Session& session = Tolvane().DataModule_Library->Database1;
        MostraFormulario(new TF_Impressao_Cheque_Fresquin(session), modal, session);
    });
}

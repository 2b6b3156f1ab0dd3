// Tolvane's screen export of the bank register (opened by praxo-host "abrir PraxoBanco");
// the host ERP reaches the register from the payment-modality form.
#include "TolvaneLibrary.h"
#include "frame/common/Export.h"
#include "frame/common/MostraFormulario.h"
#include "frame/common/ScreenExports.h"
#include "forms/base/FormErrors.h"
#include "payables/bank/TF_Banco.h"

namespace {
const praxo::RegisterScreenExport banco("PraxoBanco");
} // namespace

PRAXO_EXPORT int PraxoBanco(void* /*ignored*/, bool modal) {
    using namespace praxo;
    return Tolvane().App.Guard([&] {
        SetFormErrorHandler([](const std::exception& e) {
            if (Tolvane().F_Erro)
                Tolvane().F_Erro->Translate(e);
        });
        Session& session = Tolvane().DataModule_Library->Database1;
        MostraFormulario(new TF_Banco(session), modal, session);
    });
}

// Tolvane's screen export of the bank register (opened by praxo-host "abrir PraxoBanco");
// the host ERP reaches the register from the payment-modality form.
#include "TolvaneScreen.h"
#include "frame/common/Export.h"
#include "frame/common/ScreenExports.h"
#include "payables/bank/TF_Banco.h"

namespace {
const praxo::RegisterScreenExport banco("PraxoBanco");
} // namespace

PRAXO_EXPORT int PraxoBanco(void* /*ignored*/, bool modal) {
    return praxo::AbreTelaTolvane(modal, [](praxo::Session& session) -> QWidget* {
        return new praxo::TF_Banco(session);
    });
}

// Tolvane's customer cheque printing: the cheque screen on the library's session, modal
// (after the clock check, freed afterwards) or modeless (kept until the library unloads).
#include "TolvaneScreen.h"
#include "frame/common/Export.h"
#include "frame/common/ScreenExports.h"
#include "payables/cheques/TF_Impressao_Cheque_Fresquin.h"

namespace {
const praxo::RegisterScreenExport impressaoCheque("ex_impressao_cheque_fresquin");
} // namespace

PRAXO_EXPORT int ex_impressao_cheque_fresquin(void* /*ignored*/, bool modal) {
    return praxo::AbreTelaTolvane(modal, [](praxo::Session& session) -> QWidget* {
        return new praxo::TF_Impressao_Cheque_Fresquin(session);
    });
}

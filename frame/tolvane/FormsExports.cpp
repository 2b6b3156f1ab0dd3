// Tolvane's screen exports of the base forms: the currency register, the sample every list
// screen is built after, and the list of screen exports the host may open by name.
#include "TolvaneScreen.h"
#include "frame/common/Export.h"
#include "frame/common/ScreenExports.h"
#include "forms/base/sample/TF_Moeda.h"

namespace {
const praxo::RegisterScreenExport moeda("Ex_F_Moeda");
} // namespace

PRAXO_EXPORT int Ex_F_Moeda(void* /*ignored*/, bool modal) {
    return praxo::AbreTelaTolvane(modal, [](praxo::Session& session) -> QWidget* {
        return new praxo::TF_Moeda(session);
    });
}

PRAXO_EXPORT int PraxoScreenExports(char* buffer, int size) { return praxo::ListScreenExports(buffer, size); }

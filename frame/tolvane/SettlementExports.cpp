// Tolvane's screen export of the settlement of receivable titles, as the host's menu (and
// praxo-host) opens it on the session company.
#include "TolvaneScreen.h"
#include "frame/common/Export.h"
#include "frame/common/ScreenExports.h"
#include "receivables/settlement/TF_Recebimento_Titulo.h"

namespace {
const praxo::RegisterScreenExport liquidacao("TF_Recebimento_Titulo");
} // namespace

PRAXO_EXPORT int TF_Recebimento_Titulo(void* /*ignored*/, bool modal) {
    return praxo::AbreTelaTolvane(modal, [](praxo::Session& session) -> QWidget* {
        return new praxo::liquidacao::TF_Recebimento_Titulo(session);
    });
}

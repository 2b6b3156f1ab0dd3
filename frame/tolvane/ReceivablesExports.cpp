// Tolvane's screen export of the receivable titles: the title list with its editor, as the
// host's menu (and praxo-host) opens it on the session company.
#include "TolvaneScreen.h"
#include "frame/common/Export.h"
#include "frame/common/ScreenExports.h"
#include "receivables/TF_Titulo_Receber_Novo.h"

namespace {
const praxo::RegisterScreenExport titulos("Ex_F_Titulo_Receber_Novo");
} // namespace

PRAXO_EXPORT int Ex_F_Titulo_Receber_Novo(void* /*ignored*/, bool modal) {
    return praxo::AbreTelaTolvane(modal, [](praxo::Session& session) -> QWidget* {
        return new praxo::TF_Titulo_Receber_Novo(session);
    });
}

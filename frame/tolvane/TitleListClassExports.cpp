// The receivable-title list under its class name, so that praxo-host opens it as
// "abrir TF_Titulo_Receber_Novo": the same screen, boleto issuing and editor as the menu's
// export.
#include "frame/common/Export.h"
#include "frame/common/ScreenExports.h"

PRAXO_EXPORT int Ex_F_Titulo_Receber_Novo(void* ignored, bool modal);

namespace {
const praxo::RegisterScreenExport lista("TF_Titulo_Receber_Novo");
} // namespace

PRAXO_EXPORT int TF_Titulo_Receber_Novo(void* ignored, bool modal) { return Ex_F_Titulo_Receber_Novo(ignored, modal); }

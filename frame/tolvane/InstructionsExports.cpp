// The collection-instruction screen under its class name, so that praxo-host opens it as
// "abrir TF_Instrucao_Titulo": the batch of bank instructions over the session's titles.
#include "TolvaneScreen.h"
#include "frame/common/Export.h"
#include "frame/common/ScreenExports.h"
#include "receivables/instructions/TF_Instrucao_Titulo.h"

namespace {
const praxo::RegisterScreenExport instrucoes("TF_Instrucao_Titulo");
} // namespace

PRAXO_EXPORT int TF_Instrucao_Titulo(void* /*ignored*/, bool modal) {
    return praxo::AbreTelaTolvane(modal, [](praxo::Session& session) -> QWidget* {
        return new praxo::TF_Instrucao_Titulo(session);
    });
}

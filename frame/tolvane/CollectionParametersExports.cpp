// Tolvane's screen export of the collection parameters: the accounts' parameter rows with
// their editor, the general collection parameters and their lock.
#include "TolvaneLibrary.h"
#include "collection/parameters/TF_ParametrosCobranca.h"
#include "frame/common/Export.h"
#include "frame/common/MostraFormulario.h"
#include "frame/common/ScreenExports.h"
#include "forms/base/FormErrors.h"

namespace {
const praxo::RegisterScreenExport parametros("Ex_F_ParametrosCobranca");
} // namespace

PRAXO_EXPORT int Ex_F_ParametrosCobranca(void* /*ignored*/, bool modal) {
    using namespace praxo;
    return Tolvane().App.Guard([&] {
        SetFormErrorHandler([](const std::exception& e) {
            if (Tolvane().F_Erro)
                Tolvane().F_Erro->Translate(e);
        });
        Session& session = Tolvane().DataModule_Library->Database1;
        MostraFormulario(new TF_ParametrosCobranca(session), modal, session);
    });
}

// Tolvane's screen exports of the base forms: the currency register, the sample every list
// screen is built after, and the list of screen exports the host may open by name.
#include "TolvaneLibrary.h"
#include "frame/common/Export.h"
#include "frame/common/MostraFormulario.h"
#include "frame/common/ScreenExports.h"
#include "forms/base/FormErrors.h"
#include "forms/base/sample/TF_Moeda.h"

namespace {
const praxo::RegisterScreenExport moeda("Ex_F_Moeda");
} // namespace

PRAXO_EXPORT int Ex_F_Moeda(void* /*ignored*/, bool modal) {
    using namespace praxo;
    return Tolvane().App.Guard([&] {
        // Errors of the screen's buttons go to the library's error window.
        SetFormErrorHandler([](const std::exception& e) {
            if (Tolvane().F_Erro)
                Tolvane().F_Erro->Translate(e);
        });
        Session& session = Tolvane().DataModule_Library->Database1;
        MostraFormulario(new TF_Moeda(session), modal, session);
    });
}

PRAXO_EXPORT int PraxoScreenExports(char* buffer, int size) { return praxo::ListScreenExports(buffer, size); }

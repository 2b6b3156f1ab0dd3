/*
 * Opens a screen on the library's session inside the export guard, after routing the errors of
 * forms to the library's handler.
 */
#include "TolvaneScreen.h"

#include "TF_Erro.h"
#include "TDataModule_Library.h"
#include "TolvaneLibrary.h"
#include "frame/common/MostraFormulario.h"
#include "forms/base/FormErrors.h"

namespace praxo {

int AbreTelaTolvane(bool modal, const std::function<QWidget*(Session&)>& cria) {
    return Tolvane().App.Guard([&] {
        SetFormErrorHandler([](const std::exception& e) {
            // F_Erro is looked up when the error happens, since LibExit may have freed it.
            if (Tolvane().F_Erro)
                Tolvane().F_Erro->Translate(e);
        });
        Session& session = Tolvane().DataModule_Library->Database1;
        MostraFormulario(cria(session), modal, session);
    });
}

} // namespace praxo

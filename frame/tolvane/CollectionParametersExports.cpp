// Tolvane's screen export of the collection parameters: the accounts' parameter rows with
// their editor, the general collection parameters and their lock.
#include "TolvaneScreen.h"
#include "boleto/issuing/form/TF_eDocImpressaoBoleto.h"
#include "collection/parameters/TF_ParametrosCobranca.h"
#include "collection/parameters/TF_ParametrosCobrancaDetalhe.h"
#include "platform/Clock.h"
#include "frame/common/Export.h"
#include "frame/common/ScreenExports.h"

namespace {
const praxo::RegisterScreenExport parametros("Ex_F_ParametrosCobranca");

// The homologation's test boletos of the own engine: the titles of key list 10 through the
// boleto issuing form, stored with each title.
void emiteBoletosHomologacao(praxo::Session& session, int empresa) {
    using namespace praxo;
    boleto::TF_eDocImpressaoBoleto form(session);
    form.Empresa = empresa;
    form.GerarBoleto(QStringLiteral("M"), QStringLiteral("N"), 0, LocalNow().date(), QStringLiteral("Boleto p/ Homologação"),
                     false, true, false);
}
} // namespace

PRAXO_EXPORT int Ex_F_ParametrosCobranca(void* /*ignored*/, bool modal) {
    return praxo::AbreTelaTolvane(modal, [](praxo::Session& session) -> QWidget* {
        praxo::TF_ParametrosCobrancaDetalhe::SetEmissorBoletos(emiteBoletosHomologacao);
        return new praxo::TF_ParametrosCobranca(session);
    });
}

// Tolvane's screen export of the receivable titles: the title list with its editor, as the
// host's menu (and praxo-host) opens it on the session company.
#include "TolvaneScreen.h"
#include "boleto/issuing/form/TF_eDocImpressaoBoleto.h"
#include "database/ClausulaIn.h"
#include "platform/Clock.h"
#include "frame/common/Export.h"
#include "frame/common/ScreenExports.h"
#include "receivables/TF_Titulo_Receber_Novo.h"

namespace {
const praxo::RegisterScreenExport titulos("Ex_F_Titulo_Receber_Novo");

// The title list's boleto batch issues each title through the boleto issuing form, in the
// list's batch mode: every refusal comes back as an error the list records.
void emiteBoleto(praxo::Session& session, int empresa, double titulo, bool visualiza) {
    using namespace praxo;
    boleto::TF_eDocImpressaoBoleto form(session);
    form.Empresa = empresa;
    form.ImpressaoBoletoPelaTelaTituloReceber = true;
    form.Imprimir = visualiza ? 0 : 1;
    LimpaClausulaIn(session, 10);
    InsereClausulaIn(session, 10, titulo);
    form.GerarBoleto(QStringLiteral("M"), QStringLiteral("I"), 0, LocalNow().date(), QString(), false, false, false);
}
} // namespace

PRAXO_EXPORT int Ex_F_Titulo_Receber_Novo(void* /*ignored*/, bool modal) {
    return praxo::AbreTelaTolvane(modal, [](praxo::Session& session) -> QWidget* {
        praxo::TF_Titulo_Receber_Novo::SetEmissorBoleto(emiteBoleto);
        return new praxo::TF_Titulo_Receber_Novo(session);
    });
}

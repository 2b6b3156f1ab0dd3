// Tolvane's printouts: the boleto exports hand the host's dataset and text printer to the
// boleto loop with their own member; the trade-bill exports hand the host's trade-bill form
// to their printout. All run on the library's session. 0 done, 1 failed (the error shown).
#include "TolvaneLibrary.h"
#include "frame/common/Export.h"
#include "payments/printouts/BoletoPrintout.h"
#include "payments/printouts/DuplicataDolmacor.h"
#include "payments/printouts/DuplicataVantreza.h"
#include "payments/printouts/TF_Duplicata.h"
#include "platform/Errors.h"

#include <QString>

namespace {

// Gives the session of the connected data module, or throws when there is none yet. Callers use it
// inside Guard, which turns the exception into a result code instead of letting it cross into the
// host.
praxo::Session& librarySession() {
    if (!praxo::Tolvane().DataModule_Library)
        throw praxo::Error(QStringLiteral("A biblioteca não está ligada ao banco de dados (DBSync)."));
    return praxo::Tolvane().DataModule_Library->Database1;
}

// Shared body of the boleto exports. The export's own name selects the layout and also opens the
// error text, so one function serves them all.
int runBoletoExport(const char* name, praxo::Dataset** titulos, praxo::TextPrinter** impressora) {
    return praxo::Tolvane().App.Guard([&] {
        praxo::Session& session = librarySession();
        // The host passes the address of its variables, so both the address and the object pointer
        // stored there are tested before use.
        if (!titulos || !*titulos || !impressora || !*impressora)
            throw praxo::Error(QStringLiteral("%1: informe os títulos e a impressora.").arg(QLatin1String(name)));
        const praxo::pagamento::ModeloBoleto* modelo =
            praxo::pagamento::ModeloBoletoPorExportacao(QString::fromLatin1(name));
        praxo::pagamento::ImprimeBoletos(*modelo, **titulos, **impressora, session);
    });
}

// Unwraps the host's pointer to its form pointer, throwing if either level is null, so the
// printouts receive a plain reference. Call it inside Guard as well.
praxo::pagamento::TF_Duplicata& form(const char* name, praxo::pagamento::TF_Duplicata** f) {
    if (!f || !*f)
        throw praxo::Error(QStringLiteral("%1: o formulário de duplicatas não foi informado.").arg(QLatin1String(name)));
    return **f;
}

} // namespace

// The #name text is both the exported symbol and the key for the layout lookup, so renaming an
// export also changes the key it looks up.
#define PRAXO_BOLETO_EXPORT(name)                                                         \
    PRAXO_EXPORT int name(praxo::Dataset** titulos, praxo::TextPrinter** impressora) {    \
        return runBoletoExport(#name, titulos, impressora);                               \
    }

PRAXO_BOLETO_EXPORT(ex_imprime_boletos_nota_saida_banco_do_brasil)
PRAXO_BOLETO_EXPORT(ex_imprime_boletos_nota_saida_bradesco)
PRAXO_BOLETO_EXPORT(ex_imprime_boletos_nota_saida_credinosp)
PRAXO_BOLETO_EXPORT(ex_imprime_boletos_nota_saida_real)
PRAXO_BOLETO_EXPORT(ex_impressao_boleto_orbessa)

PRAXO_EXPORT int ex_impressao_duplicata_dolmacor(praxo::pagamento::TF_Duplicata** f) {
    return praxo::Tolvane().App.Guard([&] {
        // Taken before the form is checked, so an unconnected library reports the missing
        // connection even when the form is missing too.
        praxo::Session& session = librarySession();
        praxo::pagamento::ImprimeDuplicatasDolmacor(form("ex_impressao_duplicata_dolmacor", f), session);
    });
}

PRAXO_EXPORT int ex_impressao_duplicata_vantreza(praxo::pagamento::TF_Duplicata** f) {
    return praxo::Tolvane().App.Guard([&] {
        praxo::Session& session = librarySession();
        // The literal only labels the error message; keep it equal to the export's name.
        praxo::pagamento::ImprimeDuplicatasVantreza(form("ex_impressao_duplicata_vantreza", f), session);
    });
}

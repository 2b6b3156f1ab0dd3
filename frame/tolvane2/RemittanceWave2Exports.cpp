// Tolvane_2's remittance exports of HSBC, Citibank, Unibanco, Santander Banespa, ABC Brasil,
// Pine, Voiter, Prosper, Safra, Rural, Banco Real and Itaú. Like the others, each takes the
// address of the host's variable that holds its remittance form and runs the writer
// registered under its own name inside the export guard: 0 written, 1 failed (the error was
// shown), 2 refused after the writer's own message.
#include "Tolvane2Library.h"
#include "collection/remittance/TF_ArquivoRemessaDetalhe.h"
#include "collection/remittance/WriterRegistry.h"
#include "frame/common/Export.h"
#include "platform/Errors.h"

using praxo::TF_ArquivoRemessaDetalhe;

namespace {

int runWriter(const char* exportName, TF_ArquivoRemessaDetalhe** form) {
    return praxo::Tolvane2().App.Guard([&] {
        if (!form || !*form)
            throw praxo::Error(QStringLiteral("Formulário de remessa não informado."));
        praxo::remessa::GeraRemessaCobranca(QLatin1String(exportName), **form);
    });
}

} // namespace

#define PRAXO_REMITTANCE_EXPORT(name) \
    PRAXO_EXPORT int name(TF_ArquivoRemessaDetalhe** form) { return runWriter(#name, form); }

PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_hsbc)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_citibank)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_unibanco)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_banespa)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_abc_brasil)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_abc_brasilv2)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_pine)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_voiter)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_prosper)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_safra)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_rural)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_real)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_itau)

// Tolvane_2's collection remittance exports. Each takes the address of the host's variable
// that holds its remittance form and hands the form to the writer registered under its own
// name, inside the export guard: 0 written, 1 failed (the error was shown), 2 refused after
// the writer's own message (a layout or a value it does not take).
#include "Tolvane2Library.h"
#include "collection/remittance/TF_ArquivoRemessaDetalhe.h"
#include "collection/remittance/WriterRegistry.h"
#include "frame/common/Export.h"
#include "platform/Errors.h"

using praxo::TF_ArquivoRemessaDetalhe;

namespace {

int geraRemessa(const char* exportName, TF_ArquivoRemessaDetalhe** form) {
    return praxo::Tolvane2().App.Guard([&] {
        if (!form || !*form)
            throw praxo::Error(QStringLiteral("Formulário de remessa não informado."));
        praxo::remessa::GeraRemessaCobranca(QLatin1String(exportName), **form);
    });
}

} // namespace

#define PRAXO_REMITTANCE_EXPORT(name) \
    PRAXO_EXPORT int name(TF_ArquivoRemessaDetalhe** form) { return geraRemessa(#name, form); }

PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_brasil)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_bradesco)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_sifra_bradesco)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_athena)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_bradesco_sacador_registro7)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_qi_quata)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_uy3)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_finaxis)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_bradesco_sacador)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_bradesco_factoring)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_sulinvest)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_vale_cred)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_sifra_opiniao)

// 1 when the name is one of this library's registered writers: the host calls a stored
// export name only after asking, never any other symbol of the process.
PRAXO_EXPORT int PraxoIsWriter(const char* exportName) {
    try {
        return exportName && praxo::remessa::FindWriter(QString::fromLatin1(exportName)) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

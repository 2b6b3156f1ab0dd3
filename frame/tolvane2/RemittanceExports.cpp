// Tolvane_2's collection remittance exports (RemittanceExport.h says what each does).
#include "RemittanceExport.h"
#include "collection/remittance/WriterRegistry.h"

#include <QString>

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

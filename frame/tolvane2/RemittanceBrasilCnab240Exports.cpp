// Tolvane_2's remittance exports of Banco do Brasil's CBR641 layout (own agreement and FIDCS
// EXODUS), the generic CNAB 240 writer, Sicoob, Caixa and Sicredi (RemittanceExport.h says
// what each does).
#include "RemittanceExport.h"

PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_brasil_cbr641_7pos)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_fidcs_exodus)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_cnab240)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_sicoob)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_caixa)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_caixav2)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_sicredi)
PRAXO_REMITTANCE_EXPORT(ex_gera_remessa_cobranca_sicrediv1)

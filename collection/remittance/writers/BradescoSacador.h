// The Bradesco-layout writers without a drawer record: one detail per instruction, line
// numbers from the query. The Bradesco writer with the drawer's tax number and name is the
// base; the factoring writers change amounts and the drawer field by overlay.
#pragma once

#include "BradescoLayouts.h"

namespace praxo::remessa::bradesco {

// The detail of ex_gera_remessa_cobranca_bradesco_sacador (400 characters).
const RecordLayout& SacadorDetail();
// The factoring detail: amounts as number text, the guarantor only when the account prints it.
const RecordLayout& FactoringDetail();

// Header, one detail per row (the 444-character one when given and the row asks for it),
// trailer with TOTAL_LINHAS; `beneficiario`: compose the beneficiary identification first.
void EscreveUmDetalhePorLinha(WriterRun& run, const RecordLayout& detail, const RecordLayout* detailNfe,
                              bool beneficiario);

} // namespace praxo::remessa::bradesco

// Row choices that the later writers' tables share: the fine block most of them send at
// 90-105, amounts rounded to cents and written as digits, and the refusal of a remittance
// without titles.
#pragma once

#include "CommonRules.h"

#include "collection/remittance/WriterFrame.h"

namespace praxo::remessa::choices {

// PORCENTAGEM_MULTA as a number is above 0.
bool TemMulta(const Row& row);
// "2" with a fine, "0" without (position 90).
QString IndicadorMulta(const Row& row);
// "01" with a fine, "00" without (positions 104-105).
QString PrazoMulta(const Row& row);
// CARTEIRA_IMPRESSAO is exactly "6" (padding a text to one character never shortens it).
bool CarteiraImpressao6(const Row& row);
// CODIGO_BANCO as a whole number is 237.
bool TituloBradesco(const Row& row);
// `value` rounded to two decimals, written with two decimals and reduced to its digits (the
// amount in cents, no separator).
QString CentavosDigitos(double value);

} // namespace praxo::remessa::choices

namespace praxo::remessa {

// A writer that numbers its lines from the first row cannot write a remittance without
// titles: it shows why (kind 1, error) before anything is written and stops the run.
void RecusaRemessaVazia(WriterRun& run, const QString& subject);

} // namespace praxo::remessa

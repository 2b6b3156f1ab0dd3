// Banco ABC Brasil's CNAB 400 records (bank 246), shared by its two writers; the records also
// serve remittances the host sends to bank 341 for ABC titles (the query's parameter
// CODIGO_BANCO), which change the bank numbers, the portfolio and the currency.
#pragma once

#include "Cnab400Layouts.h"

namespace praxo::remessa::abc {

const QString kSubject = QStringLiteral("o Banco ABC Brasil");

const RecordLayout& Header();
// The first writer's detail, numbered by the query.
const RecordLayout& Detail();

// Pieces the second writer's detail takes as they are.
bool RemessaItau(const Row& row);      // the remittance goes to bank 341
bool TituloBradesco(const Row& row);   // the title's own bank is 237
bool CarteiraSeis(const Row& row);     // CARTEIRA_IMPRESSAO, blanks right 1, is "6"
bool TemMulta(const Row& row);         // PORCENTAGEM_MULTA above 0
// NOSSO_NUMERO, first n, upper, zeros left w.
QString NossoNumero(const Row& row, int n, int w);
// "2", PORCENTAGEM_MULTA_4C first 13 upper zeros left 13, "01".
QString Multa(const Row& row);

} // namespace praxo::remessa::abc

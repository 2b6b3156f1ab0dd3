// The body of the writers that number every line with their own counter: the header as
// line 1, then for each row its detail and each further record whose condition holds, the
// counter moving on after each, and the trailer with the number left after the last title.
#pragma once

#include "CommonRules.h"

#include "collection/remittance/WriterFrame.h"

#include <initializer_list>

namespace praxo::remessa {

// A record written for a title; `when` null writes it for every title.
struct TitleRecord {
    const RecordLayout* layout;
    bool (*when)(const Row&) = nullptr;
};

void CountedTitles(WriterRun& run, const RecordLayout& header, std::initializer_list<TitleRecord> perTitle,
                   const RecordLayout& trailer);

namespace choices {

// IMPRIME_SACADOR_AVALISTA as a whole number is 1.
bool ImprimeSacador(const Row& row);
// NOTA_SAIDA is not null: the title has an invoice.
bool TemNotaFiscal(const Row& row);
// NOME_EMPRESA when TIPO_CNPJ_REMESSA is exactly "E", else NOME_BANCO (the correspondent).
QString NomeConformeCnpjRemessa(const Row& row);
// Santander's fine: tested on its value (VALOR_MULTA above 0), written as its percentage
// with two implied decimals in four digits; "0000" without a fine.
bool TemMultaEmValor(const Row& row);
QString PercentualMultaEmValor(const Row& row);
// `value` rounded to a whole number and written with at least `width` digits (a
// pattern of zeros: 7 at width 3 is "007").
QString PadraoZeros(double value, int width);

} // namespace choices

} // namespace praxo::remessa

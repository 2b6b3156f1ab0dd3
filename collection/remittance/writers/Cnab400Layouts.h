// The CNAB 400 records most banks print alike: a header "0" whose first 26 positions and
// date every bank shares, the detail "1" whose title, payer and amounts sit at the same
// positions in every manual, and the blank trailer "9". Each bank's writer changes the
// fields that are its own by overlay; the invoice record "4" is shared the same way.
#pragma once

#include "CommonRules.h"

#include "collection/remittance/WriterFrame.h"

namespace praxo::remessa::cnab400 {

// Further rule lists of these tables.
inline constexpr Rules FirstUpperZeros{cut(), upper(), padZeros()};  // first w, upper, zeros left w

// "0", "1", "REMESSA", "01", "COBRANCA" to 15, blanks to 94, DATA_REMESSA zeros left at
// 95-100, blanks, "000001".
const RecordLayout& Header();
// The header with the recording density "01600" "BPI" at 101-108 (HSBC, Citibank, Unibanco,
// Santander Banespa).
const RecordLayout& HeaderBpi();
// Detail "1": the company's inscription at 2-17, the title from 38 on, the payer at 219-351,
// blanks where each bank puts its own fields, SEQUENCIAL_LINHA at 395-400.
const RecordLayout& Detail();
// The detail as the banks of the Bradesco layout print a guarantor: the payer's name at
// 235-264, the guarantor (SACADOR_AVALISTA when it is printed) at 352-381, "0" at 394.
const RecordLayout& DetailWithGuarantor();
// The detail of the writers that format every column to its width (FN and FA): the title
// from 109, the payer and the guarantor as DetailWithGuarantor, blanks at 18-108 and
// 140-147 where each bank puts its own fields, SEQUENCIAL_LINHA at 395-400.
const RecordLayout& FormattedDetail();
// "9", blanks, TOTAL_LINHAS of the first row zeros left.
const RecordLayout& TrailerQuery();
// "9", blanks, the writer's counter zeros left.
const RecordLayout& TrailerCounter();
// Invoice record "4": number, total, date and access key of the title's invoice, the two
// further invoices of the record left empty; numbered by the counter.
const RecordLayout& InvoiceRecord();

// The writers of one record per row: the header from the first row, one detail per row
// (numbered by the query), the dataset back on its first row, the trailer.
void HeaderDetailsTrailer(WriterRun& run, const RecordLayout& header, const RecordLayout& detail,
                          const RecordLayout& trailer);

// "A" when the first character of ACEITE_COBRANCA, upper-cased, is "S", else "N".
QString AceitePrimeiraLetra(const Row& row);
// SACADOR_AVALISTA when IMPRIME_SACADOR_AVALISTA as a whole number is 1, else empty.
QString SacadorQuandoImpresso(const Row& row);
// The remittance's bank: the query parameter CODIGO_BANCO as a whole number (0 when the
// dataset has no such parameter).
int BancoRemessa(const Row& row);
// value × 100 written with `width` digits (the total in cents).
QString Centavos(double value, int width);

} // namespace praxo::remessa::cnab400

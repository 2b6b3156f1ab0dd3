// Banco Sofisa's CNAB 400 records (bank 637): header, detail (444 characters with the
// electronic-invoice key when the row's LAYOUT_REMESSA is 2) and trailer, and the filter
// that keeps only letters and digits in the payer's address. The second Sofisa series
// builds on these.
#pragma once

#include "TitleRecords.h"

namespace praxo::remessa::sofisa {

// Each character outside 0-9, A-Z and a-z becomes one blank; the length stays.
QString SomenteAlfanumericos(const QString& texto);

const RecordLayout& Header();
const RecordLayout& Detalhe();
const RecordLayout& DetalheNfe();
const RecordLayout& Trailer();

// The field rules "cut, upper, pad blanks, normalise, alphanumerics" over a column.
QString Alfanumerico(const Row& row, const QString& column, int width);

} // namespace praxo::remessa::sofisa

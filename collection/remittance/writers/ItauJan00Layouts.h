// Itaú's CNAB 400 layout of January 2000 (bank 341) and its 444-character form that adds
// the electronic-invoice key and may name the parent company; line numbers from the query.
// The UBS Pactual and Kimbral writers change fields of these tables by overlay.
#pragma once

#include "TitleRecords.h"

namespace praxo::remessa::itaujan00 {

const RecordLayout& Header();
const RecordLayout& Detalhe();
const RecordLayout& Trailer();

const RecordLayout& Header444();
const RecordLayout& Detalhe444();
const RecordLayout& Trailer444();

// The last ten characters of NUMERO_TITULO (the whole of a shorter one).
QString NumeroTituloFinal(const Row& row);

} // namespace praxo::remessa::itaujan00

// Banco Fibra's CNAB 400 records (bank 224): header, detail and trailer, lines numbered by
// the query. The later Fibra versions change fields of these tables by overlay.
#pragma once

#include "TitleRecords.h"

namespace praxo::remessa::fibra {

const RecordLayout& Header();
const RecordLayout& Detalhe();
const RecordLayout& Trailer();

} // namespace praxo::remessa::fibra

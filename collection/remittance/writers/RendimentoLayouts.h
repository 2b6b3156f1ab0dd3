// Banco Rendimento's CNAB 400 records (bank 633): the header both versions share, the V2
// detail (the guarantor's inscription, the nosso número of the title's bank, the fine
// block) and the first version's detail over it. V2 also writes Industrial do Brasil's
// drawer record "5" and invoice record "4".
#pragma once

#include "TitleChoices.h"
#include "TitleRecords.h"

namespace praxo::remessa::rendimento {

const RecordLayout& Header();
const RecordLayout& DetalheV2();
const RecordLayout& Detalhe();
const RecordLayout& TrailerV2();
const RecordLayout& Trailer();

} // namespace praxo::remessa::rendimento

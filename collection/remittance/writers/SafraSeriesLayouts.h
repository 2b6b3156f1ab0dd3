// Banco Safra's CNAB 400 records of the three numbered versions (bank 422): one header and
// one trailer with the titles' count and total, the detail of the third version and the
// two earlier ones laid over it, and the record "6" that carries an abatement sent with a
// registration in the second and third versions.
#pragma once

#include "TitleChoices.h"
#include "TitleRecords.h"

namespace praxo::remessa::safraserie {

const RecordLayout& HeaderV1();
const RecordLayout& Header();
const RecordLayout& DetalheV1();
const RecordLayout& DetalheV2();
const RecordLayout& DetalheV3();
const RecordLayout& Registro6();
// The trailer numbered by the query (first version) or by the writer's counter.
const RecordLayout& TrailerV1();
const RecordLayout& Trailer();

// The abatement of a registration goes in record "6": VALOR_ABATIMENTO above 0 and
// CODIGO_INSTRUCAO_COBRANCA 1.
bool AbatimentoMovido(const Row& row);

// Second and third versions: header, then the counter from the first row's
// SEQUENCIAL_LINHA; each detail and record "6" numbered by it; the trailer takes the next.
void EscreveComRegistro6(WriterRun& run, const RecordLayout& detalhe);

} // namespace praxo::remessa::safraserie

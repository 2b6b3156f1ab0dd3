// Banco Fibra's later CNAB 400 records (bank 224), V3 to V5, laid over the first Fibra
// tables: V3 moves the nosso número and sends the title's bank; V4 adds the second nosso
// número and the fine block at 63-107; V5 sends the drawer's registration and a 20-position
// company identification. V4 and V5 write the title's invoice in record "4".
#pragma once

#include "TitleChoices.h"
#include "TitleRecords.h"

namespace praxo::remessa::fibra2 {

const RecordLayout& DetalheV3();
const RecordLayout& DetalheV4();
const RecordLayout& HeaderV5();
const RecordLayout& DetalheV5();

// V4 and V5: header, each title's detail and its invoice record "4", trailer; every line
// numbered by the writer's own counter.
void EscreveComNotaFiscal(WriterRun& run, const RecordLayout& header, const RecordLayout& detalhe);

} // namespace praxo::remessa::fibra2

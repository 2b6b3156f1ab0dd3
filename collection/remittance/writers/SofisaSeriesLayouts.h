// Banco Sofisa's second series of CNAB 400 records (bank 637): the Sofisa detail with the
// correspondent's longer number and the fine block at 90-107 in place of blanks, its
// 444-character form with the electronic-invoice key, the header that may name the
// correspondent bank, and the drawer record "5" of the first writer of the series.
#pragma once

#include "TitleChoices.h"
#include "TitleRecords.h"

namespace praxo::remessa::sofisa2 {

// The Sofisa header; the V3 one names DESC_BANCO_CORRESPONDENTE, else DESC_BANCO.
const RecordLayout& HeaderV3();
// The V2 detail (the guarantor's CPF/CNPJ at 4-17 when printed) and the "sacador" one
// (always the company's), each with its 444 form.
const RecordLayout& DetalheV2();
const RecordLayout& DetalheV2Nfe();
const RecordLayout& DetalheSacador();
const RecordLayout& DetalheSacadorNfe();
const RecordLayout& Registro5();

// Header, each title's detail (444 when its LAYOUT_REMESSA is 2) and, when asked, its drawer
// line "5" for a printed guarantor, trailer; lines numbered by the writer's counter.
void Escreve(WriterRun& run, const RecordLayout& header, const RecordLayout& detalhe, const RecordLayout& detalheNfe,
             bool comRegistro5);

} // namespace praxo::remessa::sofisa2

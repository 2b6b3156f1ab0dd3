// Banco Industrial do Brasil's later CNAB 400 records (bank 604), V2 and V3: the header
// naming the company or the correspondent (TIPO_CNPJ_REMESSA), the detail with the
// correspondent's nosso número and the fine block at 90-105, and the invoice record "4"
// whose two empty slots are blank (V2) or zero (V3). Fibra and Rendimento share them.
#pragma once

#include "TitleChoices.h"
#include "TitleRecords.h"

namespace praxo::remessa::industrialbrasil2 {

const RecordLayout& Header();
const RecordLayout& DetalheV2();
const RecordLayout& DetalheV3();
// Record "4" with the empty slots blank (V2) or zero (V3); numbered by the counter.
const RecordLayout& NotaFiscalV2();
const RecordLayout& NotaFiscalV3();

// Record "5" follows a printed guarantor, unless the portfolio is "4".
bool Registro5(const Row& row);

// Header, each title's detail, record "5" and record "4" as they apply, trailer; lines
// numbered by the writer's own counter.
void Escreve(WriterRun& run, const RecordLayout& detalhe, const RecordLayout& notaFiscal);

} // namespace praxo::remessa::industrialbrasil2

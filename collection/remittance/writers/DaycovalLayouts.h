// Banco Daycoval's CNAB 400 records (bank 707): one header, trailer and invoice record "4"
// for every version, and the detail of the first version with the fields the 10/2018 and V2
// versions change laid over it. Later versions build on these tables the same way.
#pragma once

#include "TitleRecords.h"

namespace praxo::remessa::daycoval {

const RecordLayout& Header();
// Detail "1" of the first version; the 10/2018 detail and V2's over it.
const RecordLayout& Detalhe();
const RecordLayout& Detalhe102018();
const RecordLayout& DetalheV2();
// Record "4", the title's invoice, written after the detail when NOTA_SAIDA is not null.
const RecordLayout& NotaFiscal();
const RecordLayout& Trailer();

// Header, detail and invoice record of each title, trailer; lines numbered by the counter.
void Escreve(WriterRun& run, const RecordLayout& detalhe);

// The instruction code zero-filled to two, the one form in which the versions compare it.
QString InstrucaoCobranca(const Row& row);

} // namespace praxo::remessa::daycoval

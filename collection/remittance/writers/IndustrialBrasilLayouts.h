// Banco Industrial do Brasil's CNAB 400 records (bank 604): header, detail, the drawer's
// address record "5" for titles whose account prints a guarantor, and trailer; lines
// numbered by the writer's own counter. Its later versions and other writers reuse them.
#pragma once

#include "TitleRecords.h"

namespace praxo::remessa::industrialbrasil {

const RecordLayout& Header();
const RecordLayout& Detalhe();
const RecordLayout& Registro5();
const RecordLayout& Trailer();

// Header, then each title's detail and, when the account prints a guarantor, record 5.
void Escreve(WriterRun& run, const RecordLayout& detalhe);

} // namespace praxo::remessa::industrialbrasil

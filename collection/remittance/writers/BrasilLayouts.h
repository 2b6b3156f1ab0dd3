// Banco do Brasil's 400-character records that its writers share: the header "0", the
// detail "7" with seven-digit agreements, the fine record "5" and the trailer "9" numbered by
// the writer's counter. The CBR641 writers take them whole or change a few fields by overlay.
#pragma once

#include "collection/remittance/WriterFrame.h"

namespace praxo::remessa::brasil {

const RecordLayout& Header();
const RecordLayout& Detalhe7();
const RecordLayout& Multa();
const RecordLayout& Trailer();

// The CBR641 detail "7": the CBR643 one without the portfolio prefix, "0000 " at 143-147,
// the payer's street in 40 and district in 12, and the protest days of any accepted number.
const RecordLayout& Detalhe7Cbr641();

// Refuses, with the bank's message, an agreement (CODIGO_EMPRESA_BANCO of the first row, as
// read) that is not seven characters long.
void ExigeConvenioDeSeteDigitos(WriterRun& run);

// The protest days that a registration ("01") with the portfolio's first instruction "06"
// may carry: 0, 3, 4, 5, 6 to 30, 35, 40 and 45.
bool DiasProtestoAceitos(qint64 dias);
// True when the current row is such a registration with days outside that list.
bool DiasProtestoRecusados(const Row& row);
// Refuses the current row's protest days with the bank's four-line message.
[[noreturn]] void RecusaDiasProtesto(WriterRun& run);

} // namespace praxo::remessa::brasil

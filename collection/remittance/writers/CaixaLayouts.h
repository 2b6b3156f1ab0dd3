// Caixa Econômica Federal's 400-character collection records (bank 104): the header on the
// shared CNAB 400 header, the detail "1", the message record "2" with the boleto message in
// six fields of 40, and the blank trailer; CaixaV2's seven-digit company code by overlay.
#pragma once

#include "collection/remittance/WriterFrame.h"

namespace praxo::remessa::caixa {

const RecordLayout& Header();
const RecordLayout& Detail();
const RecordLayout& Message();
const RecordLayout& HeaderV2();
const RecordLayout& DetailV2();
const RecordLayout& MessageV2();

// The bank row whose boleto message template the Caixa writers read: Caixa's own.
inline constexpr int kBancoModelo = 104;

// The Caixa body: header, per row its detail and, when the bank prints the boleto, its
// message record; the trailer; lines numbered by the writer's counter.
void Escreve(WriterRun& run, const RecordLayout& header, const RecordLayout& detail, const RecordLayout& message);

} // namespace praxo::remessa::caixa

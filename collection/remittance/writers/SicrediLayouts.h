// Sicredi's 400-character collection records (bank 748, file version "2.00"): header on the
// shared CNAB 400 header, the detail "1" in its two forms (the company prints the boleto, or
// the bank does), the message record "2" with four lines of 80, the drawer record "6", the
// discount record "7" and the trailer "9". Sicredi v1's fields by overlay.
#pragma once

#include "collection/remittance/WriterFrame.h"

namespace praxo::remessa::sicredi {

struct Tabelas {
    const RecordLayout* header;
    const RecordLayout* detailCompany;  // IMPRIME_BOLETO 1
    const RecordLayout* detailBank;     // any other value
    const RecordLayout* message;
    const RecordLayout* drawer;
    const RecordLayout* discount;
    const RecordLayout* trailer;
};

const Tabelas& Sicredi();
const Tabelas& SicrediV1();
std::vector<const RecordLayout*> Todas(const Tabelas& t);

inline constexpr int kBanco = 748;

// The body: header; per row the detail, the message record when `comMensagem` holds, the
// drawer and discount records when they apply; the trailer; lines numbered by the counter.
// `linhas` lays the message out in four lines of 80.
void Escreve(WriterRun& run, const Tabelas& t, bool (*comMensagem)(const Row&),
             QStringList (*linhas)(const QString& mensagem));

} // namespace praxo::remessa::sicredi

// The CNAB 240 payment returns of six exports read by one reader over a description of each
// bank: which segments it takes, how it knows a J-52 complement, how it draws the item's key
// from the reference, which code table it reads, how the return kind is set and how the
// process button ends.
#pragma once

#include "Cnab240ReturnRecords.h"
#include "ReturnCodes.h"
#include "ReturnKeys.h"
#include "ReturnLookups.h"

namespace praxo::pagamento {

class ReturnRun;

namespace cnab240 {

enum class Cabecalho : std::uint8_t {
    NoLaco,      // the loop meets the file header and passes it over
    Ignorado,    // the first line is read and passed over unexamined
    Santander,   // first line: "1" at 143 is a remittance file, refused
    Hsbc,        // first line: the digit at 181 is the return kind
};

enum class RegraJ52 : std::uint8_t {
    Nenhuma,     // every J is a payment
    Movimento,   // J with 15 blank and "52" at 18-19
    Complemento, // J with "52" at 18-19, whatever 15 holds
};

// The codes decide the situation by the rule of ReturnCodes.h (the first code decides), from
// the bank's own code table. A paying line needs the date the bank paid; the banks differ in
// what a paying line without it is.
enum class RegraDataPaga : std::uint8_t {
    Conferir,    // a line to look at: it says so, and the clerk is warned
    DataPedida,  // the date the company asked for, which is all the bank's answer carries
};

enum class RegraTipo : std::uint8_t {
    Pagamentos,   // kind 0 and "Confirmação de Pagamentos" before the loop; always enabled
    PorCodigos,   // Itaú: every record sets the kind from its codes
    Codigo00,     // Santander: only a record with "00" sets kind 0
    Hsbc,         // from the header; disabled for a clean consistency file
};

struct Banco {
    const char* processador;
    TextoBusca texto;
    Cabecalho cabecalho;
    RegraJ52 j52;
    RegraChave chave;
    bool letraDoTipo;       // "T…" a transfer item, "D…" a payment item
    bool transferenciaPorLote;  // batches of service "50" are transfers (HSBC)
    const ReturnCodeTable& (*codigos)();
    RegraDataPaga dataPaga;
    RegraTipo tipo;
    int bancoBarras;        // segment O's branch and account come from this bank's barcode
    const Segmentos& (*segmentos)();
};

void Processar(const Banco& banco, ReturnRun& run);

} // namespace cnab240
} // namespace praxo::pagamento

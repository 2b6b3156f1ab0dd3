// The CNAB 240 payment-return records each processor reads: the positions every line is
// recognised by, and for each bank the detail segments it takes. The generic tables are the
// FEBRABAN segments; a bank's table is the generic one with the fields it moves.
// Field names are the same in every table, so one reader serves every bank:
// banco, agencia, digitoAgencia, conta, digitoConta, nome, referencia, vencimento,
// pagamento, valorDocumento, valorPagamento (or valorInteiro and valorDecimais),
// agenciaBarras and contaBarras (segment O), ir1 to ir5.
#pragma once

#include "records/RecordLayout.h"

namespace praxo::pagamento::cnab240 {

// Recognition: bancoArquivo 1-3, tipoRegistro 8, servicoLote 10-11, formaLote 12-13,
// segmento 14, movimento 15, complemento 18-19 (the J-52's "52"), codigoTributo 18-19
// (segment N's tax).
const records::RecordLayout& Reconhecimento();

struct Segmentos {
    const records::RecordLayout* a = nullptr;
    const records::RecordLayout* i = nullptr;  // Santander's segment of payment form 35
    const records::RecordLayout* j = nullptr;
    const records::RecordLayout* n = nullptr;
    const records::RecordLayout* o = nullptr;
    // Segment N by the tax code at 18-19, for a bank whose tax variants differ (null for a
    // code without a layout; `n` then serves for the codes every tax carries); else `n`.
    const records::RecordLayout* (*tributo)(const QString& codigo) = nullptr;
};

const Segmentos& Generico();    // generic, Banco do Brasil, Bradesco CNAB 240 and Real
const Segmentos& Itau();
const Segmentos& Santander();
const Segmentos& Hsbc();        // A and J; amounts in integer part and hundredths

} // namespace praxo::pagamento::cnab240

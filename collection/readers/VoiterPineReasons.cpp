// Reason texts of the Voiter return (pairs at 378, on a rejected entry only) and of the Pine
// return (pairs at 302, on every occurrence; the bank names its occurrences there).
#include "ReaderTables.h"

namespace praxo::readers {

// Voiter's reader stores the address of this table in its description, so the function must hand
// out an object that outlives the call. Its reason field is 8 columns wide (378 to 385), room for
// four two-character codes.
const ReasonTable& VoiterReasonTable() {
    // A function-local static is built once, on the first call, and stays at one address until the
    // program ends. Each row is tied to occurrence 3: "55" means an irregular CEP there and has no
    // text here for a liquidation such as 6. Codes skip from 67 to 71, so a row's position says
    // nothing about its code.
    static const ReasonTable table = {
        {{3}, "55", "CEP irregular"},
        {{3}, "56", "CPF/CNPJ do sacado inválido"},
        {{3}, "57", "Sacador/avalista inválido"},
        {{3}, "58", "Código ocorrência inválido"},
        {{3}, "59", "Nosso número inválido"},
        {{3}, "60", "Carteira inválida"},
        {{3}, "61", "Data de vencimento inválida"},
        {{3}, "62", "Valor do título invalido"},
        {{3}, "63", "Data emissão invalida"},
        {{3}, "64", "Prazo protesto invalido"},
        {{3}, "65", "Entrada título já cadastrado"},
        {{3}, "66", "Movimento de título não cadastrado"},
        {{3}, "67", "Valor de abatimento invalido"},
        {{3}, "71", "Instrução inválida"},
    };
    return table;
}

// Pine's 50 columns at 302 leave room for 25 codes. As with Voiter, the reader keeps only a
// pointer, which is why a reference to a lasting table is returned and not a copy.
const ReasonTable& PineReasonTable() {
    // The empty braces leave the occurrence unrestricted, so one row per code is enough. Codes are
    // text and keep their leading zero, "06" and not "6". Numbers such as 32 and 35 to 48 have no
    // row.
    static const ReasonTable table = {
        {{}, "02", "ENTRADA CONFIRMADA"},
        {{}, "03", "TRANSAÇÃO REJEITADA"},
        {{}, "04", "TRANSF. DE CARTEIRA (ENTRADA)"},
        {{}, "05", "TRANSF. DE CARTEIRA (BAIXA)"},
        {{}, "06", "LIQUIDAÇÃO NORMAL"},
        {{}, "07", "LIQUIDAÇÃO POR CONTA"},
        {{}, "08", "LIQUIDAÇÃO POR SALDO"},
        {{}, "09", "BAIXA AUTOMÁTICA"},
        {{}, "10", "BAIXA POR INSTRUÇÃO"},
        {{}, "11", "EM SER"},
        {{}, "12", "ABATIMENTO CONCEDIDO"},
        {{}, "13", "ABATIMENTO CANCELADO"},
        {{}, "14", "VENCIMENTO ALTERADO"},
        {{}, "15", "LIQUIDAÇÃO EM CARTÓRIO"},
        {{}, "16", "LIQUIDAÇÃO POR COMPENSAÇÃO"},
        {{}, "17", "OUTRAS LIQUIDAÇÕES"},
        {{}, "18", "JUROS DISPENSADOS"},
        {{}, "19", "TARIFAS BANCÁRIAS"},
        {{}, "20", "OUTRAS BAIXAS"},
        {{}, "21", "BAIXA POR PROTESTO"},
        {{}, "22", "ENTRADA POR TRANSFERÊNCIA"},
        {{}, "23", "CAMPO ESPECIAL ALTERADO"},
        {{}, "24", "CONFIRM. RECEBE INSTR NÃO PROTESTAR"},
        {{}, "25", "ENVIADO PARA CARTÓRIO"},
        {{}, "26", "PROTESTO SUSTADO"},
        {{}, "27", "PROTESTO NÃO SUSTADO"},
        {{}, "28", "PROTESTO DEVOLVIDO PARA CARTÓRIO"},
        {{}, "29", "DÉBITO DE CUSTOS CARTORIAIS"},
        {{}, "30", "BAIXA POR TRANSFERÊNCIA"},
        {{}, "31", "ENTRADA DE SUSTAÇÃO DE PROTESTO"},
        {{}, "33", "ENTRADA DE PEDIDO DE PROTESTO"},
        {{}, "34", "EMISSÃO DE CARTA DE PROTESTO"},
        {{}, "49", "PEDIDO DE BAIXA ACEITADO"},
        {{}, "50", "PEDIDO DE BAIXA REJEITADO"},
        {{}, "51", "PEDIDO DE ALTERAÇÃO REJEITADO"},
        {{}, "52", "PEDIDO DE ALTERAÇÃO ACATADO"},
        {{}, "86", "PAGAMENTO"},
        {{}, "87", "COBRANÇA PARCIAL"},
        {{}, "88", "PAGAMENTO APÓS A BAIXA"},
        {{}, "98", "AMORTIZAÇÕES"},
        {{}, "99", "OUTROS"},
    };
    return table;
}

} // namespace praxo::readers

// Reason texts of the Factoring NA return (pairs at 319): instruction rejected (39) and entry
// rejected (03); no other occurrence has texts.
#include "ReaderTables.h"

namespace praxo::readers {

// The Factoring NA reader takes the address of this table and pairs it with its pairs style, so
// codes are two-character text that keeps the leading zero. A row holds the occurrences it applies
// to, the code and the text. The code alone does not pick a row: "12" stands twice, once for
// occurrence 39 and once for 3, with different wording. When adding a row, keep its occurrences
// apart from those of other rows with the same code.
const ReasonTable& FactoringNaReasonTable() {
    // Built on the first call and kept until the program ends. The reader description stores a
    // pointer to it, which would dangle if the table were an ordinary local.
    static const ReasonTable table = {
        {{39, 3}, "01", "CEP Inválido"},
        {{39, 3}, "02", "Estado Inválido"},
        {{39, 3}, "03", "Título já Baixado"},
        {{39, 3}, "04", "Título já Liquidado"},
        {{39, 3}, "05", "CPF ou CNPJ Inválido"},
        {{39},    "06", "Nosso Número Inválido"},
        {{39, 3}, "07", "Nosso Número Duplicado"},
        {{39, 3}, "08", "Valor de Abatimento Inválido"},
        {{39, 3}, "09", "Título em Cartório"},
        {{39, 3}, "10", "Registro Duplicado"},
        {{39, 3}, "11", "Título já Cadastrado"},
        {{39},    "12", "Código da Instrução/Ocorrência Inválido"},
        {{3},     "12", "Código de Ocorrência Inválido"},
        {{39, 3}, "13", "Valor Inválido"},
        {{39, 3}, "14", "Data de Vencimento Inválida"},
        {{39, 3}, "15", "Data de Emissão Inválida"},
        {{39, 3}, "16", "Dados do Sacado Inválidos"},
        {{39, 3}, "17", "Dados do Desconto Inválidos"},
        {{39, 3}, "18", "Prazo de Protesto Inválido"},
        {{39, 3}, "19", "Protesto Emitido"},
        {{39, 3}, "20", "Protesto não Permitido"},
        {{39, 3}, "21", "Dados do Sacador Avalista Inválidos"},
        {{39, 3}, "22", "Número Inválido"},
        {{39, 3}, "23", "Título não Cadastrado"},
        {{39, 3}, "24", "Banco Inválido"},
        {{39, 3}, "25", "Abatimento + Desconto Maior que o Valor do Título"},
        {{3},     "26", "Título não Aceito para a Operação"},
        {{39},    "27", "Instrução não Permitida para a Conta"},
        {{3},     "28", "Sacado Proibido de Operar"},
        {{39},    "30", "Título já Vencido"},
        {{39},    "31", "Prazo de Prorrogação Inválido"},
        {{3},     "32", "DANFE Inválido"},
        {{3},     "33", "Homologação de Pré-Impresso não Realizada"},
        {{39},    "34", "Instrução não Autorizada pela Agência Bancária"},
    };
    return table;
}

} // namespace praxo::readers

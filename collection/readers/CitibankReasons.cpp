// Reason texts of the Citibank return (ten pairs at 302), by occurrence: the kind of
// liquidation (06, 17), of write-off (10), the notary's office (15), and the rejection
// reasons on every other occurrence. The blanks inside some texts are kept as documented.
#include "ReaderTables.h"

namespace praxo::readers {

const ReasonTable& CitibankReasonTable() {
    static const ReasonTable table = {
        // Occurrences with a table of their own take nothing from the general one.
        {{6, 10, 15, 17}, "*", ""},
        // 06 Liquidação, 17 Liquidação após baixa
        {{6, 17}, "01", "Por saldo"},
        {{6, 17}, "02", "Por conta"},
        {{6, 17}, "03", "No próprio Banco"},
        {{6, 17}, "04", "Compensação Eletrônica (CEL)"},
        {{6}, "05", "Compensação Convencional"},
        {{6}, "07", "Após feriado local"},
        // 10 Baixa
        {{10}, "09", "Comandada pelo Banco"},
        {{10}, "10", "Comandada Cliente/CNAB"},
        {{10}, "11", "Comandada Cliente On-line"},
        {{10}, "12", "Decurso de Prazo Cliente"},
        {{10}, "13", "Decurso de Prazo Banco"},
        {{10}, "14", "Protestado"},
        // 15 Liquidação em cartório
        {{15}, "08", "Em cartório"},
        // Every other occurrence
        {{}, "09", "Nosso Número duplicado"},
        {{}, "11", "Forma de cadastro do título inválida"},
        {{}, "15", "Caracter stica da cobrança incompleta"},
        {{}, "16", "Id. registro de dados diferente de 1 (pos.1)"},
        {{}, "18", "Vencimento fora do prazo de operação"},
        {{}, "19", "Rejeitado por processo de crédito"},
        {{}, "22", "Número bancário inválido (pos.63)"},
        {{}, "23", "Nosso Número já validado anteriormente"},
        {{}, "24", "Código de carteira inválido (pos. 108)"},
        {{}, "25", "Id. Ocorrência inválido (pos.109)"},
        {{}, "26", "Seu número inválido (pos. 111)"},
        {{}, "27", "Data de vencimento inválida (pos. 121)"},
        {{}, "28", "Valor do t tulo inválido (pos.127)"},
        {{}, "29", "Banco cobrador inválido (pos.140)"},
        {{}, "30", "Desconto a conceder não confere"},
        {{}, "31", "Tipo de emissão inválida (pos.148)"},
        {{}, "32", "Código de aceite diferente de N (pos. 150)"},
        {{}, "33", "Data de emissão inválida (pos.151)"},
        {{}, "34", "Cod. Instrução inválido (pos.157)"},
        {{}, "38", "Prazo para protesto inválido (t tulo à vencer)"},
        {{}, "39", "Pedido de protesto não permitido para o t tulo"},
        {{}, "41", "Tipo ou n.º inscrição sacado inválida (pos.219)"},
        {{}, "43", "Falta nome do sacado (pos.235)"},
        {{}, "44", "Falta endereço do sacado (pos.275)"},
        {{}, "46", "Cep inválido ou praça não coberta (pos.330)"},
        {{}, "47", "Falta Cidade do sacado (pos.335)"},
        {{}, "48", "Falta Sigla da UF do sacado ( os.350)"},
        {{}, "49", "Sigla UF incompatível com o CEP"},
        {{}, "50", "Número de seq. de dados inválida (pos.395)"},
        {{}, "52", "Id.de trailler diferente de 9"},
    };
    return table;
}

} // namespace praxo::readers

// Reason texts of the CNAB 240 collection return: the FEBRABAN rejection codes that segment T
// carries at 214-223 (five codes of two characters) when an entry or an instruction is
// refused (movement codes 03, 26 and 30) or confirmed with remarks (02). The texts are our
// reading of the standard's code list, so each goes out after its code ("08 - Nosso número
// inválido") and the clerk can look the code up in the bank's own manual. A refusal whose code
// the list does not hold still shows its code: the bank refused the entry for a reason.
#include "ReaderTablesCnab240Regional.h"

namespace praxo::readers {

namespace {

const std::vector<int> kRecusas{3, 26, 30};
const std::vector<int> kComMotivo{2, 3, 26, 30};

} // namespace

const ReasonTable& Cnab240ReasonTable() {
    static const ReasonTable table = ReasonTable::OwnReadings(kComMotivo, {
        {"01", "Código do banco inválido"},
        {"02", "Código do registro detalhe inválido"},
        {"03", "Código do segmento inválido"},
        {"04", "Código de movimento não permitido para a carteira"},
        {"05", "Código de movimento inválido"},
        {"06", "Tipo/número de inscrição do beneficiário inválidos"},
        {"07", "Agência/conta/DV inválido"},
        {"08", "Nosso número inválido"},
        {"09", "Nosso número duplicado"},
        {"10", "Carteira inválida"},
        {"11", "Forma de cadastramento do título inválida"},
        {"12", "Tipo de documento inválido"},
        {"13", "Identificação da emissão do boleto inválida"},
        {"14", "Identificação da distribuição do boleto inválida"},
        {"15", "Características da cobrança incompatíveis"},
        {"16", "Data de vencimento inválida"},
        {"17", "Data de vencimento anterior à data de emissão"},
        {"18", "Vencimento fora do prazo de operação"},
        {"19", "Título a cargo de banco correspondente com vencimento inferior ao prazo"},
        {"20", "Valor do título inválido"},
        {"21", "Espécie do título inválida"},
        {"22", "Espécie do título não permitida para a carteira"},
        {"23", "Aceite inválido"},
        {"24", "Data da emissão inválida"},
        {"25", "Data da emissão posterior à data de entrada"},
        {"26", "Código de juros de mora inválido"},
        {"27", "Valor/taxa de juros de mora inválido"},
        {"28", "Código do desconto inválido"},
        {"29", "Valor do desconto maior ou igual ao valor do título"},
        {"30", "Desconto a conceder não confere"},
        {"31", "Concessão de desconto: já existe desconto anterior"},
        {"32", "Valor do IOF inválido"},
        {"33", "Valor do abatimento inválido"},
        {"34", "Valor do abatimento maior ou igual ao valor do título"},
        {"35", "Valor a conceder não confere"},
        {"36", "Concessão de abatimento: já existe abatimento anterior"},
        {"37", "Código para protesto inválido"},
        {"38", "Prazo para protesto inválido"},
        {"39", "Pedido de protesto não permitido para o título"},
        {"40", "Título com ordem de protesto emitida"},
        {"41", "Pedido de cancelamento/sustação para título sem instrução de protesto"},
        {"42", "Código para baixa/devolução inválido"},
        {"43", "Prazo para baixa/devolução inválido"},
        {"44", "Código da moeda inválido"},
        {"45", "Nome do pagador não informado"},
        {"46", "Tipo/número de inscrição do pagador inválidos"},
        {"47", "Endereço do pagador não informado"},
        {"48", "CEP inválido"},
        {"49", "CEP sem praça de cobrança"},
        {"50", "CEP referente a um banco correspondente"},
        {"51", "CEP incompatível com a unidade da federação"},
        {"52", "Unidade da federação inválida"},
        {"53", "Tipo/número de inscrição do sacador/avalista inválidos"},
        {"54", "Sacador/avalista não informado"},
        {"55", "Nosso número no banco correspondente não informado"},
        {"56", "Código do banco correspondente não informado"},
        {"57", "Código da multa inválido"},
        {"58", "Data da multa inválida"},
        {"59", "Valor/percentual da multa inválido"},
        {"60", "Movimento para título não cadastrado"},
        {"61", "Alteração da agência cobradora/DV inválida"},
        {"62", "Tipo de impressão inválido"},
        {"63", "Entrada para título já cadastrado"},
        {"64", "Número da linha inválido"},
        {"77", "Transferência para desconto não permitida para a carteira do título"},
        {"79", "Data de juros de mora inválida"},
        {"80", "Data do desconto inválida"},
        {"86", "Seu número inválido"},
    }, "00", kRecusas, kRefusalWithoutText);
    return table;
}

} // namespace praxo::readers

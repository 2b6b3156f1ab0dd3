// Reason texts of the Santander CNAB 400 return: a rejected entry (occurrence 03) carries up
// to three error codes of three digits at 137-145. The texts are our reading of the bank's
// error list, so each goes out after its code ("013 - Valor do título não numérico") and the
// clerk can look the code up in the bank's manual; a code the list does not hold still shows
// its code. "000" fills the unused codes.
#include "ReaderTablesCnab240Regional.h"

namespace praxo::readers {

namespace {
const std::vector<int> kRecusa{3};
} // namespace

const ReasonTable& SantanderReasonTable() {
    static const ReasonTable table = ReasonTable::OwnReadings(kRecusa, {
        {"001", "Nosso número não numérico"},
        {"002", "Valor do abatimento não numérico"},
        {"003", "Data de vencimento não numérica"},
        {"004", "Conta cobrança não numérica"},
        {"005", "Código da carteira não numérico"},
        {"006", "Código da carteira inválido"},
        {"007", "Espécie do documento inválida"},
        {"008", "Unidade de valor não numérica"},
        {"009", "Unidade de valor inválida"},
        {"010", "Código da primeira instrução não numérico"},
        {"011", "Código da segunda instrução não numérico"},
        {"013", "Valor do título não numérico"},
        {"014", "Valor de mora não numérico"},
        {"015", "Data de emissão não numérica"},
        {"016", "Data de vencimento inválida"},
        {"017", "Código da agência cobradora não numérico"},
        {"019", "CEP não numérico"},
        {"020", "Tipo de inscrição não numérico"},
        {"021", "CNPJ ou CPF não numérico"},
        {"022", "Código de ocorrência inválido"},
        {"025", "Valor do desconto não numérico"},
        {"026", "Código do banco cobrador inválido"},
        {"029", "Valor de mora inválido"},
        {"041", "Agência cobradora não encontrada"},
        {"042", "Conta cobrança inválida"},
        {"051", "Título não encontrado"},
        {"052", "Ocorrência não acatada: título liquidado"},
        {"053", "Ocorrência não acatada: título baixado"},
        {"054", "Título com ordem de protesto já emitida"},
        {"055", "Ocorrência não acatada: título já protestado"},
        {"057", "CEP do pagador incorreto"},
        {"058", "CNPJ/CPF incorreto"},
        {"063", "CEP não encontrado na tabela de praças"},
        {"073", "Abatimento maior ou igual ao valor do título"},
        {"074", "Desconto maior ou igual ao valor do título"},
        {"092", "Nosso número já cadastrado"},
        {"093", "Valor do título não informado"},
        {"098", "Data de emissão inválida"},
        {"099", "Registro duplicado no movimento diário"},
        {"100", "Data de emissão maior que a data de vencimento"},
        {"101", "Nome do pagador não informado"},
        {"102", "Endereço do pagador não informado"},
        {"103", "Município do pagador não informado"},
        {"104", "Unidade da federação não informada"},
        {"106", "CNPJ/CPF não informado"},
        {"107", "Unidade da federação incorreta"},
        {"108", "Dígito do CNPJ/CPF incorreto"},
    }, "000", kRecusa, kRefusalWithoutText);
    return table;
}

} // namespace praxo::readers

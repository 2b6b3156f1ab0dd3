// Reason texts of BIC (one code per line), Banco do Nordeste (one text per flag of its
// 77-flag field, 01 to 77) and Trend Bank (four-character codes, described on occurrences 03,
// 27 and 32 only).
// Entries marked kOwnReading are our own reading of the code.
#include "ReaderTablesCnab240Regional.h"

namespace praxo::readers {

// Supplies the reason texts of three CNAB 400 readers, with one function and one table for each.
// The BIC and Banco do Nordeste entries name no occurrence, while the Trend Bank entries share one
// list of three. A reader description takes a table's address together with a reason style and a
// field that yields the codes, so the code strings here must have the matching form: two
// characters for BIC, the number of a flag for Banco do Nordeste, four characters for Trend Bank.
// Each table is built on the first call of its function and is constant afterwards.
const ReasonTable& BicReasonTable() {
    // The braces at the front of an entry are its occurrence list, empty throughout this table.
    // The BIC reader takes the code as text from columns 135 and 136, hence the leading zero in
    // "08". A line with 15 in those columns is a duplicate title, "Título duplicado"; this 15 is a
    // reason and has nothing to do with the 15 in that reader's settlement list, which is an
    // occurrence.
    static const ReasonTable table{
        {{}, "08", "Vencimento não validado"},
        {{}, "12", "Ocorrência não cadastrada"},
        {{}, "13", "CEP, Endereço ou praça inválido ou não atendido"},
        {{}, "14", "Agência cobradora não permitida"},
        {{}, "15", "Título duplicado"},
        {{}, "16", "Sacado com nome, CNPJ/CPF inválidos"},
        {{}, "17", "Erro dígito nosso número"},
        {{}, "18", "Título vencido"},
        {{}, "19", "CEP não cobrado Banco Correspondente"},
        {{}, "99", "Título rejeitado pelo banco"},
    };
    // The reader description stores the address of this object and carries it on after the call
    // has ended. Static storage keeps that pointer valid; with a table local to the call it would
    // dangle.
    return table;
}

// Holds a text for each position of the flag field, numbered from 01 to 77 without gaps. The
// reader's field starts at column 280, so position 1 is column 280 and position 77 is column 356.
// Unlike BIC's codes, these are not written in the line as numbers: the number comes from the
// place of the flag.
const ReasonTable& BancoNordesteReasonTable() {
    // Because the code stands for a position, dropping or renumbering an entry would leave a flag
    // with no text or with the wrong one. Columns 296 to 301, which the reader also takes as the
    // credit date, are positions 17 to 22 (296 - 280 + 1 = 17), so the texts "17" to "22" belong
    // to columns shared with the date. Texts may repeat, as "Estado inválido" does under 33 and
    // 54, so only the code identifies an entry.
    static const ReasonTable table{
        {{}, "01", "Falta valor do IOC"},
        {{}, "02", "Não permite desconto/abatimento", kOwnReading},
        {{}, "03", "Código do serviço inválido", kOwnReading},
        {{}, "04", "Novo vencimento igual/menor que o da entrada", kOwnReading},
        {{}, "05", "Novo vencimento igual ao do título", kOwnReading},
        {{}, "06", "Espécie de documento inválida", kOwnReading},
        {{}, "07", "Espécie de documento inexistente", kOwnReading},
        {{}, "08", "Tipo de operação inválida", kOwnReading},
        {{}, "09", "Tipo de operação inexistente", kOwnReading},
        {{}, "10", "Contrato proibido para esta carteira", kOwnReading},
        {{}, "11", "Falta número do contrato", kOwnReading},
        {{}, "12", "Proibido informar tipo de conta", kOwnReading},
        {{}, "13", "Tipo de conta do contrato inexistente", kOwnReading},
        {{}, "14", "Dígito de contrato não confere", kOwnReading},
        {{}, "15", "Contrato inexistente", kOwnReading},
        {{}, "16", "Data de emissão inválida", kOwnReading},
        {{}, "17", "Falta valor do título", kOwnReading},
        {{}, "18", "Vencimento inválido", kOwnReading},
        {{}, "19", "Data de vencimento anterior à de emissão", kOwnReading},
        {{}, "20", "Falta vencimento do desconto", kOwnReading},
        {{}, "21", "Data de desconto inválida", kOwnReading},
        {{}, "22", "Data de desconto posterior ao vencimento", kOwnReading},
        {{}, "23", "Falta valor do desconto", kOwnReading},
        {{}, "24", "Valor do desconto maior que o do título", kOwnReading},
        {{}, "25", "Banco / Agência cobrador inexistente"},
        {{}, "26", "Agência cobradora não cadastrada", kOwnReading},
        {{}, "27", "Agência cobradora inexistente", kOwnReading},
        {{}, "28", "Falta CEP e agência cobradora", kOwnReading},
        {{}, "29", "Falta nome do sacado", kOwnReading},
        {{}, "30", "Falta endereço do sacado", kOwnReading},
        {{}, "31", "Falta cidade"},
        {{}, "32", "Falta estado"},
        {{}, "33", "Estado inválido"},
        {{}, "34", "Falta CPF/CGC do sacado", kOwnReading},
        {{}, "35", "Falta numeração - bloquete emitido", kOwnReading},
        {{}, "36", "Título pré-numerado já existente", kOwnReading},
        {{}, "37", "Dígito do título não confere", kOwnReading},
        {{}, "38", "Proibido Protestar"},
        {{}, "39", "Proibido título pré-numerado p/ correspondente", kOwnReading},
        {{}, "40", "Dígito do CPF/CGC do sacado não confere", kOwnReading},
        {{}, "41", "Data de vencimento do desconto inválida", kOwnReading},
        {{}, "42", "Valor do desconto inválido", kOwnReading},
        {{}, "43", "Título liquidado"},
        {{}, "44", "Título não encontrado", kOwnReading},
        {{}, "45", "Título já baixado", kOwnReading},
        {{}, "46", "Título já protestado", kOwnReading},
        {{}, "47", "Título em cartório", kOwnReading},
        {{}, "48", "Instrução de protesto inválida", kOwnReading},
        {{}, "49", "Prazo de protesto inválido", kOwnReading},
        {{}, "50", "Instrução não permitida para o título", kOwnReading},
        {{}, "51", "Título inexistente ou liquidado"},
        {{}, "52", "Valor do abatimento inválido", kOwnReading},
        {{}, "53", "Abatimento maior que o valor do título", kOwnReading},
        {{}, "54", "Estado inválido"},
        {{}, "55", "Fata tipo de pessoa p/ alteração de CGC/CPF"},
        {{}, "56", "CGC/CPF inválido p/ alteração", kOwnReading},
        {{}, "57", "Falta nome do sacador/avalista", kOwnReading},
        {{}, "58", "Falta endereço do sacador/avalista", kOwnReading},
        {{}, "59", "Falta CPF/CGC do sacador/avalista", kOwnReading},
        {{}, "60", "CEP do sacado inválido", kOwnReading},
        {{}, "61", "CEP do sacador/avalista inválido", kOwnReading},
        {{}, "62", "Valor de juros inválido", kOwnReading},
        {{}, "63", "Data de juros inválida", kOwnReading},
        {{}, "64", "Valor de multa inválido", kOwnReading},
        {{}, "65", "Data de multa inválida", kOwnReading},
        {{}, "66", "Moeda inválida", kOwnReading},
        {{}, "67", "Carteira inválida", kOwnReading},
        {{}, "68", "Código de ocorrência inválido", kOwnReading},
        {{}, "69", "Agência/conta do beneficiário inválida", kOwnReading},
        {{}, "70", "Beneficiário não cadastrado", kOwnReading},
        {{}, "71", "Número de dias para protesto inválido", kOwnReading},
        {{}, "72", "Alteração de vencimento não permitida", kOwnReading},
        {{}, "73", "Seu número já existente"},
        {{}, "74", "Nosso número inválido", kOwnReading},
        {{}, "75", "Nosso número já existente", kOwnReading},
        {{}, "76", "Data de devolução inválida", kOwnReading},
        {{}, "77", "Dias vencidos superior ao prazo de devolução"},
    };
    return table;
}

namespace {

// The occurrences on which Trend Bank's codes are described.
const std::vector<int> kTrendOccurrences{3, 27, 32};

} // namespace

// The entries are listed for occurrences 3, 27 and 32 and no others. The Trend Bank reader settles
// on 6, 15 and 17, which has no number in common with that list, so a settlement line has no text
// here, even when its reason field holds "0000".
const ReasonTable& TrendBankReasonTable() {
    // The list is a namespace-scope object constructed at program start, so the first call must
    // not come from a static initializer in another source file, which could run before the list
    // exists. Later calls bind this reference but no longer read the list, since the table is
    // already built.
    const std::vector<int>& o = kTrendOccurrences;
    // The reader takes the code as text from columns 302 to 305, so the zeros are part of it: "08"
    // would not equal "0008". Not every entry is a refusal, as "0000" is an approved instruction,
    // and "9001" to "9006" concern the file as a whole rather than one title. Different codes can
    // share a text, such as "0008" and "0108" or "0016" and "0106", and both entries of such a
    // pair are needed. A number added to the shared occurrence list would apply to the whole table
    // at once.
    static const ReasonTable table{
        {o, "0000", "Instrução Aprovada"},
        {o, "0002", "Código do Registro de Detalhe Inválido"},
        {o, "0003", "Código da Ocorrência Inválido", kOwnReading},
        {o, "0004", "Código de Ocorrência não permitida para a carteira", kOwnReading},
        {o, "0005", "Código de Ocorrência não numérico", kOwnReading},
        {o, "0007", "Agência/Conta/Dígito inválidos", kOwnReading},
        {o, "0008", "Nosso número inválido"},
        {o, "0009", "Nosso número duplicado", kOwnReading},
        {o, "0010", "Carteira inválida", kOwnReading},
        {o, "0016", "Data de vencimento inválida"},
        {o, "0021", "Espécie do título inválida"},
        {o, "0022", "Espécie não permitida para a carteira", kOwnReading},
        {o, "0024", "Data de emissão inválida", kOwnReading},
        {o, "0029", "Valor do desconto maior ou igual ao valor do título", kOwnReading},
        {o, "0031", "Concessão de desconto - já existe desconto anterior", kOwnReading},
        {o, "0033", "Valor do abatimento inválido", kOwnReading},
        {o, "0034", "Valor do abatimento maior ou igual ao valor do título", kOwnReading},
        {o, "0038", "Prazo para protesto inválido", kOwnReading},
        {o, "0039", "Pedido de protesto não permitido para o título", kOwnReading},
        {o, "0040", "Título com ordem de protesto emitida", kOwnReading},
        {o, "0041", "Pedido de cancelamento/sustação para título sem instrução de protesto", kOwnReading},
        {o, "0060", "Movimento para título não cadastrado"},
        {o, "0101", "Título já liquidado", kOwnReading},
        {o, "0102", "Título já baixado", kOwnReading},
        {o, "0103", "Número do título não inválido"},
        {o, "0104", "Valor do título inválido", kOwnReading},
        {o, "0105", "Data de vencimento anterior à data de emissão", kOwnReading},
        {o, "0106", "Data de vencimento inválida"},
        {o, "0107", "Espécie do título inválida"},
        {o, "0108", "Nosso número inválido"},
        {o, "0109", "Códido do registro de detalhe inválido"},
        {o, "0110", "Nome do sacado não informado", kOwnReading},
        {o, "0111", "CNPJ/CPF do sacado inválido", kOwnReading},
        {o, "0112", "Endereço do sacado não informado", kOwnReading},
        {o, "0113", "CEP do sacado inválido", kOwnReading},
        {o, "0114", "Cidade do sacado não informada", kOwnReading},
        {o, "0115", "Estado do sacado inválido", kOwnReading},
        {o, "0116", "Valor de juros de mora inválido", kOwnReading},
        {o, "0150", "Título recusado na operação"},
        {o, "9001", "Nome do arquivo inválido"},
        {o, "9002", "Arquivo já processado", kOwnReading},
        {o, "9003", "Header do arquivo inválido", kOwnReading},
        {o, "9004", "Trailer do arquivo inválido", kOwnReading},
        {o, "9005", "Quantidade de registros do arquivo não confere", kOwnReading},
        {o, "9006", "Valor total do arquivo não confere", kOwnReading},
        {o, "9007", "Código do cedente inválido", kOwnReading},
        {o, "9008", "Cedente não cadastrado", kOwnReading},
        {o, "9009", "Data de gravação do arquivo inválida", kOwnReading},
        {o, "9010", "Sequencial do arquivo inválido", kOwnReading},
        {o, "9011", "Arquivo sem títulos", kOwnReading},
        {o, "9012", "Layout do arquivo inválido", kOwnReading},
        {o, "9013", "Título já existente com o código informado"},
    };
    return table;
}

} // namespace praxo::readers

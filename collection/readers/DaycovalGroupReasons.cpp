// Reason texts of the ABC Brasil, correspondent-bank, Sofisa, Rendimento and Daycoval
// readers (four pairs at 378-385), by occurrence: 03 entry rejected, 15 write-off rejected,
// 16 instruction rejected. ABC Brasil's table is the group's base; Sofisa, Rendimento and
// Daycoval word some texts their own way or add codes. Documented texts keep their trailing
// blanks; entries marked kOwnReading are our own reading of the code.
#include "ReaderTablesItauDaycoval.h"

namespace praxo::readers {

namespace {

// Occurrence 15 is the same at every bank of the group.
const ReasonTable& baixaRejeitada() {
    // Entries are told apart by occurrence and code together, so the occurrence in front must not
    // be dropped: code "05" here, under 15, is a write-off asked for a title already written off
    // or paid, while "05" under 03 in the tables below is an invalid due date. "06" and "08"
    // differ between the two occurrences in the same way.
    static const ReasonTable table = {
        {{15}, "05", "Solicitação de baixa para título já baixado ou liquidado"},
        {{15}, "06", "Solicitação de baixa para título não registrado no sistema"},
        {{15}, "08", "Solicitação de baixa para título em float"},
    };
    // The ABC Brasil and Daycoval tables both start from this one, and Sofisa and Rendimento get
    // it through ABC Brasil, so a text changed here changes for all of them. The reference is to a
    // const table: each caller lays its entries over it into a table of its own, and the additions
    // of one never show up in another.
    return table;
}

} // namespace

// Serves the ABC Brasil and the correspondent-bank readers directly and is the starting point of
// the Sofisa and Rendimento tables. A code added or reworded here reaches those two as well,
// unless they restate it, as Rendimento does with 25, 36 and 60 under occurrence 03. Daycoval does
// not build on it and has to be changed separately.
const ReasonTable& AbcBrasilReasonTable() {
    // The entries below are all for occurrences 03 and 16, so none meets a base entry and the
    // write-off texts of 15 stay as they are. Codes are two-character text, not numbers: the
    // leading zero counts, and "AG" or "CH" has no numeric form. For example, occurrence 03 with
    // the pairs 03 and 14 gives the missing-collector postal code text and the duplicate-record
    // text. The own-reading mark belongs to one entry, not to a code: 14 carries it under 03 but
    // not under 16, though both have the same words.
    static const ReasonTable table = baixaRejeitada().Overlay({
        // 03 Entrada rejeitada
        {{3}, "03", "CEP inválido - Não temos cobrador - Cobrador não Localizado"},
        {{3}, "04", "Sigla do Estado inválida"},
        {{3}, "05", "Data de vencimento inválida", kOwnReading},
        {{3}, "06", "Código do banco inválido", kOwnReading},
        {{3}, "08", "Nome do sacado não informado"},
        {{3}, "10", "Logradouro não informado", kOwnReading},
        {{3}, "14", "Registro em duplicidade", kOwnReading},
        {{3}, "19", "Data de desconto maior que a data de vencimento", kOwnReading},
        {{3}, "20", "Valor de IOF não numérico", kOwnReading},
        {{3}, "22", "Valor de desconto + abatimento maior que o valor do título", kOwnReading},
        {{3}, "25", "CGC ou CPF do sacado inválido (aceito com restrições)"},
        {{3}, "26", "Espécie de documento inválida", kOwnReading},
        {{3}, "27", "Data de emissão do título inválida", kOwnReading},
        {{3}, "28", "Seu número não informado", kOwnReading},
        {{3}, "29", "CEP é igual a espaço ou zero, ou não numérico", kOwnReading},
        {{3}, "30", "Valor do título não numérico", kOwnReading},
        {{3}, "36", "Valor de permanência não numérico "},
        {{3}, "37", "Valor de permanência inconsistente, pois dentro de um mês, será maior que o valor do título", kOwnReading},
        {{3}, "38", "Valor de desconto não numérico", kOwnReading},
        {{3}, "39", "Valor de abatimento não numérico", kOwnReading},
        {{3}, "42", "Título já existente em nossos registros. Nosso número não aceito"},
        {{3}, "43", "Título enviado em duplicidade nesse movimento"},
        {{3}, "44", "Título zerado ou em branco, ou não numérico na remessa", kOwnReading},
        {{3}, "46", "Título enviado fora da faixa de Nosso Número, estipulada para o cliente."},
        {{3}, "53", "Prazo de vencimento do título excede ao da contratação", kOwnReading},
        {{3}, "54", "Banco informado não é nosso correspondente 140-142"},
        {{3}, "55", "Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas", kOwnReading},
        {{3}, "56", "Nosso número no correspondente não informado", kOwnReading},
        {{3}, "57", "Remessa contendo duas instruções incompatíveis - não protestar e dias de protesto", kOwnReading},
        {{3}, "58", "Entrada inválida para cobrança caucionada", kOwnReading},
        {{3}, "60", "CGC/CPF do sacado inválido - título recusado"},
        {{3}, "87", "Excede prazo máximo entre emissão e vencimento", kOwnReading},
        {{3}, "AG", "Movimento não permitido - Título à vista ou contra apresentação"},
        {{3}, "AK", "Título pertence a outro cliente", kOwnReading},
        {{3}, "AL", "Sacado impedido de entrar nesta cobrança", kOwnReading},
        {{3}, "AY", "Título deve estar em aberto e vencido para acatar protesto", kOwnReading},
        {{3}, "BC", "Análise gerencial-sacado inválido p/operação crédito"},
        {{3}, "BD", "Análise gerencial-sacado cotação vencida", kOwnReading},
        {{3}, "BE", "Análise gerencial-sacado com baixa liquidez", kOwnReading},
        {{3}, "BF", "Análise gerencial-sacado com restrição cadastral", kOwnReading},
        {{3}, "BG", "Análise gerencial-sacado com pendência financeira", kOwnReading},
        {{3}, "BH", "Análise gerencial-sacado com concentração excessiva", kOwnReading},
        {{3}, "CB", "Título possui protesto efetivado/a efetivar hoje", kOwnReading},
        {{3}, "CC", "Valor de IOF incompatível com a espécie do documento", kOwnReading},
        {{3}, "CD", "Efetivação de protesto sem agenda válida", kOwnReading},
        {{3}, "CE", "Título não aceito - pessoa física", kOwnReading},
        {{3}, "CF", "Excede prazo máximo da entrada ao vencimento", kOwnReading},
        {{3}, "CG", "Título não aceito - por análise gerencial", kOwnReading},
        {{3}, "CH", "Título em espera - em análise pelo banco"},
        // 16 Instrução rejeitada
        {{16}, "04", "Data de vencimento não numérica ou inválida"},
        {{16}, "14", "Registro em duplicidade"},
        {{16}, "20", "Campo livre não informado"},
        {{16}, "21", "Título não registrado no sistema"},
        {{16}, "22", "Título baixado ou liquidado"},
        {{16}, "27", "Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório"},
        {{16}, "28", "Título tem instrução de cartório ativa"},
        {{16}, "29", "Título não tem instrução de carteira ativa"},
        {{16}, "30", "Existe instrução de não protestar, ativa para o título"},
        {{16}, "37", "Título Descontado - Instrução não permitida para a carteira"},
        {{16}, "38", "Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"},
        {{16}, "39", "Título em cartório"},
        {{16}, "40", "Instrução recusada - Reprovado no Represamento para Análise"},
        {{16}, "99", "Ocorrência desconhecida na remessa"},
    });
    // Reader descriptions keep the address of this table in their reasons member and are copied
    // freely, so what is returned has to be the static object itself, which lives until the
    // program ends. A table returned by value would leave them nothing lasting to point at.
    return table;
}

// Both Sofisa versions use this table, since the second starts as a copy of the first one's
// description and leaves its reasons alone. They read the codes in the Pairs style, where ABC
// Brasil uses AdicionaMotivo, so sharing texts with ABC Brasil does not mean sharing the way they
// are put together.
const ReasonTable& SofisaReasonTable() {
    // The single entry differs from ABC Brasil's 42 only by the blank at its end, so trimming the
    // string would make the whole overlay pointless. Everything else, including occurrences 15 and
    // 16, comes through from the base.
    static const ReasonTable table = AbcBrasilReasonTable().Overlay({
        {{3}, "42", "Título já existente em nossos registros. Nosso número não aceito "},
    });
    return table;
}

// Differs from ABC Brasil under occurrence 03 only; write-off and instruction rejections read the
// same for both banks.
const ReasonTable& RendimentoReasonTable() {
    // Three entries restate a base code: 25 and 60 say CNPJ where the base says CGC, and 36 loses
    // its trailing blank. The others, from 51 to EB, are codes the base does not have. The list is
    // not in code order (51 follows 60), so look through all of it before adding a code.
    static const ReasonTable table = AbcBrasilReasonTable().Overlay({
        {{3}, "25", "CNPJ ou CPF do sacado inválido (aceito com restrições)"},
        {{3}, "36", "Valor de permanência não numérico"},
        {{3}, "60", "CNPJ/CPF do sacado inválido - título recusado"},
        {{3}, "51", "Tipo/Número de Inscrição Sacador/Avalista Inválido"},
        {{3}, "AE", "Título não possui abatimento"},
        {{3}, "CJ", "Análise gerencial-vencto do titulo abaixo przcurto"},
        {{3}, "CK", "Análise gerencial-vencto do titulo abaixo przlongo"},
        {{3}, "CS", "Título rejeitado pela checagem de duplicatas"},
        {{3}, "CT", "Título já baixado"},
        {{3}, "DA", "Análise gerencial - Entrada de Título Descontado com limite cancelado"},
        {{3}, "DB", "Análise gerencial - Entrada de Título Descontado com limite vencido"},
        {{3}, "DC", "Análise gerencial - cedente com limite cancelado"},
        {{3}, "DD", "Análise gerencial - cedente é sacado e teve seu limite cancelado"},
        {{3}, "DE", "Análise gerencial - apontamento no Serasa"},
        {{3}, "DG", "Endereço sacador/avalista não informado"},
        {{3}, "DH", "Cep do sacador/avalista não informado"},
        {{3}, "DI", "Cidade do sacador/avalista não informado"},
        {{3}, "DJ", "Estado do sacador/avalista inválido ou n informado"},
        {{3}, "DM", "Cliente sem Código de Flash cadastrado no cobrador"},
        {{3}, "DN", "Título Descontado com Prazo ZERO - Recusado"},
        {{3}, "DO", "Título em Prejuízo"},
        {{3}, "DP", "Data de Referência menor que a Data de Emissão do Título"},
        {{3}, "DT", "Nosso Número do Correspondente não deve ser informado"},
        {{3}, "EB", "HSBC não aceita endereço de sacado com mais de 38 caracteres"},
    });
    // Building this table first builds ABC Brasil's, which in turn builds the write-off one, so
    // the order in which readers ask for their tables does not matter. The calls must keep going
    // in that one direction: a base that called back into a table still being initialised would
    // re-enter its static, which is undefined behaviour.
    return table;
}

// Used by both Daycoval versions, the later one being a copy of the first one's description with
// other fields.
const ReasonTable& DaycovalReasonTable() {
    // Starts from the write-off texts and not from ABC Brasil's table, because an overlay adds or
    // restates codes but this list also lacks some: 58, 60, 87 and the lettered codes such as "AG"
    // would otherwise turn up with ABC Brasil's wording. It has codes of its own too: 07, 16, 17,
    // 24, 41 and 45 under occurrence 03. Under 16 the codes are the same as ABC Brasil's but not
    // always the meaning: 40 is pledged collection here and a hold for analysis there.
    static const ReasonTable table = baixaRejeitada().Overlay({
        // 03 Entrada rejeitada
        {{3}, "03", "CEP inválido - não temos cobrador - Cobrador não Localizado"},
        {{3}, "04", "Sigla de estado inválida"},
        {{3}, "05", "Data de vencimento inválida"},
        {{3}, "06", "Código do banco inválido"},
        {{3}, "07", "Valor do título é menor ou igual a zero"},
        {{3}, "08", "Nome do Sacado não informado"},
        {{3}, "10", "Logradouro não informado"},
        {{3}, "14", "Registro em duplicidade"},
        {{3}, "16", "Valor de desconto informado e data não informada"},
        {{3}, "17", "Data de desconto informada e valor não informado"},
        {{3}, "19", "Data de desconto maior que a data de vencimento"},
        {{3}, "20", "Valor de IOF não numérico"},
        {{3}, "22", "Valor de desconto = abatimento maior que o valor do título"},
        {{3}, "24", "Tipo de inscrição do sacado inválido (difere de 01 e 02)"},
        {{3}, "25", "CGC ou CPF do sacado inválido (aceito com restrições)"},
        {{3}, "26", "Espécie de documento inválida (difere de 01... 10,13 e99)"},
        {{3}, "27", "Data de emissão do título inválida"},
        {{3}, "28", "Seu número não informado"},
        {{3}, "29", "CEP é igual a espaço ou zero, ou não numérico"},
        {{3}, "30", "Valor do título não numérico"},
        {{3}, "36", "Valor de permanência não numérico"},
        {{3}, "37", "Valor de permanência inconsistente, pois dentro de um mês, será maior que o valor do título"},
        {{3}, "38", "Valor de desconto não numérico"},
        {{3}, "39", "Valor de abatimento não numérico"},
        {{3}, "41", "Remessa de cobrança expressa sendo que a carteira não é de cobrança simples"},
        {{3}, "42", "Título já existente em nossos registros. Nosso Número não aceito"},
        {{3}, "43", "Título enviado em duplicidade nesse movimento"},
        {{3}, "44", "Título zerado ou em branco, ou não numérico em remessa de cobrança expressa"},
        {{3}, "45", "Título inválido - cobrança expressa"},
        {{3}, "46", "Título enviado fora da faixa de nosso número, estipulada para cobrança expressa(de 800.000 a 999.999)"},
        {{3}, "53", "Prazo de vencimento do título excede da contratação"},
        {{3}, "54", "Banco informado não é nosso correspondente 140-142"},
        {{3}, "55", "Banco Corr. informado não cobra este CEP ou não possui faixas de CEP cadastradas"},
        {{3}, "56", "Nosso número Corr. não foi informado"},
        {{3}, "57", "Remessa contendo duas instruções incompatíveis - não protesta e dias de protesto"},
        // 16 Instrução rejeitada
        {{16}, "04", "Data de Vencimento não numérica ou inválida"},
        {{16}, "14", "Registro em duplicidade"},
        {{16}, "20", "Campo livre informado"},
        {{16}, "21", "Título não registrado no sistema"},
        {{16}, "22", "Título baixada ou liquidado"},
        {{16}, "27", "Instrução não aceita, pôr não ter sido emitida ordem de protesto ao cartório"},
        {{16}, "28", "Título tem instrução de cartório ativa"},
        {{16}, "29", "Título não tem instrução de cartório ativa"},
        {{16}, "30", "Existe instrução de não protestar, ativa para o título"},
        {{16}, "37", "Título Descontado - Instrução não permitida para a carteira"},
        {{16}, "38", "Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"},
        {{16}, "39", "Título em cartório"},
        {{16}, "40", "Instrução recusada - cobrança vinculada / caucionada"},
        {{16}, "99", "Ocorrência desconhecida na remessa"},
    });
    return table;
}

} // namespace praxo::readers

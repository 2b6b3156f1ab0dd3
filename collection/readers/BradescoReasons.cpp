// Reason texts of the Bradesco CNAB 400 return (positions 319-338 of the detail record), by
// occurrence code, shared by every reader of that layout; Finaxis words two of them its own
// way. Documented texts are kept letter for letter, odd spacing and spelling included;
// entries marked kOwnReading are our own reading of the code.
#include "ReaderTables.h"

namespace praxo::readers {

// Holds the wording for return reasons under two keys taken together, the occurrence number and a
// two-character reason code, because one code means different things under different occurrences.
// The base table is built on the first call and handed out by reference from then on. The Finaxis
// table derives from it: its own first call fetches the base table, lays two entries over it and
// keeps the result as a second table. An edit to a base text therefore reaches both tables, except
// for the two pairs that Finaxis words itself.
const ReasonTable& BradescoReasonTable() {
    // Code "04" shows why the occurrence belongs to the key: under 3, 27, 30 and 32 it refuses an
    // occurrence for the carteira, while under 28 it is "Tarifa de protesto". Each pair of
    // occurrence and code stands here once, so look for an existing row before adding one. Codes
    // are text and keep their leading zero, "04" and not 4. Rows that look alike can't be merged
    // freely: 2/"73" has two blanks after the hyphen and 3/"73" has one. A row whose wording is
    // changed to our own needs the kOwnReading mark as well.
    static const ReasonTable table = {
        // 02 Entrada confirmada
        {{2}, "00", "Ocorrência aceita"},
        {{2}, "17", "Data de vencimento anterior a data de emissão", kOwnReading},
        {{2}, "21", "Espécie do Título inválido", kOwnReading},
        {{2}, "24", "Data da emissão inválida", kOwnReading},
        {{2}, "38", "Prazo para protesto inválido", kOwnReading},
        {{2}, "39", "Pedido para protesto não permitido para título", kOwnReading},
        {{2}, "43", "Prazo para baixa e devolução inválido", kOwnReading},
        {{2}, "45", "Nome do Sacado inválido", kOwnReading},
        {{2}, "46", "Tipo/num. de inscrição do Sacado inválidos", kOwnReading},
        {{2}, "47", "Endereço do Sacado não informado", kOwnReading},
        {{2}, "48", "CEP Inválido", kOwnReading},
        {{2}, "50", "CEP referente a Banco correspondente", kOwnReading},
        {{2}, "53", "Nº de inscrição do Sacador/avalista inválidos  (CPF/CGC)"},
        {{2}, "54", "Sacador/avalista não informado", kOwnReading},
        {{2}, "67", "Débito automático agendado", kOwnReading},
        {{2}, "68", "Débito não agendado - erro nos dados de remessa", kOwnReading},
        {{2}, "69", "Débito não agendado - Sacado não consta no cadastro de autorizante", kOwnReading},
        {{2}, "70", "Débito não agendado - Cedente não autorizado pelo Sacado", kOwnReading},
        {{2}, "71", "Débito não agendado - Cedente não participa da modalidade de débito automático", kOwnReading},
        {{2}, "72", "Débito não agendado - Código de moeda diferente de R$", kOwnReading},
        {{2}, "73", "Débito não agendado -  Data de vencimento inválida"},
        {{2}, "75", "Débito não agendado - Tipo do número de inscrição do sacado debitado inválido", kOwnReading},
        {{2}, "86", "Seu número do documento inválido", kOwnReading},
        // 03 Entrada rejeitada
        {{3}, "02", "Código do registro detalhe inválido", kOwnReading},
        {{3}, "03", "Código da ocorrência inválida", kOwnReading},
        {{3}, "04", "Código de ocorrência não permitida para a carteira", kOwnReading},
        {{3}, "05", "Código de ocorrência não numérico", kOwnReading},
        {{3}, "07", "Agência/conta/Digito - |Inválido"},
        {{3}, "08", "Nosso número inválido"},
        {{3}, "09", "Nosso número duplicado", kOwnReading},
        {{3}, "10", "Carteira inválida", kOwnReading},
        {{3}, "16", "Data de vencimento inválida", kOwnReading},
        {{3}, "18", "Vencimento fora do prazo de operação", kOwnReading},
        {{3}, "20", "Valor do Título inválido", kOwnReading},
        {{3}, "21", "Espécie do Título inválida", kOwnReading},
        {{3}, "22", "Espécie não permitida para a carteira", kOwnReading},
        {{3}, "24", "Data de emissão inválida", kOwnReading},
        {{3}, "38", "Prazo para protesto inválido", kOwnReading},
        {{3}, "44", "Agência Cedente não prevista", kOwnReading},
        {{3}, "50", "CEP irregular - Banco Correspondente", kOwnReading},
        {{3}, "63", "Entrada para Título já cadastrado", kOwnReading},
        {{3}, "68", "Débito não agendado - erro nos dados de remessa", kOwnReading},
        {{3}, "69", "Débito não agendado - Sacado não consta no cadastro de autorizante", kOwnReading},
        {{3}, "70", "Débito não agendado - Cedente não autorizado pelo Sacado", kOwnReading},
        {{3}, "71", "Débito não agendado - Cedente não participa do débito Automático", kOwnReading},
        {{3}, "72", "Débito não agendado - Código de moeda diferente de R$", kOwnReading},
        {{3}, "73", "Débito não agendado - Data de vencimento inválida"},
        {{3}, "74", "Débito não agendado - Conforme seu pedido, Título não registrado", kOwnReading},
        {{3}, "75", "Débito não agendado - Tipo de número de inscrição do debitado inválido", kOwnReading},
        // 09 Baixado automaticamente via arquivo
        {{9}, "10", "Baixa comandada pelo cliente"},
        // 10 Baixado conforme instruções da agência
        {{10}, "00", "Baixa Comandada"},
        {{10}, "14", "Título Protestado"},
        {{10}, "15", "Título excluído", kOwnReading},
        // 24 Entrada rejeitada por CEP irregular
        {{24}, "48", "CEP inválido"},
        // 27 Baixa rejeitada
        {{27}, "04", "Código de ocorrência não permitido para a carteira", kOwnReading},
        {{27}, "07", "Agência/Conta/dígito inválidos", kOwnReading},
        {{27}, "08", "Nosso número inválido", kOwnReading},
        {{27}, "10", "Carteira inválida", kOwnReading},
        {{27}, "15", "Carteira/Agência/Conta/nosso número inválidos", kOwnReading},
        {{27}, "40", "Título com ordem de protesto emitido", kOwnReading},
        {{27}, "42", "Código para baixa/devolução via Telebradesco inválido"},
        {{27}, "60", "Movimento para Título não cadastrado", kOwnReading},
        {{27}, "77", "Transferência para desconto não permitido para a carteira do título", kOwnReading},
        {{27}, "85", "Título com pagamento vinculado", kOwnReading},
        // 28 Débito de tarifas/custas
        {{28}, "03", "Tarifa de sustação"},
        {{28}, "04", "Tarifa de protesto"},
        {{28}, "08", "Custas de protesto"},
        // 30 Alteração de outros dados rejeitados
        {{30}, "01", "Código do Banco inválido", kOwnReading},
        {{30}, "04", "Código de ocorrência não permitido para a carteira", kOwnReading},
        {{30}, "05", "Código da ocorrência não numérico", kOwnReading},
        {{30}, "08", "Nosso número inválido", kOwnReading},
        {{30}, "15", "Característica da cobrança imcopátivel"},
        {{30}, "16", "Data de vencimento inválida", kOwnReading},
        {{30}, "17", "Data de vencimento anterior a data de emissão", kOwnReading},
        {{30}, "18", "Vencimento fora do prazo de operação", kOwnReading},
        {{30}, "24", "Data de emissão Inválida", kOwnReading},
        {{30}, "29", "Valor do desconto maior/igual ao valor do título", kOwnReading},
        {{30}, "30", "Desconto a conceder não confere", kOwnReading},
        {{30}, "31", "Concessão de desconto já existente (Desconto anterior)", kOwnReading},
        {{30}, "33", "Valor do abatimento inválido", kOwnReading},
        {{30}, "34", "Valor do abatimento maior/igual ao valor do título", kOwnReading},
        {{30}, "38", "Prazo para protesto inválido", kOwnReading},
        {{30}, "39", "Pedido de protesto não permitido para o título", kOwnReading},
        {{30}, "40", "Título com ordem de protesto emitido", kOwnReading},
        {{30}, "42", "Código para baixa/devolução inválido", kOwnReading},
        {{30}, "60", "Movimento para Título não cadastrado", kOwnReading},
        {{30}, "85", "Título com Pagamento Vinculado", kOwnReading},
        // 32 Instrução rejeitada
        {{32}, "01", "Código do Banco inválido", kOwnReading},
        {{32}, "02", "Código do registro detalhe inválido", kOwnReading},
        {{32}, "04", "Código de ocorrência não permitido para a carteira", kOwnReading},
        {{32}, "05", "Código de ocorrência não numérico", kOwnReading},
        {{32}, "07", "Agência/Conta/dígito inválidos", kOwnReading},
        {{32}, "08", "Nosso número inválido", kOwnReading},
        {{32}, "10", "Carteira inválida", kOwnReading},
        {{32}, "15", "Características da cobrança incompatíveis", kOwnReading},
        {{32}, "16", "Data de vencimento inválida", kOwnReading},
        {{32}, "17", "Data de vencimento anterior a data de emissão", kOwnReading},
        {{32}, "18", "Vencimento fora do prazo de operação", kOwnReading},
        {{32}, "20", "Valor do título inválido", kOwnReading},
        {{32}, "21", "Espécie do Título inválida", kOwnReading},
        {{32}, "22", "Espécie não permitida para a carteira", kOwnReading},
        {{32}, "24", "Data de emissão inválida", kOwnReading},
        {{32}, "28", "Código de desconto via Telebradesco inválido"},
        {{32}, "29", "Valor do desconto maior/igual ao valor do título", kOwnReading},
        {{32}, "30", "Desconto a conceder não confere", kOwnReading},
        {{32}, "31", "Concessão de desconto - Já existe desconto anterior", kOwnReading},
        {{32}, "33", "Valor do abatimento inválido", kOwnReading},
        {{32}, "34", "Valor do abatimento maior/igual ao valor do título", kOwnReading},
        {{32}, "36", "Concessão abatimento - Já existe abatimento anterior", kOwnReading},
        {{32}, "38", "Prazo para protesto inválido", kOwnReading},
        {{32}, "39", "Pedido de protesto não permitido para o título", kOwnReading},
        {{32}, "40", "Título com ordem de protesto emitido", kOwnReading},
        {{32}, "41", "Pedido cancelamento/sustação para título sem instrução de protesto", kOwnReading},
        {{32}, "42", "Código para baixa/devolução inválido", kOwnReading},
        {{32}, "45", "Nome do Sacado não informado", kOwnReading},
        {{32}, "46", "Tipo/número de inscrição do Sacado inválidos", kOwnReading},
        {{32}, "47", "Endereço do Sacado não informado", kOwnReading},
        {{32}, "48", "CEP Inválido", kOwnReading},
        {{32}, "50", "CEP referente a um Banco correspondente", kOwnReading},
        {{32}, "53", "Tipo de inscrição do sacador avalista inválidos", kOwnReading},
        {{32}, "60", "Movimento para Título não cadastrado", kOwnReading},
        {{32}, "85", "Título com pagamento vinculado", kOwnReading},
        {{32}, "86", "Seu número inválido", kOwnReading},
        // 35 Desagendamento do débito automático
        {{35}, "81", "Tentativas esgotadas, baixado"},
        {{35}, "82", "Tentativas esgotadas, pendente"},
    };
    // The reference stays good after the call because the table is a function-local static, built
    // once even when several threads make the first call together. Code may therefore keep the
    // table's address, as the reader descriptions do with their own reason tables, and copies of
    // such a description go on pointing at the same table. Returning a local without static would
    // leave those pointers dangling. No row here has an empty occurrence list, so an occurrence
    // such as 6 has no text of its own in this table.
    return table;
}

// Same contract as the base table: built on first use, const, and one object for the whole run. A
// reader that should show the Finaxis wording has to take its table from here, since the base
// function keeps the bank's texts. For occurrence 27 with code "42" the base table has "via
// Telebradesco" and this one has "via Telefinaxis", while a pair such as 10/"14", "Título
// Protestado", reads the same in both.
const ReasonTable& FinaxisReasonTable() {
    // The base table is fetched inside this initializer, so it is complete before the overlay
    // starts, whichever function is called first. The dependency must stay one-way: if the base
    // table's initializer came back here, a static would be entered again during its own
    // construction, which is undefined behaviour. Both rows repeat an occurrence and code the base
    // table already has, 27/"42" and 32/"28", and must go on matching them to reword the same
    // reason. Codes 30/"42" and 32/"42" name no service in their text, so they need no row here.
    static const ReasonTable table = BradescoReasonTable().Overlay({
        {{27}, "42", "Código para baixa/devolução via Telefinaxis inválido"},
        {{32}, "28", "Código de desconto via TeleFinaxis inválido"},
    });
    // This is a separate object from the base table, because the overlay's result is stored in a
    // static of this function. The base table is reached only through a const reference, and its
    // Telebradesco texts stay as they were for the readers that use it. Later changes to the
    // wording belong in the source rows, since neither table can be altered through the reference
    // it is handed out by.
    return table;
}

} // namespace praxo::readers

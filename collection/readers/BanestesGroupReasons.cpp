// Reason texts of Banestes and Industrial do Brasil (one list per occurrence: 3 entry
// rejected, 15 write-off rejected, 16 instruction rejected) and of Paulista, whose reason code
// is its occurrence: a text answers to the codes n and n + 50, on occurrence 3 or 50 and above.
// Entries marked kOwnReading are our own reading of the code.
#include "ReaderTablesCnab240Regional.h"

#include <QByteArray>

#include <iterator>
#include <utility>

namespace praxo::readers {

// Supplies the message tables that turn a reason code of a returned title into Portuguese text,
// with the occurrence deciding which codes apply. The two tables are filled differently: the
// Banestes one is written out entry by entry, while the Paulista one is generated from a short
// list of numbered texts and the occurrence list that paulistaOccurrences makes. Each is a
// function-local static, built on the first call and then returned by const reference, so callers
// share one object that lives until the program ends. Neither function uses the other's data, so
// they can be called in either order.
const ReasonTable& BanestesReasonTable() {
    // An entry holds its occurrences, the code as text, the message and, on some, the kOwnReading
    // mark. The occurrence is part of the key because codes are reused: "05" is an invalid due
    // date on occurrence 3 but a write-off request for a title already written off or settled on
    // 15. Entries that look repeated are therefore needed, such as "14", which has the same text
    // on 3 and 16. The mark belongs to the entry, not the code: "22" carries it on 3 but not on
    // 16. Codes like "AE" are not numeric, so the column must stay text.
    static const ReasonTable table{
        // List A, occurrence 3.
        {{3}, "03", "CEP inválido - Não temos cobrador - Cobrador não Localizado"},
        {{3}, "04", "Sigla do Estado inválida", kOwnReading},
        {{3}, "05", "Data de Vencimento inválida ou fora do prazo mínimo", kOwnReading},
        {{3}, "06", "Código do Banco inválido", kOwnReading},
        {{3}, "08", "Nome do sacado não informado", kOwnReading},
        {{3}, "10", "Logradouro não informado", kOwnReading},
        {{3}, "14", "Registro em duplicidade"},
        {{3}, "19", "Data de desconto inválida ou maior que a data de vencimento", kOwnReading},
        {{3}, "20", "Campo livre não informado", kOwnReading},
        {{3}, "22", "Título baixado ou liquidado", kOwnReading},
        {{3}, "25", "Valor do título não numérico ou inválido", kOwnReading},
        {{3}, "26", "Espécies de documento inválida (difere de 01...10,13 e 99)"},
        {{3}, "27", "Espécie de documento não permitida para a carteira", kOwnReading},
        {{3}, "28", "Título tem instrução de cartório ativa", kOwnReading},
        {{3}, "29", "Título não tem instrução de carteira ativa", kOwnReading},
        {{3}, "30", "Existe instrução de não protestar, ativa para o título", kOwnReading},
        {{3}, "36", "Valor de juros de mora não numérico ou inválido", kOwnReading},
        {{3}, "37", "Título Descontado - Instrução não permitida para a carteira", kOwnReading},
        {{3}, "38", "Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa", kOwnReading},
        {{3}, "39", "Título em cartório", kOwnReading},
        {{3}, "42", "Título já existente em nossos registros. Nosso número não aceito "},
        {{3}, "43", "Título enviado em duplicidade nesse movimento", kOwnReading},
        {{3}, "44", "Título zerado ou em branco ou não numérico na remessa", kOwnReading},
        {{3}, "46", "Título enviado fora da faixa de nosso número, estipulada para o cliente", kOwnReading},
        {{3}, "53", "Código de moeda inválido", kOwnReading},
        {{3}, "54", "Banco informado não é nosso correspondente 140-142"},
        {{3}, "55", "Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas", kOwnReading},
        {{3}, "56", "Agência correspondente informada não cobra este CEP ou não possui faixas de CEP cadastradas", kOwnReading},
        {{3}, "57", "Remessa contendo duas instruções incompatíveis - não protestar e dias de protesto ou prazo para protesto inválido."},
        {{3}, "58", "Entradas Rejeitadas - Reprovado no Represamento para Análise"},
        {{3}, "60", "CNPJ/CPF do sacado inválido - título recusado", kOwnReading},
        {{3}, "87", "Excede prazo máximo entre emissão e vencimento", kOwnReading},
        {{3}, "AE", "Título não possui abatimento"},
        {{3}, "AG", "Movimento não permitido - título à vista ou contra apresentação", kOwnReading},
        {{3}, "AK", "Título pertence a outro cliente", kOwnReading},
        {{3}, "AL", "Sacado impedido de entrar nesta cobrança", kOwnReading},
        {{3}, "AY", "Título deve estar em aberto e vencido para acatar protesto", kOwnReading},
        {{3}, "BC", "Análise gerencial-sacado inválido p/operação crédito"},
        {{3}, "BD", "Análise gerencial-sacado inadimplente", kOwnReading},
        {{3}, "BE", "Análise gerencial-sacado difere do exigido", kOwnReading},
        {{3}, "BF", "Análise gerencial-vencto excede vencto da operação de crédito", kOwnReading},
        {{3}, "BG", "Análise gerencial-sacado com baixa liquidez", kOwnReading},
        {{3}, "BH", "Análise gerencial-sacado excede concentração", kOwnReading},
        {{3}, "CB", "Título possui protesto efetivado/a efetivar hoje", kOwnReading},
        {{3}, "CC", "Valor de IOF incompatível com a espécie de documento", kOwnReading},
        {{3}, "CD", "Efetivação de protesto sem agenda válida", kOwnReading},
        {{3}, "CE", "Título não aceito - pessoa física", kOwnReading},
        {{3}, "CF", "Excede prazo máximo da entrada ao vencimento", kOwnReading},
        {{3}, "CG", "Título não aceito - por análise gerencial", kOwnReading},
        {{3}, "CH", "Título em espera - em análise pelo banco", kOwnReading},
        {{3}, "CJ", "Análise gerencial-vencto do titulo abaixo przcurto"},
        {{3}, "CK", "Análise gerencial-vencto do titulo abaixo przlongo", kOwnReading},
        {{3}, "CS", "Título rejeitado pela checagem de duplicatas"},
        {{3}, "CT", "Título não aceito - sacado pessoa física com restrição", kOwnReading},
        {{3}, "DA", "Análise gerencial - entrada de título descontado com limite cancelado", kOwnReading},
        {{3}, "DB", "Análise gerencial - entrada de título descontado com limite vencido", kOwnReading},
        {{3}, "DC", "Análise gerencial - cedente com limite cancelado", kOwnReading},
        {{3}, "DD", "Análise gerencial - cedente é sacado e teve seu limite cancelado", kOwnReading},
        {{3}, "DE", "Análise gerencial - apontamento no Serasa"},
        {{3}, "DG", "Endereço sacador/avalista não informado", kOwnReading},
        {{3}, "DH", "CEP do sacador/avalista não informado", kOwnReading},
        {{3}, "DI", "Cidade do sacador/avalista não informado", kOwnReading},
        {{3}, "DJ", "Estado do sacador/avalista inválido ou n informado"},
        // List B, occurrence 15.
        {{15}, "05", "Solicitação de baixa para título já baixado ou liquidado"},
        {{15}, "06", "Solicitação de baixa para título não registrado no sistema"},
        {{15}, "08", "Solicitação de baixa para título em float"},
        // List C, occurrence 16.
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
    };
    return table;
}

namespace {

// Occurrence 3 and every occurrence from 50 on.
std::vector<int> paulistaOccurrences() {
    // 3 is the one occurrence below 50; the loop adds fifty more, which gives 51 values in
    // ascending order without duplicates.
    std::vector<int> occurrences{3};
    // Both bounds are inclusive: 50 and 99 are in the list, 49 and 100 are not. The range ends at
    // the largest two-digit number.
    for (int o = 50; o <= 99; ++o)
        occurrences.push_back(o);
    return occurrences;
}

} // namespace

// Expands each text into two entries, one under its own number and one under that number plus 50,
// both listed for the same occurrences. Text 3, for example, gives "03" and "53", so occurrence 3
// with code "03" and occurrence 53 with code "53" have the same message. The table itself does not
// tie a code to the occurrence of the same number: "53" is listed for occurrence 3 as well.
const ReasonTable& PaulistaReasonTable() {
    // The lambda is called on the spot. As the initializer of a static it runs once, and C++ makes
    // other threads that arrive during the build wait for it.
    static const ReasonTable table = [] {
        // The numbers run from 3 to 30, then 33 and 40; the gaps have no text under either code. A
        // number must be unique and below 50: 50 would give a second code of three digits, 100,
        // and 53 would clash with the second code of text 3.
        const std::pair<int, const char*> texts[] = {
            {3, "CEP inválido - Não temos cobrador - Cobrador não Localizado"},
            {4, "Sigla do Estado inválida"},
            {5, "Moeda não Cadastrada"},
            {6, "Espécie de Documento Inválida"},
            {7, "Data Emissão Posterior a Data de Entrada"},
            {8, "Código da Carteira Inválida"},
            {9, "Moeda invalida para esta Carteira"},
            {10, "Contrato Proibido para esta Carteira"},
            {11, "Falta Número do Contrato"},
            {12, "Tipo de Conta Contrato Proibido"},
            {13, "Falta Tipo de Conta do Contrato"},
            {14, "Dígito Contrato Não Confere"},
            {15, "Contrato Inexistente"},
            {16, "Data Emissão Inválida"},
            {17, "Falta Valor do Título"},
            {18, "Data Vencimento Inválida ou Prazo Curto"},
            {19, "Data Vencimento Anterior a Emissão"},
            {20, "Falta Vencimento Desconto"},
            {21, "Vencimento Desconto Inválido"},
            {22, "Vencimento Desconto Posterior Vencimento do Título"},
            {23, "Falta valor Desconto"},
            {24, "Valor Desconto Maior que Valor do Título"},
            {25, "Falta Agência Cobradora"},
            {26, "Agencia Cobradora não Cadastrada"},
            {27, "Cobradora Inexistente"},
            {28, "Falta CEP e Cobradora"},
            {29, "Falta Nome do Sacado"},
            {30, "Falta Endereço Sacado"},
            {33, "Unidade da Federação Inválida"},
            {40, "Abatimento Maior que Valor do Título"},
        };
        const std::vector<int> o = paulistaOccurrences();
        std::vector<ReasonEntry> entries;
        std::vector<QByteArray> codes;   // the entries point at these until the table is built
        // Two codes for each of the 30 texts make 60, so the full capacity is there from the start
        // and the elements are not moved while entries hold pointers to their characters. The
        // factor must follow the number of codes the loop makes per text.
        codes.reserve(std::size(texts) * 2);
        // The two codes of a text are added one after the other, so the entries come out as 03,
        // 53, 04, 54 and so on, not in code order.
        for (const auto& [n, text] : texts)
            for (int code : {n, n + 50}) {
                // Pads to two characters with a leading zero, so 3 becomes "03", while 53 is
                // already wide enough and stays as it is. Without the padding, the codes below 10
                // would be one character long.
                codes.push_back(QByteArray::number(code).rightJustified(2, '0'));
                // The code has to be stored in the vector first: number() and rightJustified()
                // return temporaries, and a pointer into one of them would dangle after the
                // statement. The message needs no such storage, because it is a string literal and
                // lives as long as the program.
                entries.push_back({o, codes.back().constData(), text});
            }
        // The codes vector and its characters are destroyed when the lambda returns, so the
        // finished table must not go on pointing into them.
        return ReasonTable(entries);
    }();
    return table;
}

} // namespace praxo::readers

// Reason texts of the Banco do Brasil CNAB 400 return (one code at positions 87-88), chosen
// by the occurrence: the channel of an entry or a liquidation, the cause of a write-off, or
// why an entry was refused. Documented texts keep their unaccented spelling; entries marked
// kOwnReading are our own reading of the code.
#include "ReaderTables.h"

namespace praxo::readers {

namespace {
// Maps the bank's single reason code to a text, with the occurrence deciding which group of rows
// applies. Occurrences that share the same meanings are named once in a list, and each row using
// that list covers all of its occurrences. The table takes both lists in when it is first asked
// for, so that first call must come after this file's globals are constructed, not from another
// file's static initializer. Of the two Banco do Brasil readers only the bank's own uses the
// table; the fund's drops the reason field from its layout.
const std::vector<int> kLiquidacoes = {5, 6, 7, 8, 15};
// Write-offs share their causes, so an occurrence added to this list gains all twelve rows at
// once: three occurrences by twelve codes make 36 pairs today. An occurrence should stand in only
// one of the two lists and have no single rows with the same codes, or one pair would get two
// texts. Code "15" under occurrence 9, 10 or 20 is "Por protesto do título", whereas 15 as an
// occurrence is a liquidation and belongs to the other list.
const std::vector<int> kBaixas = {9, 10, 20};
} // namespace

// The caller needs both values from the same detail line: the reader takes the occurrence at
// 109-110 as a number and the reason at 87-88 as text. A line with occurrence 06 and reason "01"
// thus corresponds to 6 and "01", "Liquidação Normal", while the same reason with occurrence 03 is
// "Identificacao invalida". The table is built on the first call and shared by later ones, so its
// address can be kept in a reader description.
const ReasonTable& BrasilReasonTable() {
    // Code "18" sits in three groups: a change of carteira for an entry (2) and for a write-off
    // (9, 10, 20), but an incomplete address for a refusal (3). A new row must therefore go under
    // the right occurrence, not just next to the same code. Accents differ from row to row on
    // purpose, because documented texts are kept as they are, so don't even them out. The codes
    // under 3 have gaps, 66 and 68 among them, and "99", "Outros motivos", is an ordinary row for
    // that code, not a fallback for the gaps.
    static const ReasonTable table = {
        // 02 Entrada confirmada, by channel
        {{2}, "00", "Por meio Magnético/Teletransmissao"},
        {{2}, "11", "Por Via Convencional"},
        {{2}, "16", "Por Alteração de Código do Cedente"},
        {{2}, "17", "Por Alteração da Variação"},
        {{2}, "18", "Por Alteração da Carteira"},
        // 05-08, 15 Liquidações, by channel
        {kLiquidacoes, "01", "Liquidação Normal"},
        {kLiquidacoes, "02", "Liquidação por Conta"},
        {kLiquidacoes, "03", "Liquidação por Saldo"},
        {kLiquidacoes, "04", "Liquidação com Cheque a Compensar"},
        {kLiquidacoes, "07", "Liquidação na Apresentação"},
        {kLiquidacoes, "09", "Liquidação em Cartório"},
        // 09, 10, 20 Baixas, by cause
        {kBaixas, "00", "Solicitada pelo Cliente"},
        {kBaixas, "15", "Por protesto do título"},
        {kBaixas, "18", "Por alteração da Carteira"},
        {kBaixas, "19", "Por débito automática"},
        {kBaixas, "31", "Por liquidação anterior do título"},
        {kBaixas, "32", "Por habilitação em processo"},
        {kBaixas, "33", "Incobrável por Nosso Intermédio"},
        {kBaixas, "34", "Por estar transferido para créditos em liquidação"},
        {kBaixas, "46", "Por alteração do código do cedente"},
        {kBaixas, "47", "Por alteração da variação"},
        {kBaixas, "51", "Por acerto"},
        {kBaixas, "90", "Automática"},
        // 72 Transferência de carteira
        {{72}, "00", "Transferencia de titulo de Cobrança Simples para Descontada"},
        {{72}, "52", "Reembolso de titulo Vendor ou Descontado"},
        // 03 Entrada rejeitada
        {{3}, "01", "Identificacao invalida"},
        {{3}, "02", "Variacao da carteira invalida", kOwnReading},
        {{3}, "03", "Valor dos juros por um dia invalido", kOwnReading},
        {{3}, "04", "Valor do desconto invalido", kOwnReading},
        {{3}, "05", "Especie de titulo invalida para carteira/variacao", kOwnReading},
        {{3}, "06", "Especie de valor invariavel invalido", kOwnReading},
        {{3}, "07", "Prefixo da agencia usuaria invalido", kOwnReading},
        {{3}, "08", "Valor do titulo/apolice invalido", kOwnReading},
        {{3}, "09", "Data de vencimento invalida", kOwnReading},
        {{3}, "10", "Fora do prazo /Só admissivel na carteira 11/"},
        {{3}, "11", "Inexistencia de margem para desconto", kOwnReading},
        {{3}, "12", "O Banco nao tem agencia na praca do sacado", kOwnReading},
        {{3}, "13", "Razoes cadastrais", kOwnReading},
        {{3}, "14", "Sacado interligado com o sacador/Só admissível em cobranca simples - cart. 11 e 17"},
        {{3}, "15", "Titulo sacado contra orgao do Poder Publico/Só admissivel na carteira 11 e sem ordem de protesto", kOwnReading},
        {{3}, "16", "Titulo preenchido de forma irregular", kOwnReading},
        {{3}, "17", "Titulo rasurado", kOwnReading},
        {{3}, "18", "Endereco do sacado nao localizado ou incompleto", kOwnReading},
        {{3}, "19", "Codigo do cedente invalido", kOwnReading},
        {{3}, "20", "Nome/endereco do cliente nao informado /ECT/", kOwnReading},
        {{3}, "21", "Carteira invalida", kOwnReading},
        {{3}, "22", "Quantidade de valor variavel invalida", kOwnReading},
        {{3}, "23", "Faixa nosso numero excedida", kOwnReading},
        {{3}, "24", "Valor do abatimento invalido", kOwnReading},
        {{3}, "25", "Novo numero do titulo dado pelo cedente invalido /Seu numero/", kOwnReading},
        {{3}, "26", "Valor do IOF de seguro invalido", kOwnReading},
        {{3}, "27", "Nome do sacado/cedente invalido ou nao informado", kOwnReading},
        {{3}, "28", "Data do novo vencimento invalida", kOwnReading},
        {{3}, "29", "Endereco nao informado", kOwnReading},
        {{3}, "30", "Registro de titulo já liquidado/cart.17-tipo 4/"},
        {{3}, "31", "Numero do bordero invalido", kOwnReading},
        {{3}, "32", "Nome da pessoa autorizada invalido", kOwnReading},
        {{3}, "33", "Nosso numero ja existente", kOwnReading},
        {{3}, "34", "Numero da prestacao do contrato invalido", kOwnReading},
        {{3}, "35", "Percentual de desconto invalido", kOwnReading},
        {{3}, "36", "Dias para fichamento de protesto invalido", kOwnReading},
        {{3}, "37", "Data de emissao do titulo invalida", kOwnReading},
        {{3}, "38", "Data do vencimento anterior aa data da emissão do titulo"},
        {{3}, "39", "Comando de alteracao indevido para a carteira", kOwnReading},
        {{3}, "40", "Tipo de moeda invalido", kOwnReading},
        {{3}, "41", "Abatimento nao permitido", kOwnReading},
        {{3}, "42", "CEP/UF invalido/nao compativeis /ECT/", kOwnReading},
        {{3}, "43", "Codigo de unidade variavel incompativel com a data de emissao do titulo", kOwnReading},
        {{3}, "44", "Dados para debito ao sacado invalidos", kOwnReading},
        {{3}, "45", "Carteira/variacao encerrada", kOwnReading},
        {{3}, "46", "Convenio encerrado", kOwnReading},
        {{3}, "47", "Titulo tem valor diverso do informado", kOwnReading},
        {{3}, "48", "Motivo de baixa invalido para a carteira", kOwnReading},
        {{3}, "49", "Abatimento a cancelar nao consta do titulo", kOwnReading},
        {{3}, "50", "Comando incompativel com a carteira", kOwnReading},
        {{3}, "51", "Codigo do convenente invalido", kOwnReading},
        {{3}, "52", "Abatimento igual ou maior que o valor do titulo", kOwnReading},
        {{3}, "53", "Titulo ja se encontra na situacao pretendida", kOwnReading},
        {{3}, "54", "Titulo fora do prazo admitido para a conta 1"},
        {{3}, "55", "Novo vencimento fora dos limites da carteira", kOwnReading},
        {{3}, "56", "Titulo nao pertence ao convenente", kOwnReading},
        {{3}, "57", "Variacao incompativel com a carteira", kOwnReading},
        {{3}, "58", "Impossivel a transferencia para a carteira indicada", kOwnReading},
        {{3}, "59", "Titulo vencido em transferencia para a carteira 51", kOwnReading},
        {{3}, "60", "Titulo com prazo superior a 179 dias em transferencia para carteira 51"},
        {{3}, "61", "Titulo ja foi fichado para protesto", kOwnReading},
        {{3}, "62", "Alteracao da situacao de debito invalida para o codigo de responsabilidade", kOwnReading},
        {{3}, "63", "DV do nosso numero invalido", kOwnReading},
        {{3}, "64", "Titulo nao passivel de debito/baixa - situacao anormal", kOwnReading},
        {{3}, "65", "Titulo com ordem de nao protestar - nao pode ser encaminhado a cartorio", kOwnReading},
        {{3}, "67", "Titulo/carne rejeitado", kOwnReading},
        {{3}, "69", "Valor/Percentual de juros invalido", kOwnReading},
        {{3}, "70", "Titulo ja se encontra isento de juros", kOwnReading},
        {{3}, "71", "Codigo de juros invalido", kOwnReading},
        {{3}, "72", "Pedido de Protesto Recusado - Cidade do Sacado Não Protesta Títulos. do sacado"},
        {{3}, "80", "Nosso numero invalido", kOwnReading},
        {{3}, "81", "Data para concessão do desconto inválida. Erro na data ou data anterior a de emissão"},
        {{3}, "82", "CEP do sacado invalido", kOwnReading},
        {{3}, "83", "Carteira/variacao nao localizada no cedente", kOwnReading},
        {{3}, "84", "Titulo nao localizado na existencia", kOwnReading},
        {{3}, "99", "Outros motivos"},
    };
    // The bank's reader stores the address of this object in its description, and the description
    // is then copied into the returned vector. Only the pointer is copied, so the table must
    // outlive every copy, which the static ensures. Unlike the Caixa and Citibank tables, this one
    // has no rows with an empty occurrence list: an occurrence outside 2, 3, 72 and the two lists
    // has no text here.
    return table;
}

} // namespace praxo::readers

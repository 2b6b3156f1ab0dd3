/*
 * Lays out the detail record as one constant table of column ranges, each with the source of its
 * text and the rules applied to it. A generator fills the run's Values and calls
 * PaymentRun::Write, which formats the table from the current Q_Arquivo row and those values.
 * RunGenerator clears Values once, before the generator writes, so an entry not set again for an
 * item can carry the previous item's text.
 */
#include "PagforRecords.h"

namespace praxo::pagamento {
namespace {

using namespace records;

// Columns 18 to 47 are 47 - 18 + 1 = 30 wide, hence cut(30); change the two together. The list for
// endereco pairs 40 with columns 48 to 87 in the same way, but normalises before it cuts.
constexpr Rules kName30{cut(30), upper(), padBlanks(), normalise()};
constexpr Rules kZ{padZeros()};
constexpr Rules kB{padBlanks()};

// Ranges count from 1, include both ends and run without a gap up to 500, so widening one field
// means moving those after it.
const RecordLayout kDetail{
    QStringLiteral("detalhe"), 500, true,
    {
        {1, 1, Lit("1")},
        {2, 2, Value("tipoInscricao")},
        {3, 17, Value("inscricao"), kZ},
        {18, 47, Value("nome"), kName30},
        {48, 87, Value("endereco"), {normalise(), cut(40), upper(), padBlanks()}},
        {88, 95, Value("cep"), {cut(8), padZeros()}},
        {96, 98, Value("banco"), kZ},
        {99, 103, Value("agencia"), kZ},
        {104, 104, Value("digitoAgencia")},
        {105, 117, Value("conta"), kZ},
        {118, 119, Value("digitoConta"), {cut(2), padBlanks()}},
        {120, 135, Value("seuNumero"), kB},
        {136, 138, Value("carteira"), kZ},
        {139, 150, Value("nossoNumero"), kZ},
        {151, 165, Blanks()},
        {166, 173, Col("DATA_VENCIMENTO"), kZ},
        {174, 181, Col("DATA_EMISSAO"), kZ},
        {182, 189, Value("dataDesconto"), kZ},
        {190, 190, Lit("0")},
        {191, 194, Value("fator"), kZ},
        {195, 204, Value("valorDocumento"), kZ},
        {205, 219, Value("valorPagamento"), kZ},
        {220, 234, Value("desconto"), kZ},
        {235, 249, Value("acrescimo"), kZ},
        {250, 251, Value("tipoDocumento"), kZ},
        {252, 261, Value("numeroDocumento"), kZ},
        {262, 263, Blanks()},
        {264, 265, Col("MODALIDADE_PAGAMENTO"), {trim(), padZeros()}},
        {266, 273, Value("DATA_PAGAMENTO_ARQUIVO"), kZ},
        {274, 276, Blanks()},
        {277, 278, Lit("01")},
        {279, 288, Blanks()},
        {289, 289, Value("movimento")},
        {290, 291, Lit("00")},
        {292, 295, Col("HORA_CONSULTA_SALDO"), kB},
        {296, 373, Blanks()},
        {374, 413, Value("complemento")},
        {414, 415, Lit("00")},
        {416, 450, Col("NUMERO_TITULO"), {normalise(), trim(), padBlanks()}},
        {451, 472, Blanks()},
        {473, 477, Value("origem")},
        {478, 478, Blanks()},
        {479, 479, Value("tipoConta"), kZ},
        {480, 486, Value("CONTA_COMPLEMENTAR"), kZ},
        {487, 494, Blanks()},
        {495, 500, Value("sequencial"), kZ},
    }};

} // namespace

const RecordLayout& PagforDetail() { return kDetail; }

} // namespace praxo::pagamento

/*
 * Holds the column tables of Citibank's payment file: a 600-column PAY record, its variant for
 * payees at Citibank, and a 100-column TRL trailer. Lit entries are constants, Col entries name a
 * column of the item row, and Value entries name what the generator puts in run.Values, so those
 * names must match on both sides.
 */
#include "CitibankRecords.h"

namespace praxo::pagamento {
namespace {

using namespace records;

constexpr Rules kZ{padZeros()};
constexpr Rules kTrimZ{trim(), padZeros()};

// For free text; n must equal the field's width, as 80 for 167-246.
constexpr Rules plain(int n) { return {cut(n), upper(), padBlanks(), normalise()}; }

// The ranges follow on from 1 to 600 without gap or overlap; widening a field means moving its
// neighbours.
const RecordLayout kPay{QStringLiteral("PAY"), 600, true, {
    {1, 3, Lit("PAY")},
    {4, 6, Lit("076")},
    {7, 16, Value("conta"), {cut(10), padZeros()}},
    {17, 22, Value("dataPagamento")},
    {23, 25, Col("CODIGO_COMPENSACAO"), {cut(3), padZeros()}},
    {26, 40, Col("SEQUENCIAL_ITEM_PAGAMENTO"), kTrimZ},
    {41, 48, Value("sequencia"), kZ},
    {49, 62, Value("cnpjFavorecido"), {cut(14), padZeros()}},
    {63, 65, Lit("BRL")},
    {66, 75, Blanks()},
    {76, 90, Value("valorDocumento"), kZ},
    {91, 96, Lit("000000")},
    {97, 156, Blanks()},
    {157, 162, Lit("000000")},
    {163, 164, Col("TIPO_DOCUMENTO"), kTrimZ},
    {165, 166, Lit("01")},
    {167, 246, Col("RAZAO_SOCIAL_FAVORECIDO"), plain(80)},
    {247, 276, Col("ENDERECO_FORNECEDOR"), plain(30)},
    {277, 291, Col("CIDADE_FORNECEDOR"), plain(15)},
    {292, 293, Col("UF_FORNECEDOR"), plain(2)},
    {294, 301, Value("cep8"), {cut(8), padZeros()}},
    {302, 312, Zeros()},
    {313, 315, Col("CODIGO_BANCO_FORNECEDOR"), {cut(3), padZeros()}},
    {316, 319, Col("CODIGO_AGENCIA_FORNECEDOR"), {cut(4), padZeros()}},
    {320, 323, Blanks()},
    {324, 338, Col("CONTA_CORRENTE"), {cut(15), padZeros()}},
    {339, 339, Blanks()},
    {340, 341, Lit("01")},
    {342, 388, Blanks()},
    {389, 433, Zeros()},
    {434, 443, Zeros()},
    {444, 445, Lit("00")},
    {446, 448, Col("CODIGO_FILIAL"), {cut(3), padZeros()}},
    {449, 498, Col("LINHA_DIGITAVEL_BOLETO"), {cut(50), padZeros()}},
    {499, 600, Blanks()},
}};

// Clears bank, branch and account at 313-338 and puts the account, cut to 10, at 434-443, with
// 444-445 turned from "00" to "01". It must stay below kPay, since objects in one source file are
// initialised in the order they are defined.
const RecordLayout kPayCitibank = Overlay(kPay, {
    {313, 315, Lit("000")},
    {316, 319, Lit("0000")},
    {324, 338, Zeros()},
    {434, 443, Col("CONTA_CORRENTE"), {cut(10), padZeros()}},
    {444, 445, Lit("01")},
}, QStringLiteral("PAY (favorecido no Citibank)"));

// The quantity is written twice, at 4-18 and 49-63, with the total in cents between them at 19-33.
const RecordLayout kTrailer{QStringLiteral("TRL"), 100, false, {
    {1, 3, Lit("TRL")},
    {4, 18, Value("quantidade"), {cut(15), padZeros()}},
    {19, 33, Value("valorTotal"), kZ},
    {34, 48, Zeros()},
    {49, 63, Value("quantidade"), {cut(15), padZeros()}},
    {64, 100, Blanks()},
}};

} // namespace

// Hands out addresses of the constants above, so the layouts are shared, not copied.
const CitibankRecords& CitibankTables() {
    static const CitibankRecords r{&kPay, &kPayCitibank, &kTrailer};
    return r;
}

} // namespace praxo::pagamento

/*
 * Defines the lines of Safra's payment file as constant tables: a row gives the first and last
 * column, where the text comes from and the rules that shape it. The three detail tables come from
 * one builder, which puts the shared columns around the list a payment shape passes in.
 * SafraTables hands out pointers to these file-level objects, so callers share one set and do not
 * own it.
 */
#include "SafraRecords.h"

namespace praxo::pagamento {
namespace {

using namespace records;

// kZ and kB pad but do not cut. A row whose source may be wider than its columns has to list a cut
// itself, as the agency rows do with cut(7).
constexpr Rules kZ{padZeros()};
constexpr Rules kB{padBlanks()};
constexpr Rules kPlain{upper(), padBlanks(), normalise()};

// The header is the first line of the file, so its number at 395-400 is the literal 000001, while
// details and trailer take theirs from "sequencia". "hoje" has no rule to pad or cut it and must
// arrive as exactly six characters.
const RecordLayout kHeader{QStringLiteral("header"), 400, false, {
    {1, 1, Lit("0")},
    {2, 2, Lit("1")},
    {3, 9, Lit("REMESSA")},
    {10, 11, Lit("11")},
    {12, 26, Lit("PAGTOS FORNECED")},
    {27, 34, Value("identificacao"), {cut(8), padZeros()}},
    {35, 35, Lit("S")},
    {36, 37, Blanks()},
    {38, 44, Value("agencia"), {cut(7), padZeros()}},
    {45, 46, Blanks()},
    {47, 76, Value("razaoEmpresa"), {cut(30), upper(), padBlanks(), normalise()}},
    {77, 79, Value("banco"), {cut(3), padZeros()}},
    {80, 94, Value("nomeBanco"), {cut(15), upper(), padBlanks(), normalise()}},
    {95, 100, Value("hoje")},
    {101, 387, Blanks()},
    {388, 388, Lit("S")},
    {389, 394, Value("numeroPagamento"), {cut(6), padZeros()}},
    {395, 400, Lit("000001")},
}};

// Positions 1-142 and 395-400 of every detail; the shape fills 143-394.
RecordLayout detail(const char* name, std::initializer_list<FieldSpec> shape) {
    // The name is decoded as UTF-8 because the transfer's name holds an accented letter, which a
    // Latin-1 reading would show as two characters.
    RecordLayout r{QString::fromUtf8(name), 400, true, {
        {1, 1, Lit("1")},
        {2, 3, Value("tipoInscricao"), kZ},
        {4, 17, Value("cnpjEmpresa"), {cut(14), padZeros()}},
        {18, 25, Value("identificacao"), {cut(8), padZeros()}},
        {26, 28, Blanks()},
        {29, 35, Value("agencia"), {cut(7), padZeros()}},
        {36, 37, Blanks()},
        {38, 38, Col("TIPO"), {cut(1), padBlanks()}},
        {39, 62, Value("sequencialItem"), kZ},
        {63, 76, Value("cnpjFavorecido"), kZ},
        {77, 79, Col("TIPO_DOCUMENTO"), kPlain},
        {80, 89, Value("numeroDocumento"), kB},
        {90, 90, Lit("1")},
        {91, 106, Blanks()},
        {107, 107, Value("tipoPessoa"), kB},
        {108, 108, Lit("C")},
        {109, 110, Col("INDICATIVO_FORMA_PAGAMENTO"), kZ},
        {111, 120, Col("SEQUENCIAL_TITULO_PAGAR"), kZ},
        {121, 126, Value("vencimento"), kZ},
        {127, 139, Value("valorDetalhe"), {cut(13), padZeros()}},
        {140, 142, Col("MODALIDADE_PAGAMENTO"), {cut(3), padBlanks()}},
    }};
    // The shape goes between column 142 and the line number so that the fields stay in ascending
    // order. A shape therefore has to run from 143 to 394 without gap or overlap.
    r.fields.insert(r.fields.end(), shape.begin(), shape.end());
    r.fields.push_back({395, 400, Value("sequencia"), kZ});
    return r;
}

// The payee's name and the paid amount, in every shape.
constexpr FieldSpec kNome{264, 293, Value("nome"), {cut(30), upper(), padBlanks(), normalise()}};
// These rows are used by the three shapes, so moving a column here means adjusting the blanks and
// zeros next to it in each of them.
constexpr FieldSpec kDataPagamento{361, 366, Value("dataPagamento"), kZ};
constexpr FieldSpec kPago{367, 379, Value("pago"), {cut(13), padZeros()}};
// The text is two characters in a field of four, so padding adds two blanks.
constexpr FieldSpec kMoeda{380, 383, Lit("R$"), kB};

// The payee's agency stands at 146-152 but its check digit is apart, at 392. The "agencia" at
// 186-192 is the same value as in the header and at 29-35.
const RecordLayout kTransfer = detail("detalhe (transferência)", {
    {143, 145, Col("CODIGO_BANCO_FORNECEDOR"), kZ},
    {146, 152, Col("CODIGO_AGENCIA_FORNECEDOR"), {cut(7), padZeros()}},
    {153, 155, Lit("000")},
    {156, 165, Col("CONTA_CORRENTE"), {cut(10), padZeros()}},
    {166, 185, Blanks()},
    {186, 192, Value("agencia"), {cut(7), padZeros()}},
    {193, 208, Blanks()},
    {209, 216, Col("CODIGO_ISPB"), {cut(8), padZeros()}},
    {217, 247, Blanks()},
    {248, 263, Zeros()},
    kNome,
    {294, 347, Blanks()},
    {348, 360, Zeros()},
    kDataPagamento, kPago, kMoeda,
    {384, 391, Blanks()},
    {392, 392, Col("DIGITO_AGENCIA_FORNECEDOR"), {cut(1), padBlanks()}},
    {393, 394, Blanks()},
});

// There is no payee account here, so 143-165 holds zeros in place of the bank, agency and account
// that a transfer writes there.
const RecordLayout kCheque = detail("detalhe (cheque)", {
    {143, 145, Lit("000")},
    {146, 152, Lit("0000000")},
    {153, 155, Lit("000")},
    {156, 165, Zeros()},
    {166, 185, Blanks()},
    {186, 192, Lit("0000000")},
    {193, 247, Blanks()},
    {248, 263, Zeros()},
    kNome,
    {294, 347, Blanks()},
    {348, 360, Zeros()},
    kDataPagamento, kPago, kMoeda,
    {384, 394, Blanks()},
});

// The payee's bank code is written twice, at 143-145 and 248-250. The second splits the sixteen
// columns that are zeros in the other shapes into 3 for the bank and 13 for the deductions.
// Likewise 294-347 becomes 10 blanks and the 44 digits of the barcode.
const RecordLayout kBoleto = detail("detalhe (boleto)", {
    {143, 145, Col("CODIGO_BANCO_FORNECEDOR"), {cut(3), padZeros()}},
    {146, 152, Lit("0000000")},
    {153, 155, Lit("000")},
    {156, 165, Zeros()},
    {166, 185, Blanks()},
    {186, 192, Value("agencia"), {cut(7), padZeros()}},
    {193, 208, Value("nossoNumero"), kZ},
    {209, 247, Blanks()},
    {248, 250, Col("CODIGO_BANCO_FORNECEDOR"), kZ},
    {251, 263, Value("descontos"), {cut(13), padZeros()}},
    kNome,
    {294, 303, Blanks()},
    {304, 347, Col("CODIGO_BARRA_BOLETO"), {cut(44), padZeros()}},
    {348, 360, Value("acrescimos"), {cut(13), padZeros()}},
    kDataPagamento, kPago, kMoeda,
    {384, 394, Blanks()},
});

// The boleto sums sit under the detail columns they total: deductions under 251-263,
// charges under 348-360.
const RecordLayout kTrailer{QStringLiteral("trailer"), 400, false, {
    {1, 1, Lit("9")},
    {2, 124, Blanks()},
    {125, 139, Value("valorTotal"), kZ},
    {140, 248, Blanks()},
    {249, 263, Value("somaDescontos"), kZ},
    {264, 345, Blanks()},
    {346, 360, Value("somaAcrescimos"), kZ},
    {361, 364, Blanks()},
    {365, 379, Value("valorTotal"), kZ},
    {380, 394, Blanks()},
    {395, 400, Value("sequencia"), kZ},
}};

} // namespace

// The pointers are listed by position and must follow the order of the struct's members. They aim
// at objects constructed during static initialisation, so another file's static initialiser must
// not read the layouts through them.
const SafraRecords& SafraTables() {
    static const SafraRecords r{&kHeader, &kTransfer, &kCheque, &kBoleto, &kTrailer};
    return r;
}

} // namespace praxo::pagamento

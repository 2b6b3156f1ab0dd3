/*
 * Lays out the bank's payment file as tables of 320-character records: a header, nine detail
 * shapes and a trailer, each field given by its first and last position, its source and its
 * padding rules. A source is a literal, a fill, a column of the item's row or a value the
 * generator composes beforehand under the same key, so a key renamed here must be renamed there
 * too. The details overlay a shared frame, and the tax documents share one more layer on top of
 * it. Layouts are initialised from top to bottom, so a base must stand above those built on it.
 */
#include "UnibancoRecords.h"

namespace praxo::pagamento {
namespace {

using namespace records;

// Pads without cutting, so the value must already fit its field; where it may be longer, firstZ(n)
// cuts it first.
constexpr Rules kZ{padZeros()};
constexpr Rules kB{padBlanks()};

// "first n, upper case, B, accents removed".
constexpr Rules plain(int n) { return {cut(n), upper(), padBlanks(), normalise()}; }
// "first n, Z".
constexpr Rules firstZ(int n) { return {cut(n), padZeros()}; }
// The title number: "upper case, accents removed, first 15, B".
constexpr Rules kNumeroTitulo{upper(), normalise(), cut(15), padBlanks()};

// The paying account: agency, account and its first digit.
constexpr FieldSpec kAgencia(int start) { return {start, start + 3, Value("agencia"), firstZ(4)}; }
// Six positions, so the digit follows at start + 6. Agency, account and digit together take
// eleven: 26-36 in the header, 2-12 in the details.
constexpr FieldSpec kConta(int start) { return {start, start + 5, Value("conta"), firstZ(6)}; }
// A single position with no cut; composeFile has already reduced the digit to one character.
constexpr FieldSpec kDigitoConta(int at) { return {at, at, Value("digitoConta"), kZ}; }

// The closing 000001 is the header's own sequence number, which is why write starts numbering the
// details at 2. Literals without rules fill their fields exactly; the bank's name is shorter than
// its 18 positions and needs the blanks.
const RecordLayout kHeader{QStringLiteral("header"), 320, false, {
    {1, 1, Lit("0")},
    {2, 2, Lit("1")},
    {3, 9, Lit("REMESSA")},
    {10, 11, Lit("08")},
    {12, 25, Lit("CONTAS A PAGAR")},
    kAgencia(26),
    kConta(30),
    kDigitoConta(36),
    {37, 66, Value("razaoEmpresa"), plain(30)},
    {67, 84, Lit("409UNIBANCO"), kB},
    {85, 90, Value("hoje"), kZ},
    {91, 314, Blanks()},
    {315, 320, Lit("000001")},
}};

// The frame every detail of record kind "2" shares; each modality overlays its own fields.
const RecordLayout kDetail{QStringLiteral("detalhe"), 320, true, {
    {1, 1, Lit("2")},
    kAgencia(2),
    kConta(6),
    kDigitoConta(12),
    {13, 50, Blanks()},
    {51, 51, Lit("4")},
    {52, 52, Lit("0")},
    {53, 53, Value("compensacao"), kZ},
    {54, 54, Value("finalidade"), kZ},
    {55, 67, Value("valorLiquido"), kZ},
    {68, 82, Value("sequencialItem"), kZ},
    {83, 88, Value("hoje"), kZ},
    {89, 94, Value("dataPagamento"), kZ},
    {95, 124, Col("RAZAO_SOCIAL_FAVORECIDO"), plain(30)},
    {125, 234, Blanks()},
    {235, 236, Lit("14")},
    {237, 247, Blanks()},
    {248, 258, Zeros()},
    {259, 260, Lit("01")},
    {261, 262, Blanks()},
    {263, 280, Value("controle"), kZ},
    {281, 314, Blanks()},
    {315, 320, Value("sequencia"), kZ},
}};

// The favoured party's bank and agency of the credits and orders.
constexpr FieldSpec kBancoFavorecido{33, 36, Col("CODIGO_BANCO_FORNECEDOR"), firstZ(4)};
constexpr FieldSpec kAgenciaFavorecido{37, 40, Col("CODIGO_AGENCIA_FORNECEDOR"), firstZ(4)};
constexpr FieldSpec kTipoPessoa{281, 282, Value("tipoPessoa"), kZ};
// Fourteen positions: an eleven-digit number gets three zeros in front.
constexpr FieldSpec kCnpjFavorecido{283, 296, Value("cnpjFavorecido"), kZ};
// Shared by details 02 and 03; detail 01 puts contaRegraB in the same position.
constexpr FieldSpec kDigitoContaFavorecido{314, 314, Value("digitoContaFavorecido"), kB};

// The favoured account is split between 41-50 and 314: account 12345 with digit 12 gives
// 0000123451 in the first and 2 in the second. The postal code's first five digits appear twice,
// at 172 and at 307, and its last three at 30.
const RecordLayout kDetail01 = Overlay(kDetail, {
    {13, 29, Blanks()},
    {30, 32, Value("cep3"), kB},
    kBancoFavorecido,
    kAgenciaFavorecido,
    {41, 50, Value("contaRegraA"), kZ},
    {125, 154, Col("ENDERECO_FORNECEDOR"), plain(30)},
    {155, 169, Col("CIDADE_FORNECEDOR"), plain(15)},
    {170, 171, Col("UF_FORNECEDOR"), plain(2)},
    {172, 176, Value("cep5"), kZ},
    {177, 196, Blanks()},
    {197, 216, Value("agenciaBancoFavorecido"), {cut(20), padBlanks()}},
    {217, 219, Lit("000")},
    {220, 234, Col("NUMERO_TITULO"), kNumeroTitulo},
    {261, 261, Lit("0")},
    {262, 262, Blanks()},
    kTipoPessoa,
    kCnpjFavorecido,
    {297, 306, Blanks()},
    {307, 311, Value("cep5"), kZ},
    {312, 312, Blanks()},
    {313, 313, Value("digitoAgenciaFavorecido"), kB},
    {314, 314, Value("contaRegraB"), kB},
}, QStringLiteral("detalhe 01"));

// The account is cut and padded just as dadosFavorecido does it for the control number, so the two
// must change together. The purpose at 307-311 stays blank when the item's code is not 1 to 4.
const RecordLayout kDetail02 = Overlay(kDetail, {
    {13, 32, Blanks()},
    kBancoFavorecido,
    kAgenciaFavorecido,
    {41, 50, Col("CONTA_CORRENTE"), firstZ(10)},
    {125, 219, Blanks()},
    {220, 234, Col("NUMERO_TITULO"), kNumeroTitulo},
    {261, 261, Lit("0")},
    {262, 262, Blanks()},
    kTipoPessoa,
    kCnpjFavorecido,
    {297, 306, Blanks()},
    {307, 311, Value("finalidadeCredito"), kB},
    {312, 313, Blanks()},
    kDigitoContaFavorecido,
}, QStringLiteral("detalhe 02"));

// In the order number, punctuation is dropped before the cut to 15, so 12.345-6 becomes
// 000000000123456. The item's sequence number, padded to 20, takes the positions where details 01,
// 02 and 04 have the person type and tax number.
const RecordLayout kDetail03 = Overlay(kDetail, {
    {13, 32, Blanks()},
    kBancoFavorecido,
    kAgenciaFavorecido,
    {41, 50, Col("CONTA_CORRENTE"), firstZ(10)},
    {54, 54, Lit("0")},
    {125, 219, Blanks()},
    {220, 234, Col("NUMERO_TITULO_BANCO"), {normalise(), digits(), cut(15), padZeros()}},
    {237, 241, Value("camaraOrdem"), kZ},
    {242, 247, Value("vencimentoOriginal"), kZ},
    {281, 300, Value("sequencialItem"), firstZ(20)},
    {301, 313, Blanks()},
    kDigitoContaFavorecido,
}, QStringLiteral("detalhe 03"));

// There is no account to credit: 41-50 is zeros, matching the ten zeros dadosFavorecido puts into
// the control number. The address is filled in as in detail 01.
const RecordLayout kDetail04 = Overlay(kDetail, {
    {13, 29, Blanks()},
    {30, 32, Value("cep3"), kB},
    kBancoFavorecido,
    kAgenciaFavorecido,
    {41, 50, Zeros()},
    {125, 154, Col("ENDERECO_FORNECEDOR"), plain(30)},
    {155, 169, Col("CIDADE_FORNECEDOR"), plain(15)},
    {170, 171, Col("UF_FORNECEDOR"), plain(2)},
    {172, 176, Value("cep5"), kZ},
    {177, 219, Blanks()},
    {220, 234, Col("NUMERO_TITULO"), kNumeroTitulo},
    kTipoPessoa,
    kCnpjFavorecido,
    {297, 314, Blanks()},
}, QStringLiteral("detalhe 04"));

// What the three tax documents share: the taxpayer, the revenue code and, for the DARFs,
// the period, the net value again, the fine and the interest.
const RecordLayout kTax = Overlay(kDetail, {
    {68, 68, Value("tipoTributo"), kZ},
    {69, 82, Value("idContribuinte"), kZ},
    {95, 124, Col("NOME_CONTRIBUINTE"), plain(30)},
    {125, 128, Col("CODIGO_RECEITA_TRIBUTO"), {cut(4), padBlanks()}},
    {129, 136, Col("EXERCICIO"), firstZ(8)},
    {137, 149, Value("valorLiquido"), kZ},
    {150, 162, Value("multa"), kZ},
    {163, 175, Value("mora"), kZ},
    {176, 234, Blanks()},
    {237, 237, Lit("1")},
    {238, 247, Blanks()},
    {248, 258, Value("sequencialItem"), firstZ(11)},
    {261, 262, Blanks()},
});

// Adds the accumulated gross revenue and the percentage to the shared tax fields. They take 13 and
// 5 positions, ending at 50, just before the frame's fixed 4 at 51.
const RecordLayout kDetail05 = Overlay(kTax, {
    {13, 32, Blanks()},
    {33, 45, Value("receitaBruta"), kZ},
    {46, 50, Value("percentual"), kZ},
}, QStringLiteral("detalhe 05"));

// The reference number uses the same first 17 digits as the control number. The blank stretch at
// 238-247 of the shared layer is split into two blanks and the eight-digit due date.
const RecordLayout kDetail06 = Overlay(kTax, {
    {13, 32, Blanks()},
    {33, 49, Col("NUMERO_REFERENCIA_TRIBUTO"), firstZ(17)},
    {50, 50, Blanks()},
    {238, 239, Blanks()},
    {240, 247, Value("vencimentoAAAAMMDD"), kZ},
}, QStringLiteral("detalhe 06"));

// The period is six positions wide instead of eight, so the amounts start at 135 rather than 137.
// They are the gross value, deductions and charges in place of the net value, fine and interest;
// the net value itself remains at 55-67.
const RecordLayout kDetail07 = Overlay(kTax, {
    {129, 134, Col("EXERCICIO"), firstZ(6)},
    {135, 147, Value("valorBruto"), kZ},
    {148, 160, Value("deducoes"), kZ},
    {161, 173, Value("acrescimos"), kZ},
    {174, 234, Blanks()},
    {237, 237, Lit("2")},
}, QStringLiteral("detalhe 07"));

// The bank's own bill: record kind "1", the account block three times, no control number.
const RecordLayout kDetail30 = Overlay(kDetail, {
    {1, 1, Lit("1")},
    kAgencia(13), kConta(17), kDigitoConta(23),
    kAgencia(24), kConta(28), kDigitoConta(34),
    {35, 36, Lit("01")},
    {37, 43, Blanks()},
    {44, 68, Value("sequencialItem"), kZ},
    {69, 70, Lit("14")},
    {71, 72, Lit("01")},
    {73, 83, Value("nossoNumero11"), kZ},
    {84, 89, Value("dataPagamento"), kZ},
    {90, 102, Value("valorDocumento"), firstZ(13)},
    {103, 115, Value("mora"), kZ},
    {116, 128, Zeros()},
    {129, 141, Value("deducoes"), kZ},
    {142, 154, Value("valorLiquido"), kZ},
    {155, 167, Value("acrescimos"), kZ},
    {168, 314, Blanks()},
}, QStringLiteral("detalhe 30"));

// Another bank's bill, its barcode in the FEBRABAN order at 125-168.
const RecordLayout kDetail31 = Overlay(kDetail, {
    {13, 32, Blanks()},
    {33, 36, Col("CODIGO_BANCO_FORNECEDOR"), kZ},
    {37, 50, Blanks()},
    {125, 127, Col("CODIGO_BANCO_FORNECEDOR"), kZ},
    {128, 128, Lit("9")},
    {129, 129, Value("digitoCodigoBarra"), kZ},
    {130, 133, Col("FATOR_VENCIMENTO"), kZ},
    {134, 143, Value("valorDocumento10"), kZ},
    {144, 168, Col("CAMPO_LIVRE"), {normalise(), upper(), padBlanks()}},
    {169, 196, Blanks()},
    {197, 216, Col("NOSSO_NUMERO"), {cut(20), padBlanks()}},
    {217, 219, Blanks()},
    {220, 234, Col("NUMERO_TITULO"), {cut(15), normalise(), upper(), padBlanks()}},
    {237, 241, Blanks()},
    {242, 247, Value("vencimentoDDMMAA"), kZ},
    {281, 285, Col("CODIGO_AGENCIA_FORNECEDOR"), firstZ(5)},
    {286, 300, Col("CONTA_CORRENTE"), firstZ(15)},
    {301, 314, Blanks()},
}, QStringLiteral("detalhe 31"));

// The trailer's own sequence number is also the number of records, so it is written twice: with
// three items both places show 000005.
const RecordLayout kTrailer{QStringLiteral("trailer"), 320, false, {
    {1, 1, Lit("9")},
    {2, 7, Value("quantidade"), firstZ(6)},
    {8, 20, Value("valorTotal"), kZ},
    {21, 26, Value("sequencia"), kZ},
    {27, 314, Blanks()},
    {315, 320, Value("sequencia"), kZ},
}};

} // namespace

// The pointers are matched to the struct's members by position. They all have the same type, so
// two in the wrong order would compile and write items in another modality's shape. A new detail
// also needs its entry in the generator's detailOf.
const UnibancoRecords& UnibancoTables() {
    static const UnibancoRecords r{&kHeader,   &kDetail01, &kDetail02, &kDetail03, &kDetail04, &kDetail05,
                                   &kDetail06, &kDetail07, &kDetail30, &kDetail31, &kTrailer};
    return r;
}

} // namespace praxo::pagamento

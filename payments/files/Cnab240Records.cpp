/*
 * Builds the field tables of a 240-position bank payment file and hands them out as two sets, one
 * generic and one for Banco do Brasil. A field has a first and last position, 1-based and
 * inclusive, a source (literal, filler, composed value or item column) and the rules that fit it
 * to its width. Detail tables grow from a common 13-position start, and the bank's own variants
 * are laid over generic tables. The tables are constants built from top to bottom, so each must
 * stand below whatever it is made from. The two accessors at the end return pointers to them.
 */
#include "Cnab240Records.h"

namespace praxo::pagamento {
namespace {

using namespace records;

// kZ and kB pad and do nothing else, so they suit values already composed to fit their positions.
// A raw column that may carry blanks or run too long needs a trim() or cut() ahead of the padding.
constexpr Rules kZ{padZeros()};
constexpr Rules kTrimZ{trim(), padZeros()};
constexpr Rules kB{padBlanks()};
// The number in the name is the field's width and must equal last - first + 1 wherever the rule is
// used: kPlain30 goes with 44-73, since 73 - 44 + 1 = 30, kPlain20 with 193-212 and kPlain40 with
// 36-75.
constexpr Rules kPlain20{cut(20), upper(), padBlanks(), normalise()};
constexpr Rules kPlain30{cut(30), upper(), padBlanks(), normalise()};
constexpr Rules kPlain40{normalise(), cut(40), upper(), padBlanks()};

// Positions 1-13 of every detail record.
RecordLayout detail(const char* name, std::initializer_list<FieldSpec> rest) {
    // The 3 at position 8 sets detail records apart from the other kinds: 0 and 1 are the file and
    // batch headers, 5 and 9 the batch and file trailers.
    RecordLayout r{QString::fromUtf8(name), 240, true,
                   {{1, 3, Value("banco"), kZ}, {4, 7, Value("lote"), kZ}, {8, 8, Lit("3")}, {9, 13, Value("sequencia"), kZ}}};
    // The fields are appended as given, with no sort, so they must start at 14 and follow in
    // position order. They run to 240 unless the caller appends the rest itself, as segmentN does
    // from 111 on.
    r.fields.insert(r.fields.end(), rest.begin(), rest.end());
    return r;
}

// Positions 18-102 of both headers but the agreement (33-52).
const std::initializer_list<FieldSpec> kCompanyAccount{
    {18, 18, Value("tipoInscricao")},
    {19, 32, Value("cnpjEmpresa"), {cut(14), padZeros()}},
    {53, 57, Value("agencia"), {cut(5), padZeros()}},
    {58, 58, Value("digitoAgencia"), {cut(1), padBlanks()}},
    {59, 70, Value("conta"), {cut(12), padZeros()}},
    {71, 71, Value("digitoConta1")},
    {72, 72, Value("digitoConta2")},
    {73, 102, Value("razaoEmpresa"), kPlain30},
};

// Takes the layout by value, so it extends its own copy. The caller must leave 18-32 and 53-102
// out of its list, or those positions would be described twice.
RecordLayout withCompany(RecordLayout r) {
    r.fields.insert(r.fields.end(), kCompanyAccount.begin(), kCompanyAccount.end());
    // The company fields were appended behind the layout's last field, so they are moved to their
    // places: in the file header 9-17 is then followed by 18, 19-32, 33-52 and 53-57. The sort
    // looks at first positions alone and neither finds overlaps nor fills gaps.
    std::stable_sort(r.fields.begin(), r.fields.end(), [](const FieldSpec& a, const FieldSpec& b) { return a.start < b.start; });
    return r;
}

// The list jumps from 17 to 33 and from 52 to 103, exactly the room that withCompany fills. After
// a change the merged fields must still join up from 1 to 240.
const RecordLayout kFileHeader = withCompany({QStringLiteral("header do arquivo"), 240, false, {
    {1, 3, Value("banco"), kZ},
    {4, 7, Lit("0000")},
    {8, 8, Lit("0")},
    {9, 17, Blanks()},
    {33, 52, Value("convenio"), kB},
    {103, 132, Value("nomeBanco"), kPlain30},
    {133, 142, Blanks()},
    {143, 143, Lit("1")},
    {144, 151, Value("hoje")},
    {152, 157, Value("agora")},
    {158, 163, Value("numeroPagamento"), kZ},
    {164, 166, Value("versao"), kZ},
    {167, 171, Value("densidade"), kZ},
    {172, 191, Value("pix"), kB},
    {192, 240, Blanks()},
}});

// Leaves the same gaps for the company fields as the file header, but treats the agreement
// differently: cut to 9 and zero-filled at 33-41 with blanks after it, where the file header gives
// it all of 33-52, blank-filled.
const RecordLayout kBatchHeader = withCompany({QStringLiteral("header do lote"), 240, false, {
    {1, 3, Value("banco"), kZ},
    {4, 7, Value("lote"), kZ},
    {8, 8, Lit("1")},
    {9, 9, Lit("C")},
    {10, 11, Value("finalidadeLote"), kZ},
    {12, 13, Value("modalidadeLote"), kZ},
    {14, 16, Value("versaoLote"), kZ},
    {17, 17, Blanks()},
    {33, 41, Value("convenio"), {cut(9), padZeros()}},
    {42, 52, Blanks()},
    {103, 142, Blanks()},
    {143, 172, Value("endereco"), kPlain30},
    {173, 192, Blanks()},
    {193, 212, Value("cidade"), kPlain20},
    {213, 217, Value("cep"), kZ},
    {218, 220, Value("complementoCep"), kZ},
    {221, 222, Value("uf"), {cut(2), upper(), padBlanks(), normalise()}},
    {223, 224, Value("formaPagamento"), kB},
    {225, 240, Blanks()},
}});

// Bank, agency and account come straight from the item's columns, while the two account digits,
// the date and the amount are composed values that the generator has to set for the item before
// this record is written.
const RecordLayout kSegmentA = detail("segmento A", {
    {14, 14, Lit("A")},
    {15, 15, Lit("0")},
    {16, 17, Lit("00")},
    {18, 20, Col("CODIGO_COMPENSACAO"), kTrimZ},
    {21, 23, Col("CODIGO_BANCO_FORNECEDOR"), kTrimZ},
    {24, 28, Col("CODIGO_AGENCIA_FORNECEDOR"), kTrimZ},
    {29, 29, Col("DIGITO_AGENCIA_FORNECEDOR"), {cut(1), padBlanks()}},
    {30, 41, Col("CONTA_CORRENTE"), kTrimZ},
    {42, 42, Value("digitoContaFavorecido1")},
    {43, 43, Value("digitoContaFavorecido2")},
    {44, 73, Col("RAZAO_SOCIAL_FAVORECIDO"), kPlain30},
    {74, 93, Value("seuNumero"), kB},
    {94, 101, Value("dataPagamento")},
    {102, 104, Lit("BRL")},
    {105, 119, Zeros()},
    {120, 134, Value("valorBruto"), kZ},
    {135, 154, Blanks()},
    {155, 162, Zeros()},
    {163, 177, Zeros()},
    {178, 217, Blanks()},
    {218, 219, Col("COMP_TIPO_SERVICO"), kTrimZ},
    {220, 224, Col("FINALIDADE_DOC"), kTrimZ},
    {225, 226, Value("tipoContaFavorecido"), kB},
    {227, 229, Blanks()},
    {230, 230, Lit("0")},
    {231, 240, Blanks()},
});

// The postcode is split over two composed values, five positions at 118-122 and three at 123-125.
// The three address columns are normalised before they are cut, so the cut counts the normalised
// text.
const RecordLayout kSegmentB = detail("segmento B", {
    {14, 14, Lit("B")},
    {15, 17, Blanks()},
    {18, 18, Value("tipoPessoaFavorecido")},
    {19, 32, Value("cnpjFavorecido"), {cut(14), padZeros()}},
    {33, 62, Col("ENDERECO_FORNECEDOR"), {normalise(), cut(30), upper(), padBlanks()}},
    {63, 82, Blanks()},
    {83, 97, Col("BAIRRO_FORNECEDOR"), {normalise(), cut(15), upper(), padBlanks()}},
    {98, 117, Col("CIDADE_FORNECEDOR"), {normalise(), cut(20), upper(), padBlanks()}},
    {118, 122, Value("cep5"), kZ},
    {123, 125, Value("cep3"), kB},
    {126, 127, Col("UF_FORNECEDOR"), {upper(), padBlanks()}},
    {128, 135, Value("vencimento")},
    {136, 150, Value("valorBruto"), kZ},
    {151, 165, Value("abatimento"), kZ},
    {166, 180, Value("descontos"), kZ},
    {181, 195, Value("mora"), kZ},
    {196, 210, Zeros()},
    {211, 225, Blanks()},
    {226, 226, Lit("0")},
    {227, 232, Zeros()},
    {233, 240, Blanks()},
});

// The bar code has 44 positions (61 - 18 + 1) and no cut among its rules, so the composed value
// must not be longer than that.
const RecordLayout kSegmentJ = detail("segmento J", {
    {14, 14, Lit("J")},
    {15, 15, Lit("0")},
    {16, 17, Lit("00")},
    {18, 61, Value("codigoBarras"), {normalise(), upper(), padZeros()}},
    {62, 91, Col("RAZAO_SOCIAL_FAVORECIDO"), kPlain30},
    {92, 99, Value("vencimentoOriginal")},
    {100, 114, Value("nominal"), kZ},
    {115, 129, Value("descontos"), kZ},
    {130, 144, Value("acrescimos"), kZ},
    {145, 152, Value("dataPagamento")},
    {153, 167, Value("valorBruto"), kZ},
    {168, 182, Zeros()},
    {183, 202, Value("seuNumero"), kB},
    {203, 222, Blanks()},
    {223, 224, Col("CODIGO_INDICE"), kTrimZ},
    {225, 240, Blanks()},
});

// Position 14 holds J as in segment J; the 52 at 18-19 tells the two apart, where segment J has
// the start of its bar code. Tax numbers have 15 positions here against 14 in segment B, hence the
// different cut for the same cnpjFavorecido.
const RecordLayout kSegmentJ52 = detail("segmento J-52", {
    {14, 14, Lit("J")},
    {15, 15, Blanks()},
    {16, 17, Lit("00")},
    {18, 19, Lit("52")},
    {20, 20, Value("tipoPessoaPagador")},
    {21, 35, Value("cnpjPagador"), {cut(15), padZeros()}},
    {36, 75, Col("RAZAO_SOCIAL_PAGADOR"), kPlain40},
    {76, 76, Value("tipoPessoaFavorecido")},
    {77, 91, Value("cnpjFavorecido"), {cut(15), padZeros()}},
    {92, 131, Col("RAZAO_SOCIAL_FAVORECIDO"), kPlain40},
    {132, 132, Value("tipoPessoaSacador")},
    {133, 147, Value("cnpjSacador"), {cut(15), padZeros()}},
    {148, 187, Col("RAZAO_SOCIAL_SACADOR"), kPlain40},
    {188, 240, Blanks()},
});

// The bar code is read from the item's column, cut to its 44 positions and blank-filled, whereas
// segment J takes a composed value and zero-fills it.
const RecordLayout kSegmentO = detail("segmento O", {
    {14, 14, Lit("O")},
    {15, 15, Lit("0")},
    {16, 17, Lit("00")},
    {18, 61, Col("CODIGO_BARRA_BOLETO"), {cut(44), normalise(), upper(), padBlanks()}},
    {62, 91, Col("RAZAO_SOCIAL_FAVORECIDO"), kPlain30},
    {92, 99, Value("vencimentoBoleto")},
    {100, 107, Value("pagamentoBoleto")},
    {108, 122, Value("valorBruto"), kZ},
    {123, 142, Value("seuNumero"), kB},
    {143, 162, Col("NOSSO_NUMERO"), {cut(20), padBlanks()}},
    {163, 240, Blanks()},
});

// The FGTS complement, 240 wide: revenue, contributor, FGTS identifier, seal and its digit.
const RecordLayout kSegmentW = detail("segmento W", {
    {14, 14, Lit("W")},
    {15, 15, Lit("1")},
    {16, 16, Lit("1")},
    {17, 176, Blanks()},
    {177, 178, Lit("01")},
    {179, 184, Col("CODIGO_RECEITA_TRIBUTO"), {cut(6), padBlanks()}},
    {185, 186, Col("TIPO_CONTRIBUINTE"), {cut(2), padBlanks()}},
    {187, 200, Value("idContribuinteAlfa"), {cut(14), padBlanks()}},
    {201, 216, Col("ID_FGTS"), {cut(16), padBlanks()}},
    {217, 225, Col("NUMERO_LACRE_CONECT_SOCIAL"), {trim(), cut(9), padZeros()}},
    {226, 227, Col("DIGITO_LACRE_CONECT_SOCIAL"), {trim(), cut(2), padZeros()}},
    {228, 240, Blanks()},
});

// Segment N: the common part and each tax's part.
const std::initializer_list<FieldSpec> kTaxStart{
    {111, 116, Col("CODIGO_RECEITA_TRIBUTO"), {cut(6), padBlanks()}},
    {117, 118, Col("TIPO_CONTRIBUINTE"), {trim(), cut(2), padZeros()}},
    {119, 132, Value("idContribuinte"), {cut(14), padZeros()}},
};

// Joins four pieces already in position order, so no sort is needed: 1-110 from detail, 111-132
// from kTaxStart, the tax's own fields and the closing blanks. The tax list must therefore cover
// 133-230 without a gap. The amount at 96-110 is common to all taxes, and each tax list repeats it
// at a place of its own, such as 160-174 for the DARF.
RecordLayout segmentN(const char* name, std::initializer_list<FieldSpec> tax) {
    RecordLayout r = detail(name, {
        {14, 14, Lit("N")},
        {15, 15, Lit("0")},
        {16, 17, Lit("00")},
        {18, 37, Value("seuNumero"), kB},
        {38, 57, Blanks()},
        {58, 87, Col("NOME_CONTRIBUINTE"), kPlain30},
        {88, 95, Value("dataPagamento")},
        {96, 110, Value("valorBruto"), kZ},
    });
    r.fields.insert(r.fields.end(), kTaxStart.begin(), kTaxStart.end());
    r.fields.insert(r.fields.end(), tax.begin(), tax.end());
    r.fields.push_back({231, 240, Blanks()});
    return r;
}

const RecordLayout kSegmentN16 = segmentN("segmento N (DARF)", {
    {133, 134, Value("modalidadeLote"), {cut(2), padBlanks()}},
    {135, 142, Col("EXERCICIO"), {trim(), cut(8), padZeros()}},
    {143, 159, Col("NUMERO_REFERENCIA_TRIBUTO"), {cut(17), padBlanks()}},
    {160, 174, Value("valorBruto"), kZ},
    {175, 189, Value("multa"), kZ},
    {190, 204, Value("moraOutras"), kZ},
    {205, 212, Value("vencimento")},
    {213, 230, Blanks()},
});

// The period takes 6 positions here and 8 in the DARF, so the amount can follow at 141. Copying a
// field from one tax to another means working out its positions again.
const RecordLayout kSegmentN17 = segmentN("segmento N (GPS)", {
    {133, 134, Value("modalidadeLote"), {cut(2), padBlanks()}},
    {135, 140, Col("EXERCICIO"), {trim(), cut(6), padZeros()}},
    {141, 155, Value("valorBruto"), kZ},
    {156, 170, Value("outrasEntidades"), kZ},
    {171, 185, Zeros()},
    {186, 230, Blanks()},
});

const RecordLayout kSegmentN18 = segmentN("segmento N (DARF Simples)", {
    {133, 134, Value("modalidadeLote"), {cut(2), padBlanks()}},
    {135, 142, Col("EXERCICIO"), {trim(), cut(8), padZeros()}},
    {143, 157, Value("receitaBruta"), kZ},
    {158, 164, Value("percentual"), kZ},
    {165, 179, Value("valorBruto"), kZ},
    {180, 194, Value("multa"), kZ},
    {195, 209, Value("moraOutras"), kZ},
    {210, 230, Blanks()},
});

// The total has 18 positions (24-41) against the 15 of an item's amount, which leaves room for a
// thousand times the largest single amount.
const RecordLayout kBatchTrailer{QStringLiteral("trailer do lote"), 240, false, {
    {1, 3, Value("banco"), kZ},
    {4, 7, Value("lote"), kZ},
    {8, 8, Lit("5")},
    {9, 17, Blanks()},
    {18, 23, Value("registrosLote"), kZ},
    {24, 41, Value("totalLote"), kZ},
    {42, 59, Zeros()},
    {60, 65, Lit("000000")},
    {66, 240, Blanks()},
}};

const RecordLayout kFileTrailer{QStringLiteral("trailer do arquivo"), 240, false, {
    {1, 3, Value("banco"), kZ},
    {4, 7, Lit("9999")},
    {8, 8, Lit("9")},
    {9, 17, Blanks()},
    {18, 23, Value("quantidadeLotes"), kZ},
    {24, 29, Value("registros"), kZ},
    {30, 35, Lit("000000")},
    {36, 240, Blanks()},
}};

// Banco do Brasil: the agreement with "0126", its own name and versions, the item key as
// the company's reference, the clearing code chosen by value, the tax fields zero-filled.
const std::initializer_list<FieldSpec> kAgreementBrasil{
    {33, 41, Value("convenio"), {cut(9), padZeros()}},
    {42, 45, Lit("0126")},
    {46, 52, Blanks()},
};

// The agreement goes on first and the record's own changes second. Both work on copies, so the
// generic table stays as it is for the other set.
RecordLayout withAgreementBrasil(const RecordLayout& base, std::initializer_list<FieldSpec> more) {
    RecordLayout r = Overlay(base, kAgreementBrasil);
    return Overlay(r, more);
}

// The last three entries together replace 172-191 and 192-240 of the base, which also removes the
// pix value. Ranges laid over a table should end where base fields end, as these do, so that no
// base field is left half covered.
const RecordLayout kFileHeaderBrasil = withAgreementBrasil(kFileHeader, {
    {103, 132, Lit("BANCO DO BRASIL"), kB},
    {164, 166, Lit("030")},
    {167, 171, Lit("00000")},
    {172, 225, Blanks()},
    {226, 228, Lit("000")},
    {229, 240, Blanks()},
});

const RecordLayout kBatchHeaderBrasil = withAgreementBrasil(kBatchHeader, {
    {14, 16, Lit("020")},
    {223, 240, Blanks()},
});

// The blanks at 178-229 take the place of five base fields, the service type, the purpose and the
// account type among them; position 230 keeps the 0 of the base.
const RecordLayout kSegmentABrasil = Overlay(kSegmentA, {
    {18, 20, Value("compensacaoBrasil")},
    {74, 93, Value("sequencialItem"), kB},
    {178, 229, Blanks()},
});
// This table and the next are laid over the Banco do Brasil segment A, not the generic one, so
// they inherit its clearing code and item key. This one blanks the agency digit; the next blanks
// 21-43, the payee's whole bank, agency and account.
const RecordLayout kSegmentABrasil03 = Overlay(kSegmentABrasil, {{29, 29, Blanks()}});
const RecordLayout kSegmentABrasil10 = Overlay(kSegmentABrasil, {{21, 43, Blanks()}});

const RecordLayout kSegmentBBrasil = Overlay(kSegmentB, {{211, 240, Blanks()}});

const RecordLayout kSegmentJBrasil = Overlay(kSegmentJ, {
    {92, 99, Value("vencimento")},
    {183, 202, Value("sequencialItem"), kPlain20},
    {203, 222, Col("NOSSO_NUMERO"), {cut(20), padBlanks()}},
});

const RecordLayout kSegmentOBrasil = Overlay(kSegmentO, {
    {92, 99, Value("vencimento")},
    {100, 107, Value("dataPagamento")},
    {123, 142, Value("sequencialItem"), kPlain20},
});

const std::initializer_list<FieldSpec> kTaxBrasil{
    {18, 37, Value("sequencialItem"), kPlain20},
    {111, 116, Col("CODIGO_RECEITA_TRIBUTO"), {trim(), cut(6), padZeros()}},
};

// The changes common to the taxes go on first, then those of a single tax. With the default empty
// list the second overlay has nothing to change, as for the GPS and the DARF Simples.
RecordLayout taxBrasil(const RecordLayout& base, std::initializer_list<FieldSpec> more = {}) {
    return Overlay(Overlay(base, kTaxBrasil), more);
}

const RecordLayout kSegmentN16Brasil = taxBrasil(kSegmentN16, {{143, 159, Col("NUMERO_REFERENCIA_TRIBUTO"), {trim(), cut(17), padZeros()}}});
const RecordLayout kSegmentN17Brasil = taxBrasil(kSegmentN17);
const RecordLayout kSegmentN18Brasil = taxBrasil(kSegmentN18);

// There is no generic DARJ, so the table is built here and overlaid at once. digits() comes before
// cut() so that punctuation doesn't use up the width: 12.345.678 keeps all eight digits, while
// cutting to eight first would leave 12.345.6.
const RecordLayout kSegmentN21Brasil = taxBrasil(segmentN("segmento N (DARJ)", {
    {133, 140, Col("INSCRICAO_ESTADUAL_TRIBUTO"), {digits(), cut(8), padZeros()}},
    {141, 156, Col("NUMERO_TITULO"), {digits(), cut(16), padZeros()}},
    {157, 171, Value("valorBruto"), kZ},
    {172, 186, Zeros()},
    {187, 201, Value("mora"), kZ},
    {202, 216, Value("multa"), kZ},
    {217, 224, Value("vencimento")},
    {225, 230, Col("EXERCICIO"), {trim(), cut(6), padZeros()}},
}));

// The two amounts at 202-215 and 216-229 have 14 positions, one fewer than the amounts of the
// other taxes, so their ranges can't be copied from there.
const RecordLayout kSegmentN22Brasil = taxBrasil(segmentN("segmento N (GARE)", {
    {133, 134, Value("modalidadeLote"), kZ},
    {135, 142, Value("vencimento")},
    {143, 154, Col("INSCRICAO_ESTADUAL_TRIBUTO"), {digits(), cut(12), padZeros()}},
    {155, 167, Col("CODIGO_DIVIDA_ATIVA"), {digits(), cut(13), padZeros()}},
    {168, 173, Col("EXERCICIO"), {trim(), cut(6), padZeros()}},
    {174, 186, Col("NUMERO_PARCELA_NOTIFICACAO"), {digits(), cut(13), padZeros()}},
    {187, 201, Value("valorBruto"), kZ},
    {202, 215, Value("moraOutras"), kZ},
    {216, 229, Value("multa"), kZ},
    {230, 230, Blanks()},
}));

const RecordLayout kBatchTrailerBrasil = Overlay(kBatchTrailer, {{60, 240, Blanks()}});

} // namespace

std::vector<const RecordLayout*> Cnab240Records::All() const {
    std::vector<const RecordLayout*> all{fileHeader, batchHeader, segmentA, segmentA03, segmentA10, segmentB,
                                         segmentJ, segmentJ52, segmentO, segmentW, segmentN16, segmentN17,
                                         segmentN18, segmentN21, segmentN22, batchTrailer, batchTrailerBoleto,
                                         fileTrailer};
    // A set without some record holds a null pointer in its place, and callers of All() get none
    // of those. Repeated tables stay: the generic set yields 16 entries from 18 places, with
    // segment A three times and the batch trailer twice.
    all.erase(std::remove(all.begin(), all.end(), nullptr), all.end());
    return all;
}

// The initialiser goes by position, so its order must match the struct's members. The two nulls
// stand for the DARJ and the GARE, which this set lacks; code that picks a segment directly has to
// allow for them. Modalities 03 and 10 use the ordinary segment A.
const Cnab240Records& GenericRecords() {
    static const Cnab240Records r{&kFileHeader, &kBatchHeader, &kSegmentA, &kSegmentA, &kSegmentA, &kSegmentB,
                                  &kSegmentJ, &kSegmentJ52, &kSegmentO, &kSegmentW, &kSegmentN16, &kSegmentN17,
                                  &kSegmentN18, nullptr, nullptr, &kBatchTrailer, &kBatchTrailer, &kFileTrailer};
    return r;
}

// J-52, segment W and the file trailer are the generic tables themselves, so a change to one of
// those reaches both sets. Boleto batches also close with the generic trailer, which keeps the
// zeros at 60-65 that this bank's other batches leave blank.
const Cnab240Records& BrasilRecords() {
    static const Cnab240Records r{&kFileHeaderBrasil, &kBatchHeaderBrasil, &kSegmentABrasil, &kSegmentABrasil03,
                                  &kSegmentABrasil10, &kSegmentBBrasil, &kSegmentJBrasil, &kSegmentJ52,
                                  &kSegmentOBrasil, &kSegmentW, &kSegmentN16Brasil, &kSegmentN17Brasil,
                                  &kSegmentN18Brasil, &kSegmentN21Brasil, &kSegmentN22Brasil, &kBatchTrailerBrasil,
                                  &kBatchTrailer, &kFileTrailer};
    return r;
}

} // namespace praxo::pagamento

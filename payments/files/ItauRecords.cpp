/*
 * Builds the record layouts of Itaú's payment file once and shares them through ItauTables().
 * Headers, segments A, B and J-52 and the trailers are overlays on Banco do Brasil's layouts,
 * while J, O and the tax segments N are written out by position. Variants are derived in steps
 * from a base, so statement order in build() matters: each base must be complete before it is
 * copied. Layouts only name their data, either a composed value the generator stores under the
 * same key or a column of the item.
 */
#include "ItauRecords.h"

#include "Cnab240Records.h"

#include <algorithm>

namespace praxo::pagamento {
namespace {

using namespace records;

constexpr Rules kZ{padZeros()};
constexpr Rules kB{padBlanks()};
constexpr Rules kPlain20{cut(20), upper(), padBlanks(), normalise()};
constexpr Rules kPlain30{cut(30), upper(), padBlanks(), normalise()};

// Adds the common detail prefix (columns 1-13), so the caller's fields start at 14. The other
// detail layouts here come from Banco do Brasil's and don't pass through it.
RecordLayout detail(const char* name, std::initializer_list<FieldSpec> rest) {
    RecordLayout r{QString::fromUtf8(name), 240, true,
                   {{1, 3, Value("banco"), kZ}, {4, 7, Value("lote"), kZ}, {8, 8, Lit("3")}, {9, 13, Value("sequencia"), kZ}}};
    r.fields.insert(r.fields.end(), rest.begin(), rest.end());
    return r;
}

// Segment N: the tax's own fields (18-165) between the common ones.
RecordLayout segmentN(const char* name, std::initializer_list<FieldSpec> tax) {
    // The tax fields passed in must fill 18-165 exactly, because the taxpayer's name is placed at
    // 166 whatever they cover. Lists that need nothing near the end therefore finish with blanks
    // up to 165.
    RecordLayout r = detail(name, {{14, 14, Lit("N")}, {15, 17, Lit("000")}});
    r.fields.insert(r.fields.end(), tax.begin(), tax.end());
    r.fields.push_back({166, 195, Col("NOME_CONTRIBUINTE"), kPlain30});
    r.fields.push_back({196, 215, Value("sequencialItem"), kB});
    r.fields.push_back({216, 240, Blanks()});
    return r;
}

// The fields every tax shares: revenue (20-23), taxpayer kind (24) and number (25-38).
constexpr FieldSpec kReceita{20, 23, Col("CODIGO_RECEITA_TRIBUTO"), {cut(4), padBlanks()}};
// Shared by the layouts for forms 16, 18, 22 and 25. The GPS layout doesn't use it: there the
// period starts at 24 and the taxpayer number moves to 30-43.
constexpr FieldSpec kTipoContribuinte{24, 24, Col("TIPO_CONTRIBUINTE"), {cut(1), padZeros()}};
constexpr FieldSpec kContribuinte{25, 38, Value("idContribuinte"), {cut(14), padZeros()}};

// Owns the layouts built here. The ordinary batch trailer has no member because it is used
// unchanged from Banco do Brasil's set.
struct Tables {
    RecordLayout fileHeader, batchHeader;
    RecordLayout aOutro, aItau, aItauSemConta, aPix45, aOutroPix47, aItauPix47;
    RecordLayout b, bPix, j, jPix, j52, j52Pix, o;
    RecordLayout n17, n16, n18, n22, n25, bTributo, bTributoGare;
    RecordLayout trailerN, trailerO, fileTrailer;
};

// Assembles every layout from top to bottom. Overlay returns a new layout and leaves its base
// alone, so Banco do Brasil's tables aren't affected, but a later change to a base isn't seen by
// variants already made from it.
Tables build() {
    const Cnab240Records& bb = BrasilRecords();
    Tables t;
    // The account digit sits in column 72 with 71 blank, in this header and in the batch header
    // alike. It has no padding rule, as the generator supplies exactly one character, "0" when the
    // account has no digit.
    t.fileHeader = Overlay(*bb.fileHeader, {
        {9, 14, Blanks()},
        {15, 17, Lit("080")},
        {33, 52, Blanks()},
        {58, 58, Blanks()},
        {71, 71, Blanks()},
        {72, 72, Value("digitoConta")},
        {103, 132, Lit("BANCO ITAU SA"), kB},
        {158, 166, Lit("000000000")},
        {172, 240, Blanks()},
    }, QStringLiteral("header do arquivo"));
    t.batchHeader = Overlay(*bb.batchHeader, {
        {14, 16, Lit("040")},
        {33, 52, Blanks()},
        {58, 58, Blanks()},
        {71, 71, Blanks()},
        {72, 72, Value("digitoConta")},
        {173, 177, Lit("00000")},
        {178, 192, Blanks()},
    }, QStringLiteral("header do lote"));

    // Segment A of a payee at another bank; the other forms overlay its account block.
    const RecordLayout a = Overlay(*bb.segmentA, {
        {15, 17, Lit("000")},
        {18, 20, Lit("000")},
        {21, 23, Col("CODIGO_BANCO_FORNECEDOR"), kZ},
        {24, 28, Col("CODIGO_AGENCIA_FORNECEDOR"), {cut(5), padZeros()}},
        {29, 29, Blanks()},
        {30, 41, Col("CONTA_CORRENTE"), {cut(12), padZeros()}},
        {42, 42, Value("digitoConta42")},
        {43, 43, Value("digitoConta43")},
        {102, 104, Lit("009")},
        {178, 197, Blanks()},
        {198, 203, Lit("000000")},
        {204, 217, Value("cnpjFavorecido"), {cut(14), padZeros()}},
        {218, 229, Blanks()},
    }, QStringLiteral("segmento A"));
    // Used as it stands for a payee at another bank; the copies that follow change only the
    // account block or the Pix fields.
    t.aOutro = a;
    // An Itaú account is shorter, so fixed zeros fill the room in front: agency 1234 prints as
    // "01234" in 24-28, and account 12345 as "000000012345" in 30-41. The digit goes to column 43
    // alone.
    t.aItau = Overlay(a, {
        {21, 23, Lit("341")},
        {24, 24, Lit("0")},
        {25, 28, Col("CODIGO_AGENCIA_FORNECEDOR"), {cut(4), padZeros()}},
        {30, 36, Lit("0000000")},
        {37, 41, Col("CONTA_CORRENTE"), kZ},
        {42, 42, Blanks()},
        {43, 43, Value("digitoConta43Itau"), {cut(1), padBlanks()}},
    });
    // Keeps Itaú's bank number and the agency, zeroing only the account and its digit.
    t.aItauSemConta = Overlay(t.aItau, {{37, 41, Lit("00000")}, {43, 43, Lit("0")}});
    // The extra fields that Pix transfers need (105-119), kept in one list so the three Pix
    // variants of segment A can't drift apart.
    const std::initializer_list<FieldSpec> ispb{
        {105, 112, Col("CODIGO_ISPB"), kZ},
        {113, 114, Lit("04")},
        {115, 119, Lit("00000")},
    };
    // The payee's bank, agency, account and digits (21-43) are blanked as one field. The payment
    // is addressed by the Pix key, which segment B carries for this form.
    t.aPix45 = Overlay(Overlay(a, {{18, 20, Lit("009")}, {21, 43, Blanks()}}), ispb);
    t.aOutroPix47 = Overlay(a, ispb);
    t.aItauPix47 = Overlay(t.aItau, ispb);

    t.b = Overlay(*bb.segmentB, {
        {15, 17, Blanks()},
        {118, 125, Value("cep8"), kZ},
        {128, 227, Col("EMAIL_FORNECEDOR"), {normalise(), cut(100), upper(), padBlanks()}},
        {228, 240, Blanks()},
    }, QStringLiteral("segmento B"));
    // Reuses the columns of the supplier's e-mail (128-227) for the Pix key and puts the key type
    // in 15-17, which the ordinary segment B leaves blank.
    t.bPix = Overlay(t.b, {
        {15, 17, Col("TIPO_CHAVE"), kB},
        {128, 227, Col("CHAVE_PIX"), {upper(), padBlanks()}},
    });

    // Columns 18-61 rebuild the boleto's 44-position barcode from its parts: 3 + 1 + 1 + 4 + 10 +
    // 25. The value inside the barcode is the document's, 10 wide; the amount paid has its own
    // 15-wide fields further on.
    t.j = detail("segmento J", {
        {14, 14, Lit("J")},
        {15, 17, Lit("000")},
        {18, 20, Col("CODIGO_BANCO_FORNECEDOR"), kZ},
        {21, 21, Lit("9")},
        {22, 22, Col("DIGITO_CODIGO_BARRA"), {cut(1), padZeros()}},
        {23, 26, Col("FATOR_VENCIMENTO"), kZ},
        {27, 36, Value("valorDocumento"), kZ},
        {37, 61, Col("CAMPO_LIVRE"), {normalise(), upper(), padBlanks()}},
        {62, 91, Col("RAZAO_SOCIAL_FAVORECIDO"), kPlain30},
        {92, 99, Value("vencimento")},
        {100, 114, Value("valorItem"), kZ},
        {115, 129, Value("descontos"), kZ},
        {130, 144, Value("moraMulta"), kZ},
        {145, 152, Value("dataPagamento")},
        {153, 167, Value("valorItem"), kZ},
        {168, 182, Zeros()},
        {183, 202, Value("sequencialItem"), kPlain20},
        {203, 240, Blanks()},
    });
    // A Pix payment has no barcode, so its 44 positions become zeros; the QR code goes in the J-52
    // record instead.
    t.jPix = Overlay(t.j, {{18, 61, Zeros()}});
    t.j52 = Overlay(*bb.segmentJ52, {{15, 17, Lit("000")}}, QStringLiteral("segmento J-52"));
    // The QR code gets 77 columns and the key the remaining 32, up to the end of the record.
    t.j52Pix = Overlay(t.j52, {
        {132, 208, Col("PIX_QRCODE"), kB},
        {209, 240, Col("CHAVE_PIX"), kB},
    });

    // The full digitable line, up to 48 characters, identifies the bill, so no barcode parts are
    // needed here.
    t.o = detail("segmento O", {
        {14, 14, Lit("O")},
        {15, 17, Lit("000")},
        {18, 65, Col("LINHA_DIGITAVEL_BOLETO"), {cut(48), padBlanks()}},
        {66, 95, Col("NOME_CONTRIBUINTE"), {cut(30), padBlanks()}},
        {96, 103, Value("vencimento")},
        {104, 106, Lit("REA")},
        {107, 121, Value("valorItem"), kZ},
        {122, 136, Value("valorItem"), kZ},
        {137, 144, Value("dataPagamento")},
        {145, 159, Zeros()},
        {160, 174, Blanks()},
        {175, 194, Value("sequencialItem"), kB},
        {195, 240, Blanks()},
    });

    // Takes its payment code from the INSS parameter column rather than the tax revenue column.
    // The period is 6 wide here and in the GARE layout, 8 in both DARF layouts and 4 in the IPVA
    // one, all cut from the same EXERCICIO column.
    t.n17 = segmentN("segmento N (GPS)", {
        {18, 19, Lit("01")},
        {20, 23, Col("CODIGO_PARAMETRO_PAG_INSS"), {cut(4), padZeros()}},
        {24, 29, Col("EXERCICIO"), {cut(6), padZeros()}},
        {30, 43, Value("idContribuinte"), {cut(14), padZeros()}},
        {44, 57, Value("valorBruto"), kZ},
        {58, 71, Value("acrescimos"), kZ},
        {72, 85, Zeros()},
        {86, 99, Value("valorItem"), kZ},
        {100, 107, Value("dataPagamento")},
        {108, 165, Blanks()},
    });
    t.n16 = segmentN("segmento N (DARF)", {
        {18, 19, Lit("02")},
        kReceita, kTipoContribuinte, kContribuinte,
        {39, 46, Col("EXERCICIO"), {cut(8), padZeros()}},
        {47, 63, Col("NUMERO_REFERENCIA_TRIBUTO"), {cut(17), padZeros()}},
        {64, 77, Value("valorBruto"), kZ},
        {78, 91, Zeros()},
        {92, 105, Value("acrescimos"), kZ},
        {106, 119, Value("valorItem"), kZ},
        {120, 127, Value("vencimento")},
        {128, 135, Value("dataPagamento")},
        {136, 165, Blanks()},
    });
    // Has the accumulated revenue and its percentage where the ordinary DARF has a reference
    // number. Penalty comes before interest here, while the GARE layout prints interest first, so
    // the two pairs of lines can't be copied across.
    t.n18 = segmentN("segmento N (DARF Simples)", {
        {18, 19, Lit("03")},
        kReceita, kTipoContribuinte, kContribuinte,
        {39, 46, Col("EXERCICIO"), {cut(8), padZeros()}},
        {47, 55, Value("receitaBruta"), kZ},
        {56, 59, Value("percentual"), kZ},
        {60, 63, Blanks()},
        {64, 77, Value("valorBruto"), kZ},
        {78, 91, Value("multa"), kZ},
        {92, 105, Value("mora"), kZ},
        {106, 119, Value("valorItem"), kZ},
        {120, 127, Value("vencimento")},
        {128, 135, Value("dataPagamento")},
        {136, 165, Blanks()},
    });
    // Three number columns pass through digits() before being cut and zero-filled, so punctuation
    // typed into them doesn't use up the field's width.
    t.n22 = segmentN("segmento N (GARE-SP ICMS)", {
        {18, 19, Lit("05")},
        kReceita, kTipoContribuinte, kContribuinte,
        {39, 50, Col("INSCRICAO_ESTADUAL_TRIBUTO"), {digits(), normalise(), cut(12), padZeros()}},
        {51, 63, Col("CODIGO_DIVIDA_ATIVA"), {digits(), normalise(), cut(13), padZeros()}},
        {64, 69, Col("EXERCICIO"), {cut(6), padZeros()}},
        {70, 82, Col("NUMERO_PARCELA_NOTIFICACAO"), {digits(), normalise(), cut(13), padZeros()}},
        {83, 96, Value("valorBruto"), kZ},
        {97, 110, Value("mora"), kZ},
        {111, 124, Value("multa"), kZ},
        {125, 138, Value("valorItem"), kZ},
        {139, 146, Value("vencimento")},
        {147, 154, Value("dataPagamento")},
        {155, 165, Blanks()},
    });
    // Serves both forms 25 and 27, which is why the tax code is a composed value here and a
    // literal in the other layouts. Columns 20-23 are blank because no revenue code applies.
    t.n25 = segmentN("segmento N (IPVA/DPVAT)", {
        {18, 19, Value("codigoTributo")},
        {20, 23, Blanks()},
        kTipoContribuinte, kContribuinte,
        {39, 42, Col("EXERCICIO"), {cut(4), padZeros()}},
        {43, 51, Col("RENAVAM"), {digits(), normalise(), cut(9), padZeros()}},
        {52, 53, Col("UNIDADE_FEDERATIVA"), {cut(2), padBlanks()}},
        {54, 58, Col("CODIGO_MUNICIPIO"), {digits(), normalise(), cut(5), padZeros()}},
        {59, 65, Col("PLACA"), {digits(), normalise(), cut(7), padZeros()}},
        {66, 66, Col("NUMERO_PARCELA_NOTIFICACAO"), {cut(1), padBlanks()}},
        {67, 80, Value("valorItem"), kZ},
        {81, 94, Value("descontos"), kZ},
        {95, 108, Value("valorItem"), kZ},
        {109, 116, Value("vencimento")},
        {117, 124, Value("dataPagamento")},
        {125, 165, Blanks()},
    });
    // The tail is blanked in two pieces, and the first, 128-166, is exactly the stretch the GARE
    // version fills next: 11 + 14 + 14 = 39 columns.
    t.bTributo = Overlay(t.b, {{15, 32, Blanks()}, {128, 166, Blanks()}, {167, 240, Blanks()}},
                         QStringLiteral("segmento B (tributo)"));
    t.bTributoGare = Overlay(t.bTributo, {
        {128, 138, Col("FONE_FORNECEDOR"), {digits(), normalise(), cut(11), upper(), padBlanks()}},
        {139, 152, Value("acrescimos"), kZ},
        {153, 166, Value("honorario"), kZ},
    });

    // trailerN38 and somaAcrescimos exist only once the generator's endBatch has run for a tax
    // batch, so this layout must not be rendered before that.
    t.trailerN = Overlay(*bb.batchTrailer, {
        {24, 37, Value("totalLote"), kZ},
        {38, 51, Value("trailerN38"), kZ},
        {52, 65, Value("somaAcrescimos"), kZ},
        {66, 79, Value("totalLote"), kZ},
        {80, 240, Blanks()},
    }, QStringLiteral("trailer do lote (tributos)"));
    t.trailerO = Overlay(*bb.batchTrailer, {
        {42, 56, Value("totalLote"), kZ},
        {57, 240, Blanks()},
    }, QStringLiteral("trailer do lote (contas)"));
    t.fileTrailer = Overlay(*bb.fileTrailer, {{30, 240, Blanks()}}, QStringLiteral("trailer do arquivo"));
    return t;
}

} // namespace

// Lists every layout of the set; the generator's description publishes it. A new member has to be
// added here too, or it will be absent from that list.
std::vector<const RecordLayout*> ItauRecords::All() const {
    return {fileHeader, batchHeader, segmentAOutro, segmentAItau, segmentAItauSemConta, segmentAPix45,
            segmentAOutroPix47, segmentAItauPix47, segmentB, segmentBPix, segmentJ, segmentJPix, segmentJ52,
            segmentJ52Pix, segmentO, segmentN17, segmentN16, segmentN18, segmentN22, segmentN25, segmentBTributo,
            segmentBTributoGare, batchTrailerN, batchTrailerO, batchTrailer, fileTrailer};
}

const ItauRecords& ItauTables() {
    // Both statics are built on the first call, t before r, since r keeps addresses inside t.
    // Calling build() also brings Banco do Brasil's tables into being first.
    static const Tables t = build();
    // Filled by position with pointers of one type, so the order must follow the struct's
    // declaration; a swap would compile and write the wrong segment. The batch trailer points into
    // Banco do Brasil's tables and depends on those staying alive.
    static const ItauRecords r{&t.fileHeader, &t.batchHeader, &t.aOutro, &t.aItau, &t.aItauSemConta, &t.aPix45,
                               &t.aOutroPix47, &t.aItauPix47, &t.b, &t.bPix, &t.j, &t.jPix, &t.j52, &t.j52Pix,
                               &t.o, &t.n17, &t.n16, &t.n18, &t.n22, &t.n25, &t.bTributo, &t.bTributoGare,
                               &t.trailerN, &t.trailerO, BrasilRecords().batchTrailer, &t.fileTrailer};
    return r;
}

} // namespace praxo::pagamento

/*
 * Builds HSBC's fixed-width record layouts once and hands them out as read-only pointers. build()
 * copies Banco do Brasil's headers, segment B and file trailer, overlaying HSBC's fields, and
 * spells out segments A and J, record D and the batch trailer by position. The segment A variants
 * are small overlays of one base. HsbcTables() keeps the finished layouts in static storage and
 * returns an HsbcRecords pointing into them, so callers share one set and must not expect copies.
 */
#include "HsbcRecords.h"

#include "Cnab240Records.h"

namespace praxo::pagamento {
namespace {

using namespace records;

constexpr Rules kZ{padZeros()};
constexpr Rules kB{padBlanks()};
constexpr Rules kPlain20{cut(20), upper(), padBlanks(), normalise()};
constexpr Rules kPlain30{cut(30), upper(), padBlanks(), normalise()};

// Puts the prefix common to detail records (bank, batch, record type 3, sequence number, columns
// 1-13) before the caller's fields. The caller's list therefore has to start at column 14 and run
// to 240 without a gap.
RecordLayout detail(const char* name, std::initializer_list<FieldSpec> rest) {
    RecordLayout r{QString::fromUtf8(name), 240, true,
                   {{1, 3, Value("banco"), kZ}, {4, 7, Value("lote"), kZ}, {8, 8, Lit("3")}, {9, 13, Value("sequencia"), kZ}}};
    r.fields.insert(r.fields.end(), rest.begin(), rest.end());
    return r;
}

// Owns the layouts that HsbcRecords only points to, so it has to outlive every use of those
// pointers.
struct Tables {
    RecordLayout fileHeader, batchHeader, a, a05, a02, a07, a34, b, d, j, trailer, trailerBoleto, fileTrailer;
};

Tables build() {
    const Cnab240Records& bb = BrasilRecords();
    Tables t;
    // The company as both headers write it (18-102).
    const std::initializer_list<FieldSpec> company{
        {18, 18, Lit("2")},
        {19, 32, Value("cnpjEmpresa"), kZ},
        {33, 38, Value("identificacao"), kZ},
        {39, 52, Blanks()},
        {53, 57, Value("agencia"), kZ},
        {58, 58, Blanks()},
        {59, 70, Value("conta"), kZ},
        {71, 71, Value("digitoConta"), {cut(1), upper(), padBlanks()}},
        {72, 72, Blanks()},
    };
    // The company block covers 18-72 and the outer overlay touches other columns, so the two
    // overlays don't compete. The batch header below is built the same way, which keeps the
    // company identical in both.
    t.fileHeader = Overlay(Overlay(*bb.fileHeader, company), {
        {103, 132, Value("nomeBanco"), kPlain30},
        {164, 166, Lit("020")},
        {167, 171, Lit("01600")},
        {172, 174, Lit("CPG")},
        {175, 177, Lit("Y2K")},
        {178, 240, Blanks()},
    }, QStringLiteral("header do arquivo"));
    t.batchHeader = Overlay(Overlay(*bb.batchHeader, company), {
        {10, 11, Value("servicoLote"), kZ},
        {14, 16, Lit("020")},
        {223, 223, Lit("N")},
        {224, 240, Blanks()},
    }, QStringLiteral("header do lote"));

    t.a = detail("segmento A", {
        {14, 14, Lit("A")},
        {15, 15, Lit("0")},
        {16, 17, Lit("00")},
        {18, 20, Col("CODIGO_COMPENSACAO"), {cut(3), upper(), padBlanks(), normalise()}},
        {21, 23, Col("CODIGO_BANCO_FORNECEDOR"), kZ},
        {24, 28, Col("CODIGO_AGENCIA_FORNECEDOR"), kZ},
        {29, 29, Blanks()},
        {30, 41, Col("CONTA_CORRENTE_HSBC"), kZ},
        {42, 42, Value("digitoContaFavorecido")},
        {43, 43, Blanks()},
        {44, 73, Col("RAZAO_SOCIAL_FAVORECIDO"), kPlain30},
        {74, 89, Value("sequencialItem"), kB},
        {90, 93, Blanks()},
        {94, 101, Value("vencimento")},
        {102, 104, Lit("R$"), kB},
        {105, 121, Blanks()},
        {122, 134, Value("valorItem"), kZ},
        {135, 135, Lit("N")},
        {136, 229, Blanks()},
        {230, 230, Lit("0")},
        {231, 240, Blanks()},
    });
    // The variants replace only the agency (24-28), the account (30-41) and its digit (42). a07
    // and a34 start from a05 and so inherit its zeroed agency, while a02 starts from the base and
    // keeps the payee's agency. A change to the base reaches all of them.
    t.a05 = Overlay(t.a, {{24, 28, Lit("00000")}});
    t.a02 = Overlay(t.a, {{30, 41, Lit("000000000000")}, {42, 42, Lit("0")}});
    t.a07 = Overlay(t.a05, {{30, 41, Lit("111111111111")}, {42, 42, Lit("1")}});
    t.a34 = Overlay(t.a05, {{30, 41, Lit("000000000000")}, {42, 42, Lit("0")}});

    // The postal code is split in two, five characters from the supplier's column and a composed
    // three-character suffix, filling 118-125 together.
    t.b = Overlay(*bb.segmentB, {
        {19, 32, Value("cnpjFavorecido"), kZ},
        {118, 122, Col("CEP_FORNECEDOR"), {cut(5), upper(), padBlanks()}},
        {123, 125, Value("cepSufixo"), {upper(), padBlanks()}},
        {128, 240, Blanks()},
    }, QStringLiteral("segmento B"));

    t.d = detail("registro D", {
        {14, 14, Lit("D")},
        {15, 39, Blanks()},
        {40, 53, Value("cnpjFavorecido"), kZ},
        {54, 57, Col("CODIGO_PARAMETRO_PAG_INSS"), kZ},
        {58, 63, Value("competencia"), kZ},
        {64, 78, Value("valorItem"), kZ},
        {79, 93, Lit("000000000000000")},
        {94, 108, Value("acrescimos"), kZ},
        {109, 240, Blanks()},
    });

    // Columns 18-61 lay out the boleto's 44-position barcode piece by piece: 3 + 1 + 1 + 4 + 10 +
    // 25. The document value appears again at 155-167, there 13 wide instead of 10.
    t.j = detail("segmento J", {
        {14, 14, Lit("J")},
        {15, 15, Lit("0")},
        {16, 17, Lit("00")},
        {18, 20, Col("CODIGO_BANCO_FORNECEDOR"), kZ},
        {21, 21, Lit("9")},
        {22, 22, Col("DIGITO_CODIGO_BARRA"), {cut(1)}},
        {23, 26, Col("FATOR_VENCIMENTO"), kZ},
        {27, 36, Value("valorDocumento"), kZ},
        {37, 61, Col("CAMPO_LIVRE"), {normalise(), upper(), padBlanks()}},
        {62, 91, Col("RAZAO_SOCIAL_FAVORECIDO"), kPlain30},
        {92, 99, Col("DATA_VENCIMENTO"), kZ},
        {100, 101, Blanks()},
        {102, 114, Value("valorItem"), kZ},
        {115, 116, Blanks()},
        {117, 129, Value("descontosJ"), kZ},
        {130, 131, Blanks()},
        {132, 144, Value("acrescimosJ"), kZ},
        {145, 152, Value("dataPagamento")},
        {153, 154, Blanks()},
        {155, 167, Value("valorDocumento"), kZ},
        {168, 169, Blanks()},
        {170, 182, Zeros()},
        {183, 202, Value("sequencialItem"), kPlain20},
        {203, 224, Blanks()},
        {225, 225, Lit("N")},
        {226, 240, Blanks()},
    });

    t.trailer = {QStringLiteral("trailer do lote"), 240, false, {
        {1, 3, Value("banco"), kZ},
        {4, 7, Value("lote"), kZ},
        {8, 8, Lit("5")},
        {9, 17, Blanks()},
        {18, 23, Value("registrosLote"), kZ},
        {24, 26, Blanks()},
        {27, 41, Value("totalLote"), kZ},
        {42, 240, Blanks()},
    }};
    // The single blank field from 42 to 240 is cut into three so that 43-57 can hold zeros; record
    // count and total stay where the plain trailer has them.
    t.trailerBoleto = Overlay(t.trailer, {{42, 42, Blanks()}, {43, 57, Zeros()}, {58, 240, Blanks()}},
                              QStringLiteral("trailer do lote (boletos)"));
    t.fileTrailer = Overlay(*bb.fileTrailer, {{30, 240, Blanks()}}, QStringLiteral("trailer do arquivo"));
    return t;
}

} // namespace

std::vector<const RecordLayout*> HsbcRecords::All() const {
    return {fileHeader, batchHeader, segmentA, segmentA05, segmentA02, segmentA07, segmentA34, segmentB,
            recordD, segmentJ, batchTrailer, batchTrailerBoleto, fileTrailer};
}

const HsbcRecords& HsbcTables() {
    // Both statics are built on the first call, and r stores addresses inside t, so t must come
    // first and must stay static. The initialiser is positional and its members share one type:
    // swapping two pointers would still compile but write the wrong record.
    static const Tables t = build();
    static const HsbcRecords r{&t.fileHeader, &t.batchHeader, &t.a, &t.a05, &t.a02, &t.a07, &t.a34, &t.b,
                               &t.d, &t.j, &t.trailer, &t.trailerBoleto, &t.fileTrailer};
    return r;
}

} // namespace praxo::pagamento

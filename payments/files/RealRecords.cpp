/*
 * Builds Banco Real's record tables once, on first use, by laying its own columns over generic
 * layouts, or over Bradesco's for one tax block. A column takes a constant, a column of the item
 * query or a value by key; most of those keys are filled by the generator before it writes. The
 * finished tables stay in memory for the life of the program, because generators keep plain
 * pointers to them. Segment W and the two trailers are the generic tables themselves, so a change
 * to those reaches Real as well.
 */
#include "RealRecords.h"

#include "BradescoCnab240Records.h"
#include "Cnab240Records.h"

namespace praxo::pagamento {
namespace {

using namespace records;

constexpr Rules kZ{padZeros()};
constexpr Rules kB{padBlanks()};
constexpr Rules kPlain20{cut(20), upper(), padBlanks(), normalise()};

// The item's own part of segment N: its key and its net value.
const std::initializer_list<FieldSpec> kTaxItem{
    {18, 37, Value("sequencialItem"), kPlain20},
    {96, 110, Value("valorItem"), kZ},
};

// The shared key and net value go on first and the tax's own columns second. Without a name an
// empty one is passed on; only the vehicle table gives its own.
RecordLayout tax(const RecordLayout& base, std::initializer_list<FieldSpec> block, const char* name = nullptr) {
    return Overlay(Overlay(base, kTaxItem), block, name ? QString::fromUtf8(name) : QString());
}

// The pointers in records aim at the layouts beside them, so a copied or moved Tables would still
// point into the old object.
struct Tables {
    RecordLayout fileHeader, batchHeader, a, b, j, o, n16, n17, n18, n22, n25;
    RealRecords records;
};

const Tables* build() {
    const Cnab240Records& g = GenericRecords();
    auto* t = new Tables;
    t->fileHeader = Overlay(*g.fileHeader, {
        {33, 52, Value("convenio"), kB},
        {103, 132, Lit("ABN AMRO REAL S.A."), kB},
        {164, 166, Lit("040")},
        {167, 171, Lit("00000")},
        {172, 240, Blanks()},
    });
    t->batchHeader = Overlay(*g.batchHeader, {
        {14, 16, Value("versaoLote")},
        {33, 52, Value("convenio"), kB},
        {223, 240, Blanks()},
    });
    t->a = Overlay(*g.segmentA, {
        {18, 20, Col("CODIGO_COMPENSACAO"), {cut(3), padZeros()}},
        {74, 93, Value("sequencialItem"), kB},
        {94, 101, Value("vencimento")},
        {120, 134, Value("valorItem"), kZ},
        {178, 229, Blanks()},
    });
    t->b = Overlay(*g.segmentB, {
        {128, 135, Zeros()},
        {136, 150, Zeros()},
        {196, 210, Value("multa"), kZ},
        {211, 225, Blanks()},
        {226, 226, Lit("0")},
        {227, 240, Blanks()},
    });
    // J shows how the amount is made up: net value, less deductions, plus charges, with the
    // boleto's amount apart in 153-167. The batch adds up that last one.
    t->j = Overlay(*g.segmentJ, {
        {92, 99, Value("vencimento")},
        {100, 114, Value("valorItem"), kZ},
        {115, 129, Value("descontos"), kZ},
        {130, 144, Value("acrescimos"), kZ},
        {153, 167, Value("pagoBoleto"), kZ},
        {183, 202, Value("sequencialItem"), kPlain20},
        {203, 222, Col("NOSSO_NUMERO"), {cut(20), padBlanks()}},
        {223, 240, Blanks()},
    });
    // The date in 100-107 is the payment's own, set once per file, while 92-99 changes with each
    // item.
    t->o = Overlay(*g.segmentO, {
        {92, 99, Value("vencimento")},
        {100, 107, Value("dataPagamento")},
        {108, 122, Value("valorItem"), kZ},
        {123, 142, Value("sequencialItem"), kPlain20},
    });
    // The net value appears twice in a tax record, here and in 96-110 from kTaxItem, and both read
    // the same key.
    t->n17 = tax(*g.segmentN17, {
        {141, 155, Value("valorItem"), kZ},
        {156, 170, Value("acrescimos"), kZ},
    });
    t->n16 = tax(*g.segmentN16, {
        {143, 159, Col("NUMERO_REFERENCIA_TRIBUTO"), {cut(17), padZeros()}},
        {160, 174, Value("valorItem"), kZ},
        {190, 204, Value("mora"), kZ},
    });
    t->n18 = tax(*g.segmentN18, {
        {165, 179, Value("valorItem"), kZ},
        {195, 209, Value("mora"), kZ},
    });
    t->n22 = tax(*BradescoCnab240Records().segmentN22, {
        {187, 201, Value("valorItem"), kZ},
        {202, 215, Value("mora"), kZ},
    });
    // Starts from the table of tax 16 and lays the vehicle's data over 133-230. The last field is
    // "1" and blanks for modality 26, and all blanks for 25 and 27.
    t->n25 = tax(*g.segmentN16, {
        {133, 134, Value("modalidadeLote"), {cut(2), padBlanks()}},
        {135, 138, Col("EXERCICIO"), {cut(4), padZeros()}},
        {139, 147, Col("RENAVAM"), {digits(), normalise(), cut(9), padZeros()}},
        {148, 149, Col("UNIDADE_FEDERATIVA"), {cut(2), padBlanks()}},
        {150, 154, Col("CODIGO_MUNICIPIO"), {digits(), normalise(), cut(5), padZeros()}},
        {155, 161, Col("PLACA"), {digits(), normalise(), cut(7), padZeros()}},
        {162, 162, Col("NUMERO_PARCELA_NOTIFICACAO"), {cut(1), padBlanks()}},
        {163, 230, Value("opcaoVeiculo"), kB},
    }, "segmento N (IPVA/DPVAT)");
    // The order must follow the members of RealRecords: they all have the same pointer type, so
    // two swapped entries would compile and write the wrong segment.
    t->records = {&t->fileHeader, &t->batchHeader, &t->a, &t->b, &t->j, &t->o, g.segmentW, &t->n16, &t->n17,
                  &t->n18, &t->n22, &t->n25, g.batchTrailer, g.fileTrailer};
    return t;
}

} // namespace

const RealRecords& RealTables() {
    static const Tables* t = build();
    return t->records;
}

} // namespace praxo::pagamento

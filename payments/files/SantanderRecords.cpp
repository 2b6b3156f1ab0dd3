/*
 * Builds Santander's 240-column records on first use and keeps them until the program ends. The
 * headers, A, B and the file trailer are generic layouts with Santander's fields laid over them,
 * while I, J, O and the variants of N are written out here. The helpers build on one another:
 * detail supplies the first 13 columns, segmentN adds the part common to taxes, and veiculo adds
 * the part common to vehicle taxes. Fields name their values by key, so a key here has to match
 * the one set when the file or item is composed.
 */
#include "SantanderRecords.h"

#include "Cnab240Records.h"

namespace praxo::pagamento {
namespace {

using namespace records;

constexpr Rules kZ{padZeros()};
constexpr Rules kB{padBlanks()};
// Unlike kZ and kB this also cuts, so a longer text still fits. It is meant for fields of exactly
// 20 columns, such as 18-37 of segment N.
constexpr Rules kPlain20{cut(20), upper(), normalise(), padBlanks()};

// Columns 1-13 are the same in every record built here, so the list passed in has to start at 14
// and run on to 240.
RecordLayout detail(const char* name, std::initializer_list<FieldSpec> rest) {
    RecordLayout r{QString::fromUtf8(name), 240, true,
                   {{1, 3, Value("banco"), kZ}, {4, 7, Value("lote"), kZ}, {8, 8, Lit("3")}, {9, 13, Value("sequencia"), kZ}}};
    r.fields.insert(r.fields.end(), rest.begin(), rest.end());
    return r;
}

// Segment N: the item's part (14-110), the tax block (111-230) and the occurrences.
RecordLayout segmentN(const char* name, bool digitsOfKind, std::initializer_list<FieldSpec> block) {
    // The common part ends at 132, so a tax block has to fill 133-230. digitsOfKind adds a digits
    // rule to the contributor kind at 117-118; the GPS layout is the one that asks for it.
    RecordLayout r = detail(name, {
        {14, 14, Lit("N")},
        {15, 15, Lit("0")},
        {16, 17, Lit("00")},
        {18, 37, Value("sequencialItem"), kPlain20},
        {38, 57, Value("identificacao"), kZ},
        {58, 87, Col("NOME_CONTRIBUINTE"), {cut(30), padBlanks()}},
        {88, 95, Value("dataPagamento")},
        {96, 110, Value("valorBruto"), kZ},
        {111, 116, Col("CODIGO_RECEITA_TRIBUTO"), {cut(6), padBlanks()}},
        digitsOfKind ? FieldSpec{117, 118, Col("TIPO_CONTRIBUINTE"), {digits(), cut(2), padZeros()}}
                     : FieldSpec{117, 118, Col("TIPO_CONTRIBUINTE"), {cut(2), padZeros()}},
        {119, 132, Value("idContribuinte"), {cut(14), padZeros()}},
    });
    r.fields.insert(r.fields.end(), block.begin(), block.end());
    // These blanks must stay the last field, because veiculo inserts its own fields just before
    // the last one.
    r.fields.push_back({231, 240, Blanks()});
    return r;
}

// The vehicle taxes' common fields (133-162).
const std::initializer_list<FieldSpec> kVeiculo{
    {133, 134, Value("modalidadeLote"), {digits(), padZeros()}},
    {135, 138, Col("EXERCICIO"), {cut(4), padZeros()}},
    {139, 147, Col("RENAVAM"), {digits(), cut(9), padZeros()}},
    {148, 149, Col("UNIDADE_FEDERATIVA"), {cut(2), padBlanks()}},
    {150, 154, Col("CODIGO_MUNICIPIO"), {digits(), cut(5), padZeros()}},
    {155, 161, Col("PLACA"), {digits(), cut(7), padZeros()}},
    {162, 162, Value("opcaoPagamento"), {cut(1), padBlanks()}},
};

RecordLayout veiculo(const char* name, std::initializer_list<FieldSpec> rest) {
    RecordLayout r = segmentN(name, false, kVeiculo);
    // end() - 1 is the blank field at 231-240. Inserting before it puts the columns from 163 on
    // right after the vehicle block, which ends at 162, and keeps the fields in ascending order.
    r.fields.insert(r.fields.end() - 1, rest.begin(), rest.end());
    return r;
}

// "records" holds pointers to the layouts beside it in the same object. A copied or moved Tables
// would still point into the old one, so it has to stay where it was built.
struct Tables {
    RecordLayout fileHeader, batchHeader, a, b, i, j, j52, o, n16, n17, n18, n22, n25, n26, fileTrailer;
    SantanderRecords records;
};

// Allocates the tables once and never frees them, so the pointers handed out stay valid until the
// program ends.
const Tables* build() {
    const Cnab240Records& g = GenericRecords();
    auto* t = new Tables;
    // The agreement and account fields that the file header and the batch header share. They are
    // laid over the generic layout first, then the fields particular to each header.
    const std::initializer_list<FieldSpec> account{
        {33, 52, Value("convenio"), kZ},
        {58, 58, Value("digitoAgencia")},
        {71, 71, Value("digitoConta")},
        {72, 72, Blanks()},
    };
    t->fileHeader = Overlay(Overlay(*g.fileHeader, account), {
        {103, 132, Lit("Banco Santander"), kB},
        {164, 166, Lit("060")},
        {167, 171, Lit("00000")},
        {172, 240, Blanks()},
    });
    // One layout serves batches of different versions, so 14-16 is a value set at the start of a
    // batch and not a literal as in the file header.
    t->batchHeader = Overlay(Overlay(*g.batchHeader, account), {
        {14, 16, Value("versaoLote")},
        {173, 177, Lit("00000")},
        {178, 192, Blanks()},
        {223, 240, Blanks()},
    });
    // The date at 94-101 is the item's own, not the run's. The item number at 74-93 is padded but
    // not cut, unlike in segments I, J, O and N.
    t->a = Overlay(*g.segmentA, {
        {18, 20, Col("CODIGO_COMPENSACAO"), kZ},
        {21, 23, Col("CODIGO_BANCO_FORNECEDOR"), kZ},
        {24, 28, Col("CODIGO_AGENCIA_FORNECEDOR"), {cut(5), padZeros()}},
        {29, 29, Blanks()},
        {30, 41, Col("CONTA_CORRENTE"), {cut(12), padZeros()}},
        {74, 93, Value("sequencialItem"), kB},
        {94, 101, Value("dataPagamentoItem")},
        {135, 154, Col("NOSSO_NUMERO"), kZ},
        {163, 177, Value("valorBruto"), kZ},
        {178, 217, Col("OBSERVACAO_PAGFOR"), {cut(40), padBlanks()}},
        {218, 229, Blanks()},
    });
    // This one layout follows both segment A and the tax segments, so a change here reaches
    // transfers and taxes alike. The document value is written as it was before discount and fine,
    // which have their own columns.
    t->b = Overlay(*g.segmentB, {
        {118, 125, Value("cep8"), {cut(8), padZeros()}},
        {136, 150, Value("valorDocumento"), kZ},
        {166, 180, Value("desconto"), kZ},
        {196, 210, Value("multa"), kZ},
        {211, 214, Value("horaMinuto")},
        {215, 225, Blanks()},
        {226, 229, Lit("0183")},
        {230, 230, Lit("0")},
        {231, 240, Blanks()},
    });
    // The document value is the only amount on this line, and the generator names the same value
    // as the item's amount. Changing the field at 113-127 means changing that choice too.
    t->i = detail("segmento I", {
        {14, 14, Lit("I")},
        {15, 15, Lit("0")},
        {16, 17, Lit("00")},
        {18, 32, Blanks()},
        {33, 72, Value("razaoEmpresa"), {cut(40), upper(), normalise(), padBlanks()}},
        {73, 112, Lit("OCT identificada"), kB},
        {113, 127, Value("valorDocumento"), kZ},
        {128, 135, Value("dataPagamento")},
        {136, 155, Value("sequencialItem"), kPlain20},
        {156, 175, Value("identificacao"), kZ},
        {176, 184, Value("convenio9")},
        {185, 230, Blanks()},
        {231, 240, Blanks()},
    });
    // Carries the document value at 100-114 and again at 168-182, with the paid value between them
    // at 153-167. Columns 115-144 are zeros, so the difference between the two values is not
    // broken down here.
    t->j = detail("segmento J", {
        {14, 14, Lit("J")},
        {15, 15, Lit("0")},
        {16, 17, Lit("00")},
        {18, 61, Col("CODIGO_BARRA_BOLETO"), {cut(44), padZeros()}},
        {62, 91, Col("RAZAO_SOCIAL_FAVORECIDO"), {cut(30), padBlanks()}},
        {92, 99, Value("vencimento")},
        {100, 114, Value("valorDocumento"), kZ},
        {115, 129, Zeros()},
        {130, 144, Zeros()},
        {145, 152, Value("dataPagamentoItem")},
        {153, 167, Value("valorBruto"), kZ},
        {168, 182, Value("valorDocumento"), kZ},
        {183, 202, Value("sequencialItem"), kPlain20},
        {203, 222, Value("identificacao"), kZ},
        {223, 240, Blanks()},
    });
    t->j52 = *g.segmentJ52;
    // Has a single amount, the paid value. The due date is the item's, but the payment date at
    // 100-107 is the run's.
    t->o = detail("segmento O", {
        {14, 14, Lit("O")},
        {15, 15, Lit("0")},
        {16, 17, Lit("00")},
        {18, 61, Col("CODIGO_BARRA_BOLETO"), {cut(44), padZeros()}},
        {62, 91, Col("NOME_CONTRIBUINTE"), {cut(30), padBlanks()}},
        {92, 99, Value("vencimento")},
        {100, 107, Value("dataPagamento")},
        {108, 122, Value("valorBruto"), kZ},
        {123, 142, Value("sequencialItem"), kPlain20},
        {143, 162, Value("identificacao"), kZ},
        {163, 240, Blanks()},
    });
    // EXERCICIO takes six columns here and in GARE but four in the vehicle block, so its cut
    // cannot be shared.
    t->n17 = segmentN("segmento N (GPS)", true, {
        {133, 134, Lit("17")},
        {135, 140, Col("EXERCICIO"), {cut(6), padZeros()}},
        {141, 155, Value("valorBruto"), kZ},
        {156, 170, Value("acrescimos"), kZ},
        {171, 185, Zeros()},
        {186, 230, Blanks()},
    });
    // The charges go in as one sum at 190-204, whereas the DARF Simples and GARE layouts write
    // fine and late interest separately.
    t->n16 = segmentN("segmento N (DARF)", false, {
        {133, 134, Lit("16")},
        {135, 142, Value("dataPagamento")},
        {143, 159, Col("NUMERO_REFERENCIA_TRIBUTO"), {cut(17), padZeros()}},
        {160, 174, Value("valorBruto"), kZ},
        {175, 189, Zeros()},
        {190, 204, Value("acrescimos"), kZ},
        {205, 212, Value("vencimento")},
        {213, 230, Blanks()},
    });
    // Fine comes before interest here, in 15 columns each. The revenue at 143-157 and the
    // percentage at 158-164 are the two values that this layout alone writes.
    t->n18 = segmentN("segmento N (DARF Simples)", false, {
        {133, 134, Lit("18")},
        {135, 142, Value("dataPagamento")},
        {143, 157, Value("receitaBruta"), kZ},
        {158, 164, Value("percentual"), kZ},
        {165, 179, Value("valorBruto"), kZ},
        {180, 194, Value("multa"), kZ},
        {195, 209, Value("mora"), kZ},
        {210, 230, Blanks()},
    });
    // Serves forms 22, 23 and 24, so 133-134 takes the form from the batch where the single-form
    // layouts have a literal. Interest comes before fine, the reverse of DARF Simples, and both
    // have 14 columns instead of 15, which leaves 230 for a blank.
    t->n22 = segmentN("segmento N (GARE)", false, {
        {133, 134, Value("modalidadeLote"), kZ},
        {135, 142, Value("vencimento")},
        {143, 154, Col("INSCRICAO_ESTADUAL_TRIBUTO"), {digits(), cut(12), padZeros()}},
        {155, 167, Col("CODIGO_DIVIDA_ATIVA"), {digits(), cut(13), padZeros()}},
        {168, 173, Col("EXERCICIO"), {cut(6), padZeros()}},
        {174, 186, Col("NUMERO_PARCELA_NOTIFICACAO"), {digits(), cut(13), padZeros()}},
        {187, 201, Value("valorBruto"), kZ},
        {202, 215, Value("mora"), kZ},
        {216, 229, Value("multa"), kZ},
        {230, 230, Blanks()},
    });
    t->n25 = veiculo("segmento N (IPVA/DPVAT)", {
        {163, 174, Col("NOVO_RENAVAM"), {digits(), cut(12), padZeros()}},
        {175, 230, Blanks()},
    });
    // The literal at 163 pushes NOVO_RENAVAM one column to the right: 164-175 here against 163-174
    // in the layout before it.
    t->n26 = veiculo("segmento N (licenciamento)", {
        {163, 163, Lit("1")},
        {164, 175, Col("NOVO_RENAVAM"), {digits(), cut(12), padZeros()}},
        {176, 230, Blanks()},
    });
    t->fileTrailer = Overlay(*g.fileTrailer, {{30, 240, Blanks()}});
    // The pointers go by position and must follow the order of SantanderRecords. The batch trailer
    // is the one entry that points to the generic table instead of a layout owned by t.
    t->records = {&t->fileHeader, &t->batchHeader, &t->a,   &t->b,   &t->i,   &t->j,   &t->j52,          &t->o,
                  &t->n16,        &t->n17,         &t->n18, &t->n22, &t->n25, &t->n26, g.batchTrailer, &t->fileTrailer};
    return t;
}

} // namespace

// The static runs build once, on the first call, even if several threads arrive together. Later
// calls return the same records.
const SantanderRecords& SantanderTables() {
    static const Tables* t = build();
    return t->records;
}

} // namespace praxo::pagamento

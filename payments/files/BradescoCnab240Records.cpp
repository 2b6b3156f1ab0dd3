/*
 * Derives Bradesco's record layouts from the generic CNAB 240 tables by overlaying the positions
 * that differ. They are built together on first use and kept until the program ends, so the
 * references and pointers handed out stay valid. The PIX layouts are stacked on the Bradesco or
 * generic ones, which makes the order of the steps in build() matter.
 */
#include "BradescoCnab240Records.h"

namespace praxo::pagamento {
namespace {

using namespace records;

constexpr Rules kZ{padZeros()};
constexpr Rules kB{padBlanks()};

// The members records and pix point at the layouts beside them, so a copy of this struct would
// still point into the original.
struct Tables {
    RecordLayout fileHeader, batchHeader, segmentA, segmentB, n21, n22;
    RecordLayout pixA, pixB45, pixB47, pixJ, pixJ52_45, pixJ52_47;
    Cnab240Records records;
    BradescoPixRecords pix;
};

Tables* build() {
    const Cnab240Records& g = GenericRecords();
    auto* t = new Tables;
    t->fileHeader = Overlay(*g.fileHeader, {
        {103, 132, Lit("BANCO BRADESCO"), kB},
        {164, 166, Lit("089")},
        {167, 171, Lit("01600")},
    });
    // The agreement is cut to 9 characters and blank-padded over the 20 columns of 33-52.
    t->batchHeader = Overlay(*g.batchHeader, {
        {33, 52, Value("convenio"), {cut(9), padBlanks()}},
        {223, 224, Lit("01")},
    });
    t->segmentA = Overlay(*g.segmentA, {
        {18, 20, Value("camara")},
        {218, 219, Value("finalidadeDoc")},
        {220, 224, Value("finalidadeTed")},
        {225, 226, Value("tipoContaFavorecido"), kB},
    });
    t->segmentB = Overlay(*g.segmentB, {{227, 240, Blanks()}});
    const RecordLayout& n16 = *g.segmentN16;
    // Both tax forms start from segment N16 and fill 133-230 without a gap. Each cut equals its
    // field's width, as 141-156 and cut(16), so a change of range needs a change of cut.
    t->n21 = Overlay(n16, {
        {133, 140, Col("INSCRICAO_ESTADUAL_TRIBUTO"), {digits(), cut(8), padZeros()}},
        {141, 156, Col("NUMERO_TITULO"), {digits(), cut(16), padZeros()}},
        {157, 171, Value("valorBruto"), kZ},
        {172, 186, Zeros()},
        {187, 201, Value("mora"), kZ},
        {202, 216, Value("multa"), kZ},
        {217, 224, Value("vencimento")},
        {225, 230, Col("EXERCICIO"), {trim(), cut(6), padZeros()}},
    }, QStringLiteral("segmento N (DARJ)"));
    // Interest and fine are 14 wide here, not 15 as in the DARJ form, which leaves column 230 to
    // be blanked.
    t->n22 = Overlay(n16, {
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
    }, QStringLiteral("segmento N (GARE/IPVA/DPVAT)"));

    // Laid over Bradesco's segment A, not the generic one, so the clearing and purpose fields set
    // above carry over; segmentA must be built by now.
    t->pixA = Overlay(t->segmentA, {
        {21, 43, Blanks()},
        {178, 217, Col("INFORMACAO_PIX"), kB},
    }, QStringLiteral("segmento A (PIX)"));
    t->pixB45 = Overlay(t->segmentB, {
        {15, 17, Col("TIPO_CHAVE"), kB},
        {63, 127, Col("INFORMACAO_PIX"), kB},
        {128, 226, Col("CHAVE_PIX"), kB},
    }, QStringLiteral("segmento B (PIX)"));
    // Adds the QR code to the key form, so a change to pixB45 reaches this layout too.
    t->pixB47 = Overlay(t->pixB45, {{33, 62, Col("PIX_QRCODE"), kB}});
    t->pixJ = Overlay(*g.segmentJ, {{18, 61, Zeros()}}, QStringLiteral("segmento J (PIX)"));
    t->pixJ52_45 = Overlay(*g.segmentJ52, {{16, 17, Lit("01")}, {132, 240, Blanks()}},
                           QStringLiteral("segmento J-52 (PIX)"));
    // The two fields, 79 and 30 wide, exactly cover the 132-240 that the "45" form blanks.
    t->pixJ52_47 = Overlay(t->pixJ52_45, {
        {132, 210, Col("PIX_QRCODE"), kB},
        {211, 240, Col("CHAVE_PIX"), kB},
    });

    // The generic set is copied first and then redirected; whatever is not reassigned below keeps
    // its generic layout. Reversing the order would undo the redirections.
    t->records = g;
    t->records.fileHeader = &t->fileHeader;
    t->records.batchHeader = &t->batchHeader;
    // The three segment A entries share one layout, so an edit to it changes them all.
    t->records.segmentA = t->records.segmentA03 = t->records.segmentA10 = &t->segmentA;
    t->records.segmentB = &t->segmentB;
    t->records.segmentN21 = &t->n21;
    t->records.segmentN22 = &t->n22;
    // Filled by position: the order must follow the members of BradescoPixRecords, as all are the
    // same pointer type and a swap would compile.
    t->pix = {&t->pixA, &t->pixB45, &t->pixB47, &t->pixJ, &t->pixJ52_45, &t->pixJ52_47};
    return t;
}

const Tables& tables() {
    // A function static is initialised once even with concurrent first calls, and the object is
    // never deleted.
    static const Tables* t = build();
    return *t;
}

} // namespace

const Cnab240Records& BradescoCnab240Records() { return tables().records; }
const BradescoPixRecords& BradescoPix() { return tables().pix; }

// Adds the PIX layouts, which Cnab240Records has no entries for.
std::vector<const RecordLayout*> BradescoCnab240AllRecords() {
    std::vector<const RecordLayout*> all = tables().records.All();
    const BradescoPixRecords& p = tables().pix;
    all.insert(all.end(), {p.segmentA, p.segmentB45, p.segmentB47, p.segmentJ, p.segmentJ52_45, p.segmentJ52_47});
    return all;
}

} // namespace praxo::pagamento

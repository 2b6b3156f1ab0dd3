/*
 * Builds the later Fibra tables as a chain: V3 is laid over the first detail, V4 over V3 and V5
 * over V4, so a change in one step reaches those after it unless they replace the same positions.
 * Small row functions decide which of the two number fields is filled. The writer at the end joins
 * a header and a detail with the invoice record and the counted trailer.
 */
#include "FibraSeriesLayouts.h"

#include "Cnab400Layouts.h"
#include "FibraLayouts.h"
#include "IndustrialBrasilSeriesLayouts.h"

namespace praxo::remessa::fibra2 {

using namespace rules;
using namespace cnab400;

namespace {

// The number goes in two fields of 11 and 13: each takes its first characters.
QString nossoNumeroSe(const Row& row, bool condicao, int largura) {
    // A failed condition gives zeros for the whole width. left() shortens but does not pad, so a
    // number shorter than `largura` leaves here short.
    return condicao ? row.Text(QStringLiteral("NOSSO_NUMERO")).left(largura) : QString(largura, u'0');
}
QString nossoNumeroCarteira6(const Row& row) { return nossoNumeroSe(row, choices::CarteiraImpressao6(row), 11); }
QString nossoNumeroCarteiraD(const Row& row) {
    return nossoNumeroSe(row, row.Text(QStringLiteral("CARTEIRA_IMPRESSAO")) == QLatin1String("D"), 11);
}
QString nossoNumeroOutroBanco(const Row& row) {
    return nossoNumeroSe(row, row.Number(QStringLiteral("CODIGO_BANCO")) != 224, 13);
}

} // namespace

const RecordLayout& DetalheV3() {
    static const RecordLayout layout = Overlay(fibra::Detalhe(), {
        {63, 70, Zeros()},
        {71, 83, Col("NOSSO_NUMERO"), FirstUpperZeros},
        {140, 142, Col("CODIGO_BANCO"), FirstUpperZeros},
    });
    return layout;
}

const RecordLayout& DetalheV4() {
    // These fields redivide 63-107 without a gap. The line number moves to the writer's counter
    // because a title may now take two lines, detail and invoice.
    static const RecordLayout layout = Overlay(DetalheV3(), {
        {63, 73, Choice("NOSSO_NUMERO", nossoNumeroCarteira6), FirstUpperZeros},
        {74, 86, Col("NOSSO_NUMERO"), FirstUpperZeros},
        {87, 89, Blanks()},
        {90, 90, Choice("indicador de multa", choices::IndicadorMulta)},
        {91, 103, Col("PORCENTAGEM_MULTA_4C"), ZerosLeft},
        {104, 105, Choice("prazo da multa", choices::PrazoMulta)},
        {106, 107, Blanks()},
        {395, 400, LineNumber(), ZerosLeft},
    });
    return layout;
}

const RecordLayout& HeaderV5() {
    static const RecordLayout layout =
        Overlay(fibra::Header(), {{27, 46, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), BlanksRight}});
    return layout;
}

const RecordLayout& DetalheV5() {
    // The two tests are independent: portfolio "D" at bank 224 fills 63-73 and puts zeros in
    // 74-86, while "D" at another bank fills both.
    static const RecordLayout layout = Overlay(DetalheV4(), {
        {2, 3, Col("TIPO_INSCRICAO_SACADOR2"), ZerosLeft},
        {4, 17, Col("INSCRICAO_EMPRESA_SACADOR"), BlanksRight},
        {18, 37, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), BlanksRight},
        {63, 73, Choice("NOSSO_NUMERO", nossoNumeroCarteiraD), FirstUpperZeros},
        {74, 86, Choice("NOSSO_NUMERO", nossoNumeroOutroBanco), FirstUpperZeros},
    });
    return layout;
}

void EscreveComNotaFiscal(WriterRun& run, const RecordLayout& header, const RecordLayout& detalhe) {
    // `detalhe` must take its number from LineNumber(), as V4 does and V5 inherits.
    CountedTitles(run, header, {{&detalhe}, {&industrialbrasil2::NotaFiscalV2(), choices::TemNotaFiscal}},
                  TrailerCounter());
}

} // namespace praxo::remessa::fibra2

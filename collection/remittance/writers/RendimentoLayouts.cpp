/*
 * Builds the field tables of Banco Rendimento's records by laying changes over shared ones. The
 * first version's detail lies over V2's, so an edit to V2 also reaches the first version at the
 * positions it does not replace. Each table is a function-local static, built on the first call
 * together with the table under it.
 */
#include "RendimentoLayouts.h"

#include "Cnab400Layouts.h"

namespace praxo::remessa::rendimento {

using namespace rules;
using namespace cnab400;

namespace {

inline constexpr Rules UpperFN{upper(), formatN(), cut()};

// Follows the same CODIGO_BANCO that V2 writes in 140-142, so number and bank code agree. The test
// is on text: only exactly "237" takes the Bradesco column.
QString nossoNumero(const Row& row) {
    return row.Text(QStringLiteral("CODIGO_BANCO")) == QLatin1String("237") ? row.Text(QStringLiteral("NOSSO_NUMERO_BRADESCO"))
                                                                            : row.Text(QStringLiteral("NOSSO_NUMERO"));
}

// The zeros are appended as text, not by multiplying: "0200" becomes "020000" before UpperFN fits
// it to the field.
QString percentualMulta(const Row& row) { return row.Text(QStringLiteral("PORCENTAGEM_MULTA_CHAR")) + QStringLiteral("00"); }

QString moeda(const Row& row) {
    return row.Number(QStringLiteral("MOEDA")) == 9 ? QStringLiteral("1") : QStringLiteral("2");
}

} // namespace

const RecordLayout& Header() {
    static const RecordLayout layout = Overlay(cnab400::Header(), {
        {12, 26, Lit("COBRANCA"), FA},
        {27, 46, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), FA},
        {47, 76, Col("NOME_EMPRESA"), UpperNormalisedFA},
        {77, 94, Lit("633BCO RENDIMENTO"), FA},
        {95, 100, Col("DATA_REMESSA"), FN},
    });
    return layout;
}

const RecordLayout& DetalheV2() {
    static const RecordLayout layout = Overlay(FormattedDetail(), {
        {2, 3, Col("TIPO_INSCRICAO_SACADOR2"), FN},
        {4, 17, Col("INSCRICAO_EMPRESA_SACADOR"), FN},
        {18, 37, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), FA},
        {38, 62, Col("SEU_NUMERO"), UpperFA},
        {63, 73, Zeros()},
        {74, 86, Choice("NOSSO_NUMERO", nossoNumero), UpperFN},
        {87, 89, Blanks()},
        {90, 90, Choice("indicador de multa", choices::IndicadorMulta)},
        {91, 103, Choice("PORCENTAGEM_MULTA_CHAR", percentualMulta), UpperFN},
        {104, 105, Choice("prazo da multa", choices::PrazoMulta)},
        {106, 107, Blanks()},
        {108, 108, Col("CARTEIRA_IMPRESSAO"), FN},
        {140, 142, Col("CODIGO_BANCO"), FN},
        {143, 147, Zeros()},
        // The city and state as typed: neither upper-cased nor stripped of accents.
        {335, 349, Col("CIDADE_CLIENTE"), FA},
        {350, 351, Col("UF_CLIENTE"), FA},
        {394, 394, Choice("MOEDA", moeda)},
        {395, 400, LineNumber(), FN},
    });
    return layout;
}

// The three ranges from 63 to 107 recut the span that V2 divides into seven fields, so the whole
// fine block goes. Change them together, because the boundaries differ: the nosso número is at
// 71-83 here and at 74-86 in V2.
const RecordLayout& Detalhe() {
    static const RecordLayout layout = Overlay(DetalheV2(), {
        {2, 3, Col("TIPO_INSCRICAO_EMPRESA"), FN},
        {4, 17, Col("INSCRICAO_EMPRESA"), FN},
        {63, 70, Blanks()},
        {71, 83, Col("NOSSO_NUMERO"), UpperFN},
        {84, 107, Blanks()},
        {108, 108, Lit("4")},
        {140, 142, Lit("237")},
        {395, 400, Col("SEQUENCIAL_LINHA"), FN},
    });
    return layout;
}

// V2's detail numbers its lines with LineNumber(), so its trailer does too; the first version
// takes both numbers from query columns.
const RecordLayout& TrailerV2() {
    static const RecordLayout layout = Overlay(TrailerCounter(), {{395, 400, LineNumber(), FN}});
    return layout;
}

const RecordLayout& Trailer() {
    static const RecordLayout layout = Overlay(TrailerCounter(), {{395, 400, Col("TOTAL_LINHAS"), FN}});
    return layout;
}

} // namespace praxo::remessa::rendimento

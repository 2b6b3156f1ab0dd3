// Citibank CNAB 400 remittance (bank 745): the company code (collection identification and
// the first row's portfolio) in the header and on every detail, line numbers from the query.
#include "Cnab400Layouts.h"
#include "UnitsOtherBanks.h"

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace cnab400;

const QString kSubject = QStringLiteral("o Banco CitiBank");
// This key must stay identical to the text in the Value fields of header() and detalhe(), which
// look the company code up by it.
const QString kCodigoEmpresa = QStringLiteral("código da empresa");

// The match is exact: "DM" gives "02", while "dm", an empty column or another kind gives "00".
QString especie(const Row& row) {
    return row.Text(QStringLiteral("ESPECIE_BOLETO")) == QLatin1String("DM") ? QStringLiteral("02")
                                                                              : QStringLiteral("00");
}

QString emissao(const Row& row) {
    return row.Integer(QStringLiteral("IMPRIME_BOLETO")) == 1 ? QStringLiteral("07") : QStringLiteral("01");
}

// The overlay restates only the positions that differ for this bank; the others keep what
// HeaderBpi() defines.
const RecordLayout& header() {
    static const RecordLayout layout = Overlay(HeaderBpi(), {
        {27, 46, Value("código da empresa"), FN},
        {47, 76, Col("NOME_EMPRESA"), FirstUpperBlanksNormalised},
        {77, 94, Lit("745CITIBANK       ")},
    });
    return layout;
}

// The entries from 63 to 108 join without a gap, so nothing of the common detail's block shows
// through there. The company code at 18-37 has no formatting rule because it arrives already
// twenty characters wide.
const RecordLayout& detalhe() {
    static const RecordLayout layout = Overlay(Detail(), {
        {18, 37, Value("código da empresa")},
        {63, 64, Choice("ESPECIE_BOLETO", especie)},
        {65, 76, Col("NOSSO_NUMERO"), FirstUpperZeros},
        {77, 82, Blanks()},
        {83, 88, Zeros()},
        {89, 101, Zeros()},
        {102, 107, Blanks()},
        {108, 108, Col("TIPO_COBRANCA"), ZerosLeft},
        {140, 142, Lit("745")},
        {148, 149, Choice("IMPRIME_BOLETO", emissao)},
        {150, 150, Col("ACEITE_COBRANCA"), FirstUpperBlanks},
        {157, 158, Col("INSTRUCAO_1"), FN},
        {159, 160, Col("DIAS_PROTESTO"), ZerosLeft},
        {392, 393, Blanks()},
        {394, 394, Col("MOEDA"), ZerosLeft},
    });
    return layout;
}

void GeraRemessaCobrancaCitibank(WriterRun& run) {
    // Built once: every detail carries the first row's portfolio.
    const Row& row = run.Current();
    // The value must be stored before HeaderDetailsTrailer runs, since the header and every detail
    // read it. Seventeen positions of identification and three of portfolio make up the twenty of
    // 27-46 and 18-37.
    run.Values.insert(kCodigoEmpresa,
                      FormataCampo(FormataCampo(row.Text(QStringLiteral("IDENTIFICACAO_EMPRESA_COBRANCA")), u'N', 17, true) +
                                       FormataCampo(row.Text(QStringLiteral("CARTEIRA_IMPRESSAO")), u'N', 3, true),
                                   u'N', 20, true));
    HeaderDetailsTrailer(run, header(), detalhe(), TrailerQuery());
}

} // namespace

// Line numbers come from the query, which is why this writer pairs with TrailerQuery() and never
// sets run.Line.
WriterDescription GeraRemessaCobrancaCitibankWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_citibank"), QStringLiteral("U_GeraRemessaCobrancaCitibank"),
            QStringLiteral("GeraRemessaCobrancaCitibank"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Query, {&header(), &detalhe(), &TrailerQuery()}, GeraRemessaCobrancaCitibank};
}

} // namespace praxo::remessa

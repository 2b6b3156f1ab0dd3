// Banco Indusval's CNAB 400 remittance (bank 653): header, one detail per title with fixed
// codes at 93, 108 and 109-110, the daily interest percentage, no discount and a 40-position
// guarantor; trailer; line numbers from the query.
#include "Cnab400Layouts.h"
#include "UnitsMidsizeBanks.h"

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace cnab400;

// Lays the bank's own fields over the shared cnab400 header, detail and query trailer and passes
// the results to HeaderDetailsTrailer, which the description at the end pairs with the same
// tables. One detail field is computed here from the rebate amount; the others are fixed text,
// query columns or the shared guarantor rule.
const QString kSubject = QStringLiteral("o Banco Indusval");

// Chooses the first instruction at 157-158 from the amount alone: a rebate of 10 gives "07", while
// zero or a negative value gives "00".
QString instrucaoAbatimento(const Row& row) {
    return row.Number(QStringLiteral("VALOR_ABATIMENTO")) > 0 ? QStringLiteral("07") : QStringLiteral("00");
}

// Bank number and name share one field: "653BANCO INDUSVAL" is 17 characters for the 18 positions
// 77-94, and FA fills the last.
const RecordLayout& header() {
    static const RecordLayout layout = Overlay(cnab400::Header(), {
        {12, 26, Lit("COBRANCA"), FA},
        {27, 46, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), FA},
        {47, 76, Col("NOME_EMPRESA"), UpperNormalisedFA},
        {77, 94, Lit("653BANCO INDUSVAL"), FA},
        {95, 100, Col("DATA_REMESSA"), FN},
        {101, 389, Blanks()},
        {390, 394, Col("NUMERO_REMESSA"), FN},
    });
    return layout;
}

// The zeros at 174-205 cover 32 positions in one entry, including the discount date and the
// discount amount. At 161-173 stands a percentage, not a sum of money, so it must not be treated
// as cents.
const RecordLayout& detalhe() {
    static const RecordLayout layout = Overlay(cnab400::Detail(), {
        {4, 17, Col("INSCRICAO_EMPRESA"), ZerosLeft},
        {18, 37, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), FA},
        {63, 70, Blanks()},
        {71, 82, Col("NOSSO_NUMERO"), FirstUpperZeros},
        {83, 92, Blanks()},
        {93, 93, Lit("2")},
        {94, 107, Blanks()},
        {108, 108, Lit("5")},
        {109, 110, Lit("01")},
        {140, 142, Lit("037")},
        {157, 158, Choice("VALOR_ABATIMENTO", instrucaoAbatimento)},
        {159, 160, Lit("00")},
        {161, 173, Col("PORCENTAGEM_MORA_DIARIA"), ZerosLeft},
        {174, 205, Zeros()},
        {352, 391, Choice("SACADOR_AVALISTA", SacadorQuandoImpresso), UpperFANormalised},
        {394, 394, Lit("1")},
        {395, 400, Col("SEQUENCIAL_LINHA"), FN},
    });
    return layout;
}

// Takes the closing number at 395-400 from TOTAL_LINHAS, while the details take theirs from
// SEQUENCIAL_LINHA.
const RecordLayout& trailer() {
    static const RecordLayout layout = Overlay(TrailerQuery(), {{395, 400, Col("TOTAL_LINHAS"), FN}});
    return layout;
}

void GeraRemessaCobrancaIndusval(WriterRun& run) { HeaderDetailsTrailer(run, header(), detalhe(), trailer()); }

} // namespace

WriterDescription GeraRemessaCobrancaIndusvalWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_indusval"), QStringLiteral("U_GeraRemessaCobrancaIndusval"),
            QStringLiteral("GeraRemessaCobrancaIndusval"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Query, {&header(), &detalhe(), &trailer()}, GeraRemessaCobrancaIndusval};
}

} // namespace praxo::remessa

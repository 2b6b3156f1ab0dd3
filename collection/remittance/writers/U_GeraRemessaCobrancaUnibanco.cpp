// Unibanco CNAB 400 remittance (bank 409): agency and account on every line, the title's
// observation when the company prints the boleto, a zero-filled header tail and trailer;
// line numbers from the query.
#include "Cnab400Layouts.h"
#include "UnitsOtherBanks.h"

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace cnab400;

// Both messages name the bank itself.
const QString kSubject = QStringLiteral("o Banco Unibanco");

// The observation as typed, only when the company prints the boleto.
QString observacao(const Row& row) {
    return row.Integer(QStringLiteral("IMPRIME_BOLETO")) == 1 ? row.Text(QStringLiteral("OBSERVACAO")) : QString();
}

const RecordLayout& header() {
    // Agency, account and digit take 4, 6 and 1 columns, filling 27-37 without a gap. The detail
    // repeats the same three at 18-28 with the same fill rules, so a change of width or filling
    // belongs in both.
    static const RecordLayout layout = Overlay(HeaderBpi(), {
        {27, 30, Col("PREFIXO_AGENCIA"), FirstZeros},
        {31, 36, Col("CONTA_CORRENTE"), FirstZeros},
        {37, 37, Col("DIGITO_CONTA_CORRENTE"), FirstBlanks},
        {38, 46, Zeros()},
        {47, 76, Col("NOME_EMPRESA"), FirstUpperBlanksNormalised},
        {77, 87, Lit("409UNIBANCO")},
        {88, 94, Blanks()},
        {109, 394, Zeros()},
    });
    return layout;
}

const RecordLayout& detalhe() {
    // The payer's name and street get 30 columns each, and the ten after each are blanked so that
    // nothing from the shared detail shows there. At the end only 394 is set: 392-393 stay as the
    // shared detail defines them.
    static const RecordLayout layout = Overlay(Detail(), {
        {18, 21, Col("PREFIXO_AGENCIA"), FirstZeros},
        {22, 27, Col("CONTA_CORRENTE"), FirstZeros},
        {28, 28, Col("DIGITO_CONTA_CORRENTE"), FirstBlanks},
        {29, 29, Lit("0")},
        {30, 37, Zeros()},
        {63, 73, Col("NOSSO_NUMERO"), FirstUpperZeros},
        {74, 103, Choice("OBSERVACAO", observacao), FirstBlanks},
        {104, 107, Lit("R$14")},
        {108, 108, Col("CARTEIRA_IMPRESSAO"), FirstZeros},
        {140, 142, Lit("409")},
        {150, 150, Choice("aceite", AceitePrimeiraLetra)},
        {157, 158, Lit("05")},
        {159, 160, Lit("05")},
        {193, 205, Blanks()},
        {235, 264, Col("RAZAO_SOCIAL_CLIENTE"), FirstUpperBlanksNormalised},
        {265, 274, Blanks()},
        {275, 304, Col("ENDERECO_CLIENTE"), FirstUpperBlanksNormalised},
        {305, 314, Blanks()},
        {352, 381, Blanks()},
        {382, 391, Zeros()},
        {394, 394, Lit("0")},
    });
    return layout;
}

const RecordLayout& trailer() {
    // The two ranges meet at 391 and 392 and put zeros in all of 2-394, so this trailer carries no
    // count or total of titles. The record type in column 1 and the line number at 395-400 remain
    // those of TrailerQuery.
    static const RecordLayout layout = Overlay(TrailerQuery(), {
        {2, 391, Zeros()},
        {392, 394, Lit("000")},
    });
    return layout;
}

void GeraRemessaCobrancaUnibanco(WriterRun& run) {
    HeaderDetailsTrailer(run, header(), detalhe(), trailer());
}

} // namespace

WriterDescription GeraRemessaCobrancaUnibancoWriter() {
    // LineNumbers::Query goes with layouts that leave 395-400 to the shared records. The pointers
    // stay valid because each layout is a static object inside its function.
    return {QStringLiteral("ex_gera_remessa_cobranca_unibanco"), QStringLiteral("U_GeraRemessaCobrancaUnibanco"),
            QStringLiteral("GeraRemessaCobrancaUnibanco"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Query, {&header(), &detalhe(), &trailer()}, GeraRemessaCobrancaUnibanco};
}

} // namespace praxo::remessa

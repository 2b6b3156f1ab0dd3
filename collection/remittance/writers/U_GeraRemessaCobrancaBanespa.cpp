// Santander Banespa CNAB 400 remittance (header bank "033SANTANDER"): the fine code and
// percentage, the account complement, a trailer with the number and total of the titles;
// line numbers from the query.
#include "Cnab400Layouts.h"
#include "UnitsOtherBanks.h"

#include <cmath>

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace cnab400;

const QString kSubject = QStringLiteral("o Banco Santander Banespa");

// The fine's value decides whether there is a fine, although the percentage is what gets sent. A
// title with a percentage but a zero value goes out without a fine.
bool temMulta(const Row& row) { return row.Number(QStringLiteral("VALOR_MULTA")) > 0; }

// Shares its test with percentualMulta, so code "0" at 78 goes with "0000" at 79-82.
QString codigoMulta(const Row& row) { return temMulta(row) ? QStringLiteral("4") : QStringLiteral("0"); }

// The percentage with two implied decimals, rounded: 2.5 gives 0250.
QString percentualMulta(const Row& row) {
    if (!temMulta(row))
        return QStringLiteral("0000");
    return Centavos(row.Number(QStringLiteral("PORCENTAGEM_MULTA")), 4);
}

// "i", the account's last digit and its check digit when account and digit together have
// nine characters or more; else blanks.
QString complementoConta(const Row& row) {
    const QString conta = TrimControl(row.Text(QStringLiteral("CONTA_CORRENTE")));
    const QString digito = TrimControl(row.Text(QStringLiteral("DIGITO_CONTA_CORRENTE")));
    // The length is measured on the trimmed texts: "1234567" with digit "8" has eight characters
    // and gives blanks, "12345678" with digit "9" has nine and goes on.
    if ((conta + digito).size() < 9)
        return QStringLiteral("   ");
    // Reading the account as a number drops blanks and leading zeros, and the filling to ten puts
    // its last digit at index 9. Account 12345678 becomes "0012345678", which gives "8", and with
    // digit "9" the result is "i89".
    const QString dez = QString::number(std::llround(row.Number(QStringLiteral("CONTA_CORRENTE")))).rightJustified(10, u'0');
    // An empty check digit becomes a blank, which keeps the result at the three characters of
    // 383-385.
    return u'i' + dez.mid(9, 1) + CompletaBrancosDireita(UpperAscii(row.Text(QStringLiteral("DIGITO_CONTA_CORRENTE")).left(1)), 1);
}

// Fills to the six positions of 2-7, so 42 gives "000042". The filling never shortens a longer
// count.
QString quantidadeTitulos(const Row& row) {
    return QString::number(std::llround(row.Number(QStringLiteral("QTD_TITULOS")))).rightJustified(6, u'0');
}

// Two implied decimals in the 13 positions of 8-20: 1234.56 gives "0000000123456".
QString totalTitulos(const Row& row) { return Centavos(row.Number(QStringLiteral("VALOR_TOTAL_TITULOS")), 13); }

const RecordLayout& header() {
    static const RecordLayout layout = Overlay(HeaderBpi(), {
        {27, 46, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), ZerosLeft},
        {47, 76, Col("NOME_EMPRESA"), FirstUpperBlanksNormalised},
        {77, 94, Lit("033SANTANDER"), BlanksRight},
    });
    return layout;
}

// Positions not listed keep the fields of the shared Detail(). The fine sits at 78-82 between
// fixed fillers, so codigoMulta must return one character and percentualMulta four.
const RecordLayout& detalhe() {
    static const RecordLayout layout = Overlay(Detail(), {
        {18, 37, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), ZerosLeft},
        {63, 70, Col("NOSSO_NUMERO"), ZerosLeft},
        {71, 76, Zeros()},
        {77, 77, Blanks()},
        {78, 78, Choice("código da multa", codigoMulta)},
        {79, 82, Choice("PORCENTAGEM_MULTA", percentualMulta)},
        {83, 84, Lit("00")},
        {85, 97, Zeros()},
        {98, 101, Blanks()},
        {102, 107, Zeros()},
        {108, 108, Col("CARTEIRA_IMPRESSAO"), FirstZeros},
        {111, 120, Col("NUMERO_TITULO"), FirstBlanks},
        {140, 142, Lit("033")},
        {148, 149, Col("ESPECIE_BOLETO"), FirstZeros},
        {157, 158, Col("INSTRUCAO_1"), FirstZeros},
        {159, 160, Col("INSTRUCAO_2"), FirstZeros},
        {352, 381, Choice("SACADOR_AVALISTA", SacadorQuandoImpresso), FirstUpperBlanksNormalised},
        {382, 382, Blanks()},
        {383, 385, Choice("complemento da conta", complementoConta)},
        {386, 391, Blanks()},
    });
    return layout;
}

// The count and total are columns of the query, not sums kept while writing. Only 2-394 is
// replaced, so the record code and line number stay those of TrailerQuery().
const RecordLayout& trailer() {
    static const RecordLayout layout = Overlay(TrailerQuery(), {
        {2, 7, Choice("QTD_TITULOS", quantidadeTitulos)},
        {8, 20, Choice("VALOR_TOTAL_TITULOS", totalTitulos)},
        {21, 394, Blanks()},
    });
    return layout;
}

void GeraRemessaCobrancaBanespa(WriterRun& run) { HeaderDetailsTrailer(run, header(), detalhe(), trailer()); }

} // namespace

// LineNumbers::Query tells that the numbers come with the rows, so this writer sets no counter of
// its own.
WriterDescription GeraRemessaCobrancaBanespaWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_banespa"), QStringLiteral("U_GeraRemessaCobrancaBanespa"),
            QStringLiteral("GeraRemessaCobrancaBanespa"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Query, {&header(), &detalhe(), &trailer()}, GeraRemessaCobrancaBanespa};
}

} // namespace praxo::remessa

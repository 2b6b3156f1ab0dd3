/*
 * Builds the header and detail tables of the CNAB 400 file for bank 246 by laying the positions
 * that differ over the shared cnab400 tables. Positions that depend on the title go through small
 * choice functions, which first ask whether the remittance goes to bank 341 and, where it matters,
 * whether the title's own bank is 237. Each table is a function's static, built on the first call
 * and then handed out by reference.
 */
#include "AbcBrasilLayouts.h"

namespace praxo::remessa::abc {

using namespace rules;
using namespace cnab400;

// Tests the bank the remittance is sent to, while TituloBradesco tests the bank on the title's own
// row; the two answers are independent, so the choices below try this one first.
bool RemessaItau(const Row& row) { return BancoRemessa(row) == 341; }
bool TituloBradesco(const Row& row) { return row.Integer(QStringLiteral("CODIGO_BANCO")) == 237; }
bool CarteiraSeis(const Row& row) {
    return CompletaBrancosDireita(row.Text(QStringLiteral("CARTEIRA_IMPRESSAO")), 1) == QLatin1String("6");
}
bool TemMulta(const Row& row) { return row.Number(QStringLiteral("PORCENTAGEM_MULTA")) > 0; }

// Cuts before padding, so with n no greater than w the result has exactly w characters: n 8 and w
// 13 turn "12345678" into "0000012345678".
QString NossoNumero(const Row& row, int n, int w) {
    return CompletaZerosEsquerda(UpperAscii(row.Text(QStringLiteral("NOSSO_NUMERO")).left(n)), w);
}

QString Multa(const Row& row) {
    return u'2' + CompletaZerosEsquerda(UpperAscii(row.Text(QStringLiteral("PORCENTAGEM_MULTA_4C")).left(13)), 13) +
           QStringLiteral("01");
}

namespace {

// The order of the tests decides the field: bank 341 gets zeros whatever the portfolio, portfolio
// 6 repeats the title's own number, and the remaining titles use the correspondent's number or
// zeros when it is null. Each branch gives the 11 characters of positions 63-73.
QString nossoNumeroCorrespondente(const Row& row) {
    if (RemessaItau(row))
        return QString(11, u'0');
    if (CarteiraSeis(row))
        return NossoNumero(row, 11, 11);
    if (row.IsNull(QStringLiteral("NOSSO_NUMERO_BCOCORRESPONDENTE")))
        return QString(11, u'0');
    return CompletaZerosEsquerda(UpperAscii(row.Text(QStringLiteral("NOSSO_NUMERO_BCOCORRESPONDENTE")).left(11)), 11);
}

// Fills the 13 positions 74-86: 8 characters of the number for bank 341, 13 for a title of bank
// 237, zeros for other titles.
QString nossoNumeroBanco(const Row& row) {
    if (RemessaItau(row))
        return NossoNumero(row, 8, 13);
    if (TituloBradesco(row))
        return NossoNumero(row, 13, 13);
    return QString(13, u'0');
}

// Multa gives 1 + 13 + 2 = 16 characters; the two blanks bring it to the 18 of positions 90-107,
// the same width as the blank field of a title without a fine.
QString multa(const Row& row) { return TemMulta(row) ? Multa(row) + QStringLiteral("  ") : QString(18, u' '); }

QString carteira(const Row& row) {
    return RemessaItau(row) ? QStringLiteral("A")
                            : CompletaBrancosDireita(row.Text(QStringLiteral("CARTEIRA_IMPRESSAO")), 1);
}

// The title's own bank number stands only for remittances to 341 and titles of 237; a title of
// bank 1 is therefore written as 246.
QString banco(const Row& row) {
    return !RemessaItau(row) && !TituloBradesco(row) ? QStringLiteral("246") : row.Text(QStringLiteral("CODIGO_BANCO"));
}

QString moeda(const Row& row) {
    return RemessaItau(row) ? QStringLiteral("1") : CompletaZerosEsquerda(row.Text(QStringLiteral("MOEDA")), 1);
}

} // namespace

const RecordLayout& Header() {
    static const RecordLayout layout = Overlay(cnab400::Header(), {
        {27, 46, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), FirstZeros},
        {47, 76, Col("NOME_EMPRESA"), FirstUpperBlanksNormalised},
        {77, 94, Lit("246BANCO ABCBRASIL")},
    });
    return layout;
}

const RecordLayout& Detail() {
    static const RecordLayout layout = Overlay(cnab400::Detail(), {
        {4, 17, Col("INSCRICAO_EMPRESA"), ZerosLeft},
        {18, 37, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), FirstZeros},
        {63, 73, Choice("NOSSO_NUMERO_BCOCORRESPONDENTE", nossoNumeroCorrespondente)},
        {74, 86, Choice("NOSSO_NUMERO", nossoNumeroBanco)},
        {87, 89, Blanks()},
        {90, 107, Choice("PORCENTAGEM_MULTA_4C", multa)},
        {108, 108, Choice("CARTEIRA_IMPRESSAO", carteira)},
        {140, 142, Choice("CODIGO_BANCO", banco)},
        {157, 158, Lit("00")},
        {159, 160, Lit("00")},
        {235, 264, Col("RAZAO_SOCIAL_CLIENTE"), FirstUpperBlanksNormalised},
        {265, 274, Blanks()},
        {352, 381, Choice("SACADOR_AVALISTA", SacadorQuandoImpresso), UpperFANormalised},
        {382, 391, Blanks()},
        {394, 394, Choice("MOEDA", moeda)},
    });
    return layout;
}

} // namespace praxo::remessa::abc

/*
 * Defines Santander's header, detail and trailer, with line numbers and totals read from query
 * columns instead of being counted while writing. The detail splits the account between two
 * places: contaMovimento gives its leading digits, and ComplementoConta gives the last digit with
 * the check digit. Functions whose fields have no rule return the full width themselves.
 */
#include "SantanderLayouts.h"

#include "Cnab400Layouts.h"

namespace praxo::remessa::santander {

using namespace rules;
using namespace cnab400;
using choices::PadraoZeros;

namespace {

// The first 9 characters zero-filled to 9, of which the bank takes 8.
QString contaMovimento(const Row& row) {
    // Filling before cutting is what drops the last digit: "130012345" gives "13001234", and the
    // shorter "13001234" becomes "013001234" and then "01300123". The digit left out is the one
    // ComplementoConta sends.
    return CompletaZerosEsquerda(row.Text(QStringLiteral("CONTA_CORRENTE")).left(9), 9).left(8);
}

// The number without its leading zeros (and so with no room for anything but digits).
QString nossoNumero(const Row& row) { return QString::number(row.Integer(QStringLiteral("NOSSO_NUMERO"))); }

QString codigoMulta(const Row& row) { return choices::TemMultaEmValor(row) ? QStringLiteral("4") : QStringLiteral("0"); }

// The agency that collects when the company prints its own slips.
QString agenciaCobradora(const Row& row) {
    // A four-character prefix and one-character digit make the five positions of 143-147. Any
    // other IMPRIME_BOLETO value gives five zeros.
    return row.Number(QStringLiteral("IMPRIME_BOLETO")) == 1
               ? row.Text(QStringLiteral("PREFIXO_AGENCIA")) + row.Text(QStringLiteral("DIGITO_AGENCIA"))
               : QStringLiteral("00000");
}

// Turned into cents and padded to 13, the width of 8-20, which has no rule: 1234.56 gives
// "0000000123456".
QString valorTotal(const Row& row) { return PadraoZeros(row.Number(QStringLiteral("VALOR_TOTAL_TITULOS")) * 100, 13); }

} // namespace

QString ComplementoConta(const Row& row) {
    const QString conta = row.Text(QStringLiteral("CONTA_CORRENTE"));
    const QString digito = row.Text(QStringLiteral("DIGITO_CONTA_CORRENTE"));
    // The length is measured on the trimmed texts, so padding in the columns does not count:
    // "1234567" with "8" has 8 characters and gives blanks. Three blanks, not an empty text,
    // because 383-385 has no rule.
    if ((TrimControl(conta) + TrimControl(digito)).size() < 9)
        return QString(3, u' ');
    // Padding to ten digits puts the last one at index 9 whatever the account's length: 130012345
    // becomes "0130012345" and gives "5".
    const QString contaDezDigitos = PadraoZeros(row.Number(QStringLiteral("CONTA_CORRENTE")), 10);
    // The check digit is filled to one character, so an empty one still leaves a result of three,
    // such as "I5 ".
    return QStringLiteral("I") + contaDezDigitos.mid(9, 1) + CompletaBrancosDireita(UpperAscii(digito.left(1)), 1);
}

// The blanks inside the "COBRANCA" literal bring it to the 15 positions of 12-26, which have no
// padding rule; the bank name in 77-94 is filled by BlanksRight instead.
const RecordLayout& Header() {
    static const RecordLayout layout = Overlay(cnab400::Header(), {
        {12, 26, Lit("COBRANCA       ")},
        {27, 46, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), FirstZeros},
        {47, 76, Col("NOME_EMPRESA"), UpperFirstBlanksNormalised},
        {77, 94, Lit("033SANTANDER"), BlanksRight},
        {101, 116, Zeros()},
        {117, 391, Blanks()},
        {392, 394, Zeros()},
    });
    return layout;
}

// Positions 30-37 and 383-385 belong together, as they carry the two parts of the same account; a
// change to how one is cut must be matched in the other.
const RecordLayout& Detalhe() {
    static const RecordLayout layout{QStringLiteral("registro 1 (detalhe)"), 400, true, {
        {1, 1, Lit("1")},
        {2, 3, Col("TIPO_INSCRICAO_EMPRESA"), ZerosLeft},
        {4, 17, Col("INSCRICAO_EMPRESA"), ZerosLeft},
        {18, 29, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), FirstZeros},
        {30, 37, Choice("CONTA_CORRENTE", contaMovimento)},
        {38, 62, Col("SEU_NUMERO"), FirstUpperBlanks},
        {63, 70, Choice("NOSSO_NUMERO", nossoNumero), FirstZeros},
        {71, 76, Zeros()},
        {77, 77, Blanks()},
        {78, 78, Choice("código da multa", codigoMulta)},
        {79, 82, Choice("PORCENTAGEM_MULTA", choices::PercentualMultaEmValor)},
        {83, 84, Lit("00")},
        {85, 97, Zeros()},
        {98, 101, Blanks()},
        {102, 107, Zeros()},
        {108, 108, Col("CARTEIRA_IMPRESSAO"), FirstZeros},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), ZerosLeft},
        {111, 120, Col("NUMERO_TITULO"), FirstBlanks},
        {121, 126, Col("DATA_VENCIMENTO"), ZerosLeft},
        {127, 139, Col("VALOR"), ZerosLeft},
        {140, 142, Lit("033")},
        {143, 147, Choice("agência cobradora", agenciaCobradora), ZerosLeft},
        {148, 149, Col("ESPECIE_BOLETO"), FirstZeros},
        {150, 150, Choice("aceite", choices::AceiteExato)},
        {151, 156, Col("DATA_EMISSAO"), ZerosLeft},
        {157, 158, Col("INSTRUCAO_1"), FirstZeros},
        {159, 160, Col("INSTRUCAO_2"), FirstZeros},
        {161, 173, Col("VALOR_MORA_DIARIA"), ZerosLeft},
        {174, 179, Col("DATA_DESCONTO"), ZerosLeft},
        {180, 192, Col("VALOR_DESCONTO"), ZerosLeft},
        {193, 205, Zeros()},
        {206, 218, Col("VALOR_ABATIMENTO"), ZerosLeft},
        {219, 220, Col("TIPO_INSCRICAO_CLIENTE"), ZerosLeft},
        {221, 234, Col("CPF_CNPJ_CLIENTE"), ZerosLeft},
        {235, 274, Col("RAZAO_SOCIAL_CLIENTE"), FirstUpperBlanksNormalised},
        {275, 314, Col("ENDERECO_CLIENTE"), FirstUpperBlanksNormalised},
        {315, 326, Col("BAIRRO_CLIENTE"), FirstUpperBlanksNormalised},
        {327, 334, Col("CEP_CLIENTE"), ZerosLeft},
        {335, 349, Col("CIDADE_CLIENTE"), FirstUpperBlanksNormalised},
        {350, 351, Col("UF_CLIENTE"), FirstUpperBlanksNormalised},
        {352, 381, Choice("SACADOR_AVALISTA", SacadorQuandoImpresso), FirstUpperBlanksNormalised},
        {382, 382, Blanks()},
        {383, 385, Choice("complemento da conta", ComplementoConta)},
        {386, 391, Blanks()},
        {392, 393, Col("DIAS_PROTESTO"), ZerosLeft},
        {394, 394, Blanks()},
        {395, 400, Col("SEQUENCIAL_LINHA"), ZerosLeft},
    }};
    return layout;
}

// TOTAL_LINHAS is written twice, as the line count in 2-7 and as this record's own number in
// 395-400, since the last line's number equals the count.
const RecordLayout& Trailer() {
    static const RecordLayout layout{QStringLiteral("registro 9 (trailer)"), 400, false, {
        {1, 1, Lit("9")},
        {2, 7, Col("TOTAL_LINHAS"), ZerosLeft},
        {8, 20, Choice("VALOR_TOTAL_TITULOS", valorTotal)},
        {21, 394, Zeros()},
        {395, 400, Col("TOTAL_LINHAS"), ZerosLeft},
    }};
    return layout;
}

} // namespace praxo::remessa::santander

/*
 * Builds the Sofisa header and detail tables and the row functions behind their computed fields.
 * Address texts pass through Alfanumerico(), which applies the usual field rules first and the
 * letter-and-digit filter last, so their layout entries carry no rules. The detail is the base of
 * the longer form with the invoice key, and the second Sofisa series overlays it too, so a change
 * of position here has to be checked there.
 */
#include "SofisaLayouts.h"

#include "Cnab400Layouts.h"

namespace praxo::remessa::sofisa {

using namespace rules;
using namespace cnab400;

namespace {

QString tipoInscricao(const Row& row) {
    return row.Text(choices::ImprimeSacador(row) ? QStringLiteral("TIPO_INSCRICAO_SACADOR")
                                                 : QStringLiteral("TIPO_INSCRICAO_EMPRESA"));
}

// The eight zeros fill 63-70 for a null column only; an empty text that is not null goes on to the
// field's own rule.
QString nossoNumeroCorrespondente(const Row& row) {
    return row.IsNull(QStringLiteral("NOSSO_NUMERO_BCOCORRESPONDENTE"))
               ? QString(8, u'0')
               : row.Text(QStringLiteral("NOSSO_NUMERO_BCOCORRESPONDENTE"));
}

// Titles at Itaú carry "341" in place of the number: the bank's stored number goes instead.
QString nossoNumero(const Row& row) {
    const QString numero = row.Text(QStringLiteral("NOSSO_NUMERO"));
    // The trimming serves the comparison alone; a number other than the mark is returned with its
    // characters as they were read.
    return TrimControl(numero) == QLatin1String("341") ? row.Text(QStringLiteral("NUMERO_TITULO_BANCO")) : numero;
}

QString endereco(const Row& row) { return Alfanumerico(row, QStringLiteral("ENDERECO_CLIENTE"), 40); }
QString bairro(const Row& row) { return Alfanumerico(row, QStringLiteral("BAIRRO_CLIENTE"), 12); }
QString cidade(const Row& row) { return Alfanumerico(row, QStringLiteral("CIDADE_CLIENTE"), 15); }
// The field at 352-381 has no rule to pad it, so the blanks must number exactly thirty.
QString sacador(const Row& row) {
    if (!choices::ImprimeSacador(row))
        return QString(30, u' ');
    return Alfanumerico(row, QStringLiteral("SACADOR_AVALISTA"), 30);
}

} // namespace

// Replaces characters one for one instead of removing them: "RUA A, 10" becomes "RUA A  10", with
// two blanks. Alfanumerico() depends on this, because its text already has the field's full width.
// The work is done on a copy, so the caller's text does not change.
QString SomenteAlfanumericos(const QString& texto) {
    QString out = texto;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        const bool keep = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        if (!keep)
            c = u' ';
    }
    return out;
}

// The filter has to come last, so that it also catches whatever the earlier rules leave outside
// letters and digits. `width` must equal the width of the field that uses the result, as nothing
// pads or cuts it afterwards.
QString Alfanumerico(const Row& row, const QString& column, int width) {
    return SomenteAlfanumericos(ApplyRules(row.Text(column), rules::FirstUpperBlanksNormalised, width).text);
}

const RecordLayout& Header() {
    // The cnab400 qualifier is needed: a plain Header() would name this very function and re-enter
    // it while its static is still being built.
    static const RecordLayout layout = Overlay(cnab400::Header(), {
        {27, 46, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), BlanksRight},
        {47, 76, Col("NOME_EMPRESA"), FirstUpperBlanksNormalised},
        {77, 94, Lit("637SOFISA S/A"), BlanksRight},
    });
    return layout;
}

// The entries without rules, such as 275-314 and 315-326, rely on their functions to return the
// exact width, 40 and 12 characters here.
const RecordLayout& Detalhe() {
    static const RecordLayout layout{QStringLiteral("registro 1 (detalhe)"), 400, true, {
        {1, 1, Lit("1")},
        {2, 3, Choice("TIPO_INSCRICAO_SACADOR", tipoInscricao), ZerosLeft},
        {4, 17, Col("INSCRICAO_EMPRESA"), BlanksRight},
        {18, 37, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), BlanksRight},
        {38, 62, Col("SEU_NUMERO"), FirstUpperBlanks},
        {63, 70, Choice("NOSSO_NUMERO_BCOCORRESPONDENTE", nossoNumeroCorrespondente), FirstUpperZeros},
        {71, 83, Choice("NOSSO_NUMERO", nossoNumero), FirstUpperZeros},
        {84, 86, Blanks()},
        {87, 107, Blanks()},
        {108, 108, Col("CARTEIRA_IMPRESSAO"), FirstBlanks},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), ZerosLeft},
        {111, 120, Col("NUMERO_TITULO"), FirstUpperBlanks},
        {121, 126, Col("DATA_VENCIMENTO"), ZerosLeft},
        {127, 139, Col("VALOR"), ZerosLeft},
        {140, 142, Col("CODIGO_BANCO"), ZerosLeft},
        {143, 147, Lit("00000")},
        {148, 149, Col("ESPECIE_BOLETO"), FirstBlanks},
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
        {235, 264, Col("RAZAO_SOCIAL_CLIENTE"), FirstUpperBlanksNormalised},
        {265, 274, Blanks()},
        {275, 314, Choice("ENDERECO_CLIENTE", endereco)},
        {315, 326, Choice("BAIRRO_CLIENTE", bairro)},
        {327, 334, Col("CEP_CLIENTE"), ZerosLeft},
        {335, 349, Choice("CIDADE_CLIENTE", cidade)},
        {350, 351, Col("UF_CLIENTE"), FirstUpperBlanksNormalised},
        {352, 381, Choice("SACADOR_AVALISTA", sacador)},
        {382, 391, Blanks()},
        {392, 393, Col("DIAS_PROTESTO"), ZerosLeft},
        {394, 394, Col("MOEDA"), ZerosLeft},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

// The key's 44 characters follow the line number, which stays at 395-400, so the first 400
// positions are the same in both forms.
const RecordLayout& DetalheNfe() {
    static const RecordLayout layout =
        Extend(Detalhe(), 444, {{401, 444, Col("CHAVE_ACESSO_NFE"), ZerosLeft}}, QStringLiteral("registro 1 (detalhe com chave NF-e)"));
    return layout;
}

const RecordLayout& Trailer() { return TrailerCounter(); }

} // namespace praxo::remessa::sofisa

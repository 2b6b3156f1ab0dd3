/*
 * Holds three related header and detail pairs for factoring companies, whose fields sit elsewhere
 * than in the shared CNAB 400 tables. HeaderKobold and DetalheKobold are complete tables; both
 * other headers are laid over the first, but DetalheTrendBank is laid over DetalheZfac, so a
 * change there reaches it too. The functions before the tables prepare text that a plain column
 * cannot give, among them a title number whose check digit needs a lookup.
 */
#include "FactoringCodeLayouts.h"

#include "Cnab400Layouts.h"
#include "KoboldDigito.h"

namespace praxo::remessa::factoringcodigo {

using namespace rules;
using namespace cnab400;

namespace {


// Of the six-digit SEQUENCIAL_LINHA the first digit is dropped.
QString linhaCincoDigitos(const Row& row) { return row.Text(QStringLiteral("SEQUENCIAL_LINHA")).mid(1, 5); }

// The species' first letter ("D" of "DM").
QString especieInicial(const Row& row) {
    // The field at 149 is one character wide and has no rules, so an empty species is filled to
    // "0" instead of staying empty.
    return CompletaZerosEsquerda(row.Text(QStringLiteral("ESPECIE_BOLETO")).left(1), 1);
}

// Keeps the end of the number: eleven digits lose the first one. A shorter number is returned
// whole and the field adds blanks after it.
QString foneFinal(const Row& row) { return row.Text(QStringLiteral("FONE_CLIENTE")).right(10); }

// The result is always 12 characters, the width of 71-82.
QString nossoNumeroTrend(const Row& row) { return choices::NossoNumeroBradesco(row.Text(QStringLiteral("NOSSO_NUMERO"))); }

} // namespace

QString ParametroDigitoKobold(const Row& row) {
    // The parts are joined without separators, so their order and the account's zeros matter:
    // agency "1234", account "567", portfolio "09" and number "12345" give "1234005670912345".
    return row.Text(QStringLiteral("PREFIXO_AGENCIA")) + CompletaZerosEsquerda(row.Text(QStringLiteral("CONTA_CORRENTE")), 5) +
           row.Text(QStringLiteral("CODIGO_CARTEIRA")) + row.Text(QStringLiteral("NOSSO_NUMERO"));
}

QString NossoNumeroKobold(const Row& row) {
    const QString numero = row.Text(QStringLiteral("NOSSO_NUMERO"));
    // Compared exactly as stored. These two values return before the lookup, giving "000000000."
    // and "0000000000".
    if (numero == QLatin1String(".") || numero == QLatin1String("0"))
        return CompletaZerosEsquerda(numero.left(10), 10);
    // The digit is added before the cut and the zeros come last. Number "12345678" with digit "5"
    // gives "0123456785"; a number that already has ten characters leaves no room for the digit.
    return CompletaZerosEsquerda((numero + kobold::DigitoNumeroTitulo(ParametroDigitoKobold(row))).left(10), 10);
}

const RecordLayout& HeaderKobold() {
    // The date starts at 96, one position after the shared header's 95. The company code is cut to
    // eight and then zero-filled, so "42" goes as "00000042".
    static const RecordLayout layout{QStringLiteral("registro 0 (header)"), 400, false, {
        {1, 1, Lit("0")},
        {2, 2, Lit("1")},
        {3, 9, Lit("REMESSA"), BlanksRight},
        {10, 11, Lit("01")},
        {12, 20, Lit("COBRANCA"), BlanksRight},
        {21, 28, Blanks()},
        {29, 32, Blanks()},
        {33, 40, Col("CODIGO_EMPRESA_BANCO"), FirstZeros},
        {41, 47, Blanks()},
        // The company's name as typed: neither upper-cased nor stripped of accents.
        {48, 77, Col("NOME_EMPRESA"), FirstBlanks},
        {78, 95, Blanks()},
        {96, 101, Col("DATA_REMESSA"), ZerosLeft},
        {102, 394, Blanks()},
        {395, 400, Lit("000001")},
    }};
    return layout;
}

const RecordLayout& DetalheKobold() {
    // The state ends at 395, which leaves five positions for the line number instead of six;
    // linhaCincoDigitos makes "000123" into "00123" for it. NossoNumeroKobold returns exactly ten
    // characters, so 63-72 needs no rules. The amount is VALOR_ABERTO, not the VALOR that the
    // overlays use.
    static const RecordLayout layout{QStringLiteral("registro 1 (detalhe)"), 400, true, {
        {1, 1, Lit("1")},
        {2, 22, Blanks()},
        {23, 30, Col("CODIGO_EMPRESA_BANCO"), FirstZeros},
        {31, 62, Col("SEU_NUMERO"), BlanksRight},
        {63, 72, Choice("NOSSO_NUMERO", NossoNumeroKobold)},
        {73, 76, Lit("0000")},
        {77, 108, Blanks()},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), ZerosLeft},
        {111, 120, Col("NUMERO_TITULO"), BlanksRight},
        {121, 126, Col("DATA_VENCIMENTO"), ZerosLeft},
        {127, 139, Col("VALOR_ABERTO"), FN},
        {140, 148, Blanks()},
        {149, 149, Choice("ESPECIE_BOLETO", especieInicial)},
        {150, 150, Lit("F")},
        {151, 156, Col("DATA_EMISSAO"), ZerosLeft},
        {157, 169, Zeros()},
        {170, 175, Col("DATA_DESCONTO"), ZerosLeft},
        {176, 185, Col("NOTA_FISCAL"), ZerosLeft},
        {186, 249, Blanks()},
        {250, 262, Zeros()},
        {263, 264, Blanks()},
        {265, 278, Col("CPF_CNPJ_CLIENTE"), ZerosLeft},
        {279, 318, Col("RAZAO_SOCIAL_CLIENTE"), FirstUpperBlanksNormalised},
        {319, 355, Col("ENDERECO_CLIENTE"), FirstUpperBlanksNormalised},
        {356, 370, Col("BAIRRO_CLIENTE"), FirstUpperBlanksNormalised},
        {371, 378, Col("CEP_CLIENTE"), ZerosLeft},
        {379, 393, Col("CIDADE_CLIENTE"), FirstUpperBlanksNormalised},
        {394, 395, Col("UF_CLIENTE"), FirstUpperBlanksNormalised},
        {396, 400, Choice("SEQUENCIAL_LINHA", linhaCincoDigitos), ZerosLeft},
    }};
    return layout;
}

const RecordLayout& HeaderZfac() {
    // The literal carries its own ninth character, a blank, and so fills 12-20 without a padding
    // rule.
    static const RecordLayout layout = Overlay(HeaderKobold(), {
        {12, 20, Lit("COBRANCA ")},
        {48, 77, Col("NOME_EMPRESA"), FirstUpperBlanksNormalised},
    });
    return layout;
}

const RecordLayout& DetalheZfac() {
    // The title number is sent as zeros, so this detail makes no check digit lookup. The phone
    // takes the place of the invoice number at 176-185, and the blanks at 73-108 join two fields
    // of the base.
    static const RecordLayout layout = Overlay(DetalheKobold(), {
        {31, 62, Col("SEU_NUMERO"), FirstUpperBlanks},
        {63, 72, Lit("0000000000")},
        {73, 108, Blanks()},
        {111, 120, Col("NUMERO_TITULO"), FirstUpperBlanks},
        {127, 139, Col("VALOR"), ZerosLeft},
        {149, 149, Lit("D")},
        {157, 169, Col("VALOR_DESCONTO"), ZerosLeft},
        {176, 185, Choice("FONE_CLIENTE", foneFinal), BlanksRight},
        {250, 262, Col("VALOR_ABATIMENTO"), ZerosLeft},
    });
    return layout;
}

const RecordLayout& HeaderTrendBank() {
    // UpperNormalisedFA normalises the name before it is formatted and cut, so the width is
    // settled last; the customer's fields of the detail do it the other way round.
    static const RecordLayout layout = Overlay(HeaderKobold(), {
        {3, 9, Lit("REMESSA")},
        {12, 20, Lit("COBRANCA"), FA},
        {33, 40, Col("CODIGO_EMPRESA_BANCO"), FN},
        {48, 77, Col("NOME_EMPRESA"), UpperNormalisedFA},
        {96, 101, Col("DATA_REMESSA"), FN},
    });
    return layout;
}

// Every variable field formatted and cut to its width; the customer's fields are formatted
// first and normalised after.
const RecordLayout& DetalheTrendBank() {
    // The base here has fields at 63-72 and 73-108, so the three new ranges 63-70, 71-82 and
    // 83-108 must be given together to cover both. "DF" likewise joins the letters at 149 and 150.
    // The phone uses FA on the whole column and not foneFinal, so a long number keeps its
    // beginning, not its end. The line number comes from the counter, no longer from
    // SEQUENCIAL_LINHA.
    static const RecordLayout layout = Overlay(DetalheZfac(), {
        {2, 22, Zeros()},
        {23, 30, Col("CODIGO_EMPRESA_BANCO"), FN},
        {31, 62, Col("SEU_NUMERO"), UpperFA},
        {63, 70, Zeros()},
        {71, 82, Choice("NOSSO_NUMERO", nossoNumeroTrend), UpperFA},
        {83, 108, Blanks()},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), FN},
        {111, 120, Col("NUMERO_TITULO"), UpperFA},
        {121, 126, Col("DATA_VENCIMENTO"), FN},
        {127, 139, Col("VALOR"), FN},
        {149, 150, Lit("DF")},
        {151, 156, Col("DATA_EMISSAO"), FN},
        {157, 169, Col("VALOR_DESCONTO"), FN},
        {170, 175, Col("DATA_DESCONTO"), FN},
        {176, 185, Col("FONE_CLIENTE"), FA},
        {250, 262, Col("VALOR_ABATIMENTO"), FN},
        {265, 278, Col("CPF_CNPJ_CLIENTE"), FN},
        {279, 318, Col("RAZAO_SOCIAL_CLIENTE"), UpperFANormalised},
        {319, 355, Col("ENDERECO_CLIENTE"), UpperFANormalised},
        {356, 370, Col("BAIRRO_CLIENTE"), UpperFANormalised},
        {371, 378, Col("CEP_CLIENTE"), FN},
        {379, 393, Col("CIDADE_CLIENTE"), UpperFANormalised},
        {394, 395, Col("UF_CLIENTE"), UpperFANormalised},
        {396, 400, LineNumber(), FN},
    });
    return layout;
}

} // namespace praxo::remessa::factoringcodigo

/*
 * Builds two sets of tables, one 400 and one 444 characters long. The 400 header is an overlay on
 * the shared one, but the detail is spelled out in full, so changes to the shared detail do not
 * reach it. The 444 header and detail are overlays on the 400 ones and inherit whatever they do
 * not replace, while the 444 trailer is separate. Details take their line number from the query,
 * so the rows must arrive in the order in which they are numbered.
 */
#include "ItauJan00Layouts.h"

#include "Cnab400Layouts.h"

namespace praxo::remessa::itaujan00 {

using namespace rules;
using namespace cnab400;

namespace {

// The field at 161-173 has no fill rule of its own, so the width of 13 is given here.
QString moraDiaria(const Row& row) { return choices::PadraoZeros(row.Number(QStringLiteral("VALOR_MORA_DIARIA")), 13); }

QString nomeEmpresaOuMae(const Row& row) {
    // The test is for null, not for empty text: a parent name that is empty but not null is used
    // and leaves the field blank.
    return row.IsNull(QStringLiteral("NOME_EMPRESA_MAE")) ? row.Text(QStringLiteral("NOME_EMPRESA"))
                                                          : row.Text(QStringLiteral("NOME_EMPRESA_MAE"));
}

} // namespace

// Keeps the end of the number, where it differs between titles: "123456789012" goes as
// "3456789012".
QString NumeroTituloFinal(const Row& row) { return row.Text(QStringLiteral("NUMERO_TITULO")).right(10); }

const RecordLayout& Header() {
    // The company's name goes as typed: neither upper-cased nor stripped of accents.
    static const RecordLayout layout = Overlay(cnab400::Header(), {
        {27, 38, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), FirstZeros},
        {39, 46, Blanks()},
        {47, 76, Col("NOME_EMPRESA"), FirstBlanks},
        {77, 79, Lit("341")},
        {80, 94, Lit("BANCO ITAU SA"), BlanksRight},
    });
    return layout;
}

const RecordLayout& Detalhe() {
    // DATA_VENCIMENTO goes twice, at 121-126 and again at 386-391, so a change to how the due date
    // is sent must touch both. VALOR has no fill rule, so the query has to deliver its 13
    // characters ready.
    static const RecordLayout layout{QStringLiteral("registro 1 (detalhe)"), 400, true, {
        {1, 1, Lit("1")},
        {2, 3, Lit("04")},
        {4, 17, Col("INSCRICAO_EMPRESA"), ZerosLeft},
        {18, 29, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), FirstZeros},
        {30, 37, Blanks()},
        {38, 62, Col("SEU_NUMERO"), BlanksRight},
        {63, 70, Col("NOSSO_NUMERO"), FirstZeros},
        {71, 83, Zeros()},
        {84, 86, Col("CARTEIRA_IMPRESSAO"), ZerosLeft},
        {87, 107, Blanks()},
        {108, 108, Col("TIPO_CARTEIRA"), BlanksRight},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), ZerosLeft},
        {111, 120, Choice("NUMERO_TITULO", NumeroTituloFinal), BlanksRight},
        {121, 126, Col("DATA_VENCIMENTO"), ZerosLeft},
        {127, 139, Col("VALOR")},
        {140, 142, Lit("341")},
        {143, 147, Lit("00000")},
        {148, 149, Col("ESPECIE_BOLETO"), FirstZeros},
        {150, 150, Choice("aceite", choices::AceiteExato)},
        {151, 156, Col("DATA_EMISSAO"), ZerosLeft},
        {157, 158, Col("INSTRUCAO_1"), FirstZeros},
        {159, 160, Col("INSTRUCAO_2"), FirstZeros},
        {161, 173, Choice("VALOR_MORA_DIARIA", moraDiaria)},
        {174, 179, Col("DATA_DESCONTO"), ZerosLeft},
        {180, 192, Col("VALOR_DESCONTO"), ZerosLeft},
        {193, 205, Zeros()},
        {206, 218, Col("VALOR_ABATIMENTO"), FN},
        {219, 220, Col("TIPO_INSCRICAO_CLIENTE"), ZerosLeft},
        {221, 234, Col("CPF_CNPJ_CLIENTE"), ZerosLeft},
        {235, 264, Col("RAZAO_SOCIAL_CLIENTE"), FirstUpperBlanksNormalised},
        {265, 274, Blanks()},
        {275, 314, Col("ENDERECO_CLIENTE"), FirstUpperBlanksNormalised},
        {315, 326, Col("BAIRRO_CLIENTE"), FirstUpperBlanksNormalised},
        {327, 334, Col("CEP_CLIENTE"), ZerosLeft},
        {335, 349, Col("CIDADE_CLIENTE"), FirstUpperBlanksNormalised},
        {350, 351, Col("UF_CLIENTE"), FirstUpperBlanksNormalised},
        {352, 352, Blanks()},
        {353, 381, Choice("SACADOR_AVALISTA", SacadorQuandoImpresso), FirstUpperBlanksNormalised},
        {382, 385, Blanks()},
        {386, 391, Col("DATA_VENCIMENTO"), ZerosLeft},
        {392, 393, Col("DIAS_PROTESTO"), ZerosLeft},
        {394, 394, Blanks()},
        {395, 400, Col("SEQUENCIAL_LINHA"), ZerosLeft},
    }};
    return layout;
}

const RecordLayout& Trailer() { return TrailerQuery(); }

const RecordLayout& Header444() {
    // Everything from 101 on is replaced, while 95-100 still come from the shared header. The line
    // number is a literal because the header is the first line of the file.
    static const RecordLayout layout = Overlay(Header(), {
        {47, 76, Choice("NOME_EMPRESA_MAE", nomeEmpresaOuMae), FirstBlanks},
        {101, 108, Blanks()},
        {109, 110, Lit("MX")},
        {111, 117, Col("NUMERO_REMESSA"), FN},
        {118, 438, Blanks()},
        {439, 444, Lit("000001")},
    });
    return layout;
}

const RecordLayout& Detalhe444() {
    // The invoice access key has 44 characters and takes 395-438, where the 400 form has its line
    // number; that number moves to 439-444. A title without a key leaves blanks there, so the
    // number keeps its place.
    static const RecordLayout layout = Overlay(Detalhe(), {
        {395, 438, Col("CHAVE_ACESSO_NFE"), BlanksRight},
        {439, 444, Col("SEQUENCIAL_LINHA"), ZerosLeft},
    });
    return layout;
}

const RecordLayout& Trailer444() {
    // The last line's number is the file's line count, hence TOTAL_LINHAS at 439-444.
    static const RecordLayout layout{QStringLiteral("registro 9 (trailer)"), 444, false, {
        {1, 1, Lit("9")},
        {2, 438, Blanks()},
        {439, 444, Col("TOTAL_LINHAS"), ZerosLeft},
    }};
    return layout;
}

} // namespace praxo::remessa::itaujan00

/*
 * Describes two related 400-position layouts: one with complete tables for header, detail, invoice
 * record "4" and fine record "3", and a second that overlays the first one's header and detail.
 * The functions at the top work out, from a single row, the fields that depend on who prints the
 * slip, on whether a guarantor is shown or on the kind of title. Several come in pairs that must
 * agree, such as discount and rebate, or the title number and the printing code.
 */
#include "FaturizacaoLayouts.h"

#include "Cnab400Layouts.h"

namespace praxo::remessa::faturizacao {

using namespace rules;
using namespace cnab400;

namespace {

// The query's inscription types swapped: a firm ("02") goes as "01", anyone else as "02".
QString trocaTipo(const Row& row, const char* column) {
    // Only the exact text "02" becomes "01"; an empty type goes as "02" as well. The result always
    // has two characters, so its fields need no rules.
    return row.Text(QString::fromLatin1(column)) == QLatin1String("02") ? QStringLiteral("01") : QStringLiteral("02");
}
QString tipoEmpresa(const Row& row) { return trocaTipo(row, "TIPO_INSCRICAO_EMPRESA"); }
QString tipoCliente(const Row& row) { return trocaTipo(row, "TIPO_INSCRICAO_CLIENTE"); }

// Any value but 0 counts as printed by the company, unlike choices::EmissaoBoleto, which asks for
// exactly 1: a 2 gives code "2" here and "1" there.
bool boletoDaEmpresa(const Row& row) { return row.Integer(QStringLiteral("IMPRIME_BOLETO")) != 0; }

// The number with the Itaú check character after it, cut and zero-filled to 9; "00" when
// the bank prints the slip.
QString nossoNumeroCreditPartners(const Row& row) {
    // This is the same test as in emissaoCreditPartners, so "00" goes out together with printing
    // code "1".
    if (!boletoDaEmpresa(row))
        return QStringLiteral("00");
    // Only the last character of this column is used, as the check character; the number itself
    // comes from NOSSO_NUMERO. With "1234" and "5" the result is "000012345". A number of nine
    // characters or more fills the field and the check character is cut off.
    const QString digito = row.Text(QStringLiteral("NOSSO_NUMERO_CREDIT_PARTNERS")).right(1);
    return CompletaZerosEsquerda(UpperAscii((row.Text(QStringLiteral("NOSSO_NUMERO")) + digito).left(9)), 9);
}
QString emissaoCreditPartners(const Row& row) { return boletoDaEmpresa(row) ? QStringLiteral("2") : QStringLiteral("1"); }

QString comSacador(const Row& row, const char* column, const QString& sem) {
    // The caller supplies the text for a title without a printed guarantor, because the two
    // layouts want different fillers: blanks in the first, zeros in the second.
    return choices::ImprimeSacador(row) ? row.Text(QString::fromLatin1(column)) : sem;
}
// Two blanks and not an empty text, since the field's ZerosLeft would turn an empty one into "00".
QString tipoSacador(const Row& row) { return comSacador(row, "TIPO_INSCRICAO_SAC_AVALISTA", QStringLiteral("  ")); }
// Fourteen blanks fill 372-385, so FirstZeros finds nothing to pad.
QString cnpjSacador(const Row& row) { return comSacador(row, "CPF_CNPJ_AVALISTA", QString(14, u' ')); }
QString tipoSacadorNA(const Row& row) { return comSacador(row, "TIPO_INSCRICAO_SAC_AVALISTA", QStringLiteral("00")); }
QString cnpjSacadorNA(const Row& row) { return comSacador(row, "CPF_CNPJ_AVALISTA", QString(14, u'0')); }

// The query gives nine digits ("000000000" without an identifier); the layout keeps eight.
QString identificadorTitulo(const Row& row) {
    // The last of nine digits is dropped, so "123456789" gives "12345678"; a shorter identifier
    // gets zeros on the left.
    return CompletaZerosEsquerda(row.Text(QStringLiteral("IDENTIFICADOR_TITULO_BANCO")).left(8), 8);
}

// Gives 12 characters for a field of 17, so BlanksRight adds five blanks after them. Unlike
// nossoNumeroCreditPartners, it does not look at who prints the slip.
QString nossoNumeroNA(const Row& row) { return choices::NossoNumeroBradesco(row.Text(QStringLiteral("NOSSO_NUMERO"))); }

// A discounted title with more than a rebate instruction sends discount and rebate as one.
bool descontoComAbatimento(const Row& row) {
    // These are the same two conditions as in choices::TituloDescontado. Both descontoNA and
    // abatimentoNA rely on them.
    return row.Number(QStringLiteral("POSSUE_APENAS_INST_ABATIMENTO")) == 0 && row.Number(QStringLiteral("TIPO_COBRANCA")) == 2;
}
QString descontoNA(const Row& row) {
    double desconto = row.Number(QStringLiteral("VALOR_DESCONTO"));
    // With a discount of 1000 and a rebate of 500, such a title sends 1500 here and "0" as the
    // rebate; other titles send 1000 and 500.
    if (descontoComAbatimento(row))
        desconto += row.Number(QStringLiteral("VALOR_ABATIMENTO"));
    return NumberText(desconto);
}
QString abatimentoNA(const Row& row) {
    // Must follow the same condition as descontoNA: if the two differed, the rebate would be sent
    // twice or not at all.
    return descontoComAbatimento(row) ? QStringLiteral("0") : NumberText(row.Number(QStringLiteral("VALOR_ABATIMENTO")));
}

} // namespace

const RecordLayout& HeaderCreditPartners() {
    // The company code at 33-38 is cut to six characters and then zero-filled, so "42" goes as
    // "000042". The detail repeats it under the same rule at 24-29, which keeps both records in
    // agreement. NUMERO_REMESSA is only padded, not cut, to its nine positions.
    static const RecordLayout layout{QStringLiteral("registro 0 (header)"), 400, false, {
        {1, 1, Lit("0")},
        {2, 2, Lit("1")},
        {3, 9, Lit("REMESSA")},
        {10, 11, Lit("01")},
        {12, 26, Lit("FATURIZACAO"), BlanksRight},
        {27, 30, Lit("0001")},
        {31, 32, Lit("00")},
        {33, 38, Col("CODIGO_EMPRESA_BANCO"), FirstZeros},
        {39, 46, Blanks()},
        {47, 76, Col("NOME_EMPRESA"), FirstUpperBlanksNormalised},
        {77, 79, Lit("999")},
        {80, 94, Col("NOME_BANCO"), FirstUpperBlanksNormalised},
        {95, 100, Col("DATA_REMESSA"), ZerosLeft},
        {101, 380, Blanks()},
        {381, 385, Lit("V.2.6")},
        {386, 394, Col("NUMERO_REMESSA"), ZerosLeft},
        {395, 400, Lit("000001")},
    }};
    return layout;
}

const RecordLayout& DetalheCreditPartners() {
    // The guarantor's name has just 18 positions, 352-369, because the type and inscription follow
    // it at 370-385. Lines are numbered by the counter, as in records "3" and "4", so the sequence
    // holds when those are written between details. The choices without rules at 2-3, 83, 87-94
    // and 219-220 return exactly the width of their fields.
    static const RecordLayout layout{QStringLiteral("registro 1 (detalhe)"), 400, true, {
        {1, 1, Lit("1")},
        {2, 3, Choice("TIPO_INSCRICAO_EMPRESA", tipoEmpresa)},
        {4, 17, Col("INSCRICAO_EMPRESA"), FirstZeros},
        {18, 21, Lit("0001")},
        {22, 23, Lit("00")},
        {24, 29, Col("CODIGO_EMPRESA_BANCO"), FirstZeros},
        {30, 37, Blanks()},
        {38, 62, Col("SEU_NUMERO"), FirstUpperBlanks},
        {63, 79, Choice("NOSSO_NUMERO", nossoNumeroCreditPartners), BlanksRight},
        {80, 82, Blanks()},
        {83, 83, Choice("IMPRIME_BOLETO", emissaoCreditPartners)},
        {84, 86, Lit("001")},
        {87, 94, Choice("IDENTIFICADOR_TITULO_BANCO", identificadorTitulo)},
        {95, 108, Blanks()},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), FirstZeros},
        {111, 120, Col("NUMERO_TITULO"), FirstBlanks},
        {121, 126, Col("DATA_VENCIMENTO"), ZerosLeft},
        {127, 139, Col("VALOR"), ZerosLeft},
        {140, 147, Zeros()},
        {148, 149, Col("ESPECIE_BOLETO"), FirstZeros},
        {150, 150, Blanks()},
        {151, 156, Col("DATA_EMISSAO"), ZerosLeft},
        {157, 160, Zeros()},
        {161, 173, Col("VALOR_MORA_DIARIA"), ZerosLeft},
        {174, 179, Col("DATA_DESCONTO"), ZerosLeft},
        {180, 192, Col("VALOR_DESCONTO"), ZerosLeft},
        {193, 205, Zeros()},
        {206, 218, Col("VALOR_ABATIMENTO"), ZerosLeft},
        {219, 220, Choice("TIPO_INSCRICAO_CLIENTE", tipoCliente)},
        {221, 234, Col("CPF_CNPJ_CLIENTE"), ZerosLeft},
        {235, 274, Col("RAZAO_SOCIAL_CLIENTE"), FirstUpperBlanksNormalised},
        {275, 314, Col("ENDERECO_CLIENTE"), FirstUpperBlanksNormalised},
        {315, 326, Col("BAIRRO_CLIENTE"), FirstUpperBlanksNormalised},
        {327, 334, Col("CEP_CLIENTE"), ZerosLeft},
        {335, 349, Col("CIDADE_CLIENTE"), FirstUpperBlanksNormalised},
        {350, 351, Col("UF_CLIENTE"), FirstUpperBlanksNormalised},
        {352, 369, Choice("SACADOR_AVALISTA", SacadorQuandoImpresso), FirstUpperBlanksNormalised},
        {370, 371, Choice("TIPO_INSCRICAO_SAC_AVALISTA", tipoSacador), ZerosLeft},
        {372, 385, Choice("CPF_CNPJ_AVALISTA", cnpjSacador), FirstZeros},
        {386, 393, Zeros()},
        {394, 394, Blanks()},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

const RecordLayout& NotaFiscalCreditPartners() {
    // NUMERO_TITULO is cut and padded as at 111-120 of the detail, so both records carry the same
    // ten characters for a title. The date at 162-167 has six positions and comes from
    // DATA_EMISSAO_NS, not from the DATA_EMISSAO_NOTA of the shared invoice record.
    static const RecordLayout layout{QStringLiteral("registro 4 (nota fiscal)"), 400, true, {
        {1, 1, Lit("4")},
        {2, 11, Col("NUMERO_TITULO"), FirstBlanks},
        {12, 20, Col("NOTA_SAIDA"), FirstBlanks},
        {21, 23, Col("SERIE"), FirstBlanks},
        {24, 73, Blanks()},
        {74, 117, Col("CHAVE_ACESSO_NFE"), FirstBlanks},
        {118, 161, Blanks()},
        {162, 167, Col("DATA_EMISSAO_NS"), FN},
        {168, 207, Col("NOME_EMPRESA"), FirstUpperBlanksNormalised},
        {208, 221, Col("INSCRICAO_EMPRESA"), ZerosLeft},
        {222, 229, Col("CEP_SACADOR"), ZerosLeft},
        {230, 242, Col("VALOR_TOTAL_NOTA_FORMATADO"), ZerosLeft},
        {243, 394, Blanks()},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

const RecordLayout& MultaCreditPartners() {
    // Like the invoice record, it repeats the title's number in the detail's form. The table holds
    // no condition, so whether a title gets a fine record is decided by the code that writes it.
    static const RecordLayout layout{QStringLiteral("registro 3 (multa)"), 400, true, {
        {1, 1, Lit("3")},
        {2, 11, Col("NUMERO_TITULO"), FirstBlanks},
        {12, 15, Col("PORCENTAGEM_MULTA_CHAR"), FN},
        {16, 394, Blanks()},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

const RecordLayout& HeaderFactoringNA() {
    // The "999" at 77-79 stays from the base and only the name after it changes. The remittance
    // number gives way to nine zeros.
    static const RecordLayout layout = Overlay(HeaderCreditPartners(), {
        // The company's name as typed: neither upper-cased nor stripped of accents.
        {47, 76, Col("NOME_EMPRESA"), FirstBlanks},
        {80, 94, Lit("NAFM"), BlanksRight},
        {381, 385, Lit("V.1.5")},
        {386, 394, Zeros()},
    });
    return layout;
}

const RecordLayout& DetalheFactoringNA() {
    // The customer's type and inscription stand both at 2-17, where the base has the company's,
    // and at 219-234. The type comes ready from TIPO_INSCRICAO_CLIENTE_NA, so trocaTipo plays no
    // part here. The line number is SEQUENCIAL_LINHA from the query, which fits a file of one
    // record per row; records numbered by the counter would not advance it. District, postal code,
    // city and state keep the base's rules.
    static const RecordLayout layout = Overlay(DetalheCreditPartners(), {
        {2, 3, Col("TIPO_INSCRICAO_CLIENTE_NA"), FN},
        {4, 17, Col("CPF_CNPJ_CLIENTE"), FN},
        {38, 62, Col("SEU_NUMERO"), BlanksRight},
        {63, 79, Choice("NOSSO_NUMERO", nossoNumeroNA), BlanksRight},
        {83, 83, Choice("IMPRIME_BOLETO", choices::EmissaoBoleto)},
        {87, 94, Zeros()},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), ZerosLeft},
        {111, 120, Col("NUMERO_TITULO"), BlanksRight},
        {127, 139, Col("VALOR"), FN},
        {148, 150, Blanks()},
        {161, 173, Col("VALOR_MORA_DIARIA"), FN},
        {180, 192, Choice("VALOR_DESCONTO", descontoNA), FN},
        {193, 205, Blanks()},
        {206, 218, Choice("VALOR_ABATIMENTO", abatimentoNA), FN},
        {219, 220, Col("TIPO_INSCRICAO_CLIENTE_NA"), FN},
        {221, 234, Col("CPF_CNPJ_CLIENTE"), FN},
        {235, 274, Col("RAZAO_SOCIAL_CLIENTE"), UpperFANormalised},
        {275, 314, Col("ENDERECO_CLIENTE"), UpperFANormalised},
        {352, 369, Choice("SACADOR_AVALISTA", SacadorQuandoImpresso), UpperFANormalised},
        {370, 371, Choice("TIPO_INSCRICAO_SAC_AVALISTA", tipoSacadorNA), FN},
        {372, 385, Choice("CPF_CNPJ_AVALISTA", cnpjSacadorNA), FN},
        {395, 400, Col("SEQUENCIAL_LINHA"), FN},
    });
    return layout;
}

} // namespace praxo::remessa::faturizacao

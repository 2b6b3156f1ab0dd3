/*
 * Defines Sicoob's records in two formats that share one choice of payee. For CNAB 240, monta()
 * takes the bank's base tables and lays Sicoob's fields over each one; for the 400-character file
 * the header is an overlay, while detail and trailer are written out in full. Type, inscription
 * and name of the payee come from three functions that use the same test, so a record does not mix
 * the company's data with the guarantor's.
 */
#include "SicoobLayouts.h"

#include "Cnab400Layouts.h"
#include "CommonRules.h"
#include "TitleRecords.h"

namespace praxo::remessa::sicoob {

using namespace rules;

namespace {

// Only an exact "S" selects the guarantor; any other text, an empty one included, means the
// company.
bool peloAvalista(const Row& row) { return row.Text(QStringLiteral("TIPO_CNPJ_REMESSA")) == QLatin1String("S"); }

// CNAB 240 has one position for the type where the 400-character detail has two, so the second
// character is taken: "02" gives "2". This relies on a two-character code in the column.
QString tipo240(const Row& row) { return TipoInscricaoBeneficiario(row).mid(1, 1); }

// Interest and fine share the date column DATA_MULTA_240, but each has its own condition. A title
// with a fine and no monthly interest sends zeros here and the date in segment R.
QString dataJuros(const Row& row) {
    return row.Number(QStringLiteral("PORCENTAGEM_MORA_MES")) > 0 ? row.Text(QStringLiteral("DATA_MULTA_240"))
                                                                  : QStringLiteral("00000000");
}
QString dataMulta(const Row& row) {
    return row.Number(QStringLiteral("PORCENTAGEM_MULTA")) > 0 ? row.Text(QStringLiteral("DATA_MULTA_240"))
                                                               : QStringLiteral("00000000");
}
QString nossoNumeroCorrespondente(const Row& row) {
    const QString numero = row.Text(QStringLiteral("NOSSO_NUMERO_BCOCORRESPONDENTE"));
    // Twenty blanks fill 213-232 completely, so a title without this number sends blanks, where an
    // empty text would be left to the field's zero filling.
    return numero.isEmpty() ? QString(20, u' ') : numero;
}

QString avalistaImpresso(const Row& row) {
    return row.Integer(QStringLiteral("IMPRIME_SACADOR_AVALISTA")) == 1 ? QStringLiteral("A") : QStringLiteral(" ");
}
// Only the first letter counts, in either case: "Sim" and "s" give "1", while "N" or an empty text
// gives "0".
QString aceite(const Row& row) {
    return UpperAscii(row.Text(QStringLiteral("ACEITE_COBRANCA")).left(1)) == QLatin1String("S") ? QStringLiteral("1")
                                                                                                  : QStringLiteral("0");
}
// Both rates with four implied decimals: the month's interest and the fine.
QString taxaJurosMes(const Row& row) {
    // The daily rate is taken over 30 days: 0.1 per day is 3 per month, times 10000 is 30000,
    // written as "030000". The six digits fill 161-166, which have no rule.
    return choices::PadraoZeros(row.Number(QStringLiteral("PORCENTAGEM_MORA_DIARIA")) * 30 * 10000, 6);
}
// A fine of 2 gives 20000 and is written as "020000" in 167-172.
QString taxaMulta(const Row& row) {
    return choices::PadraoZeros(row.Number(QStringLiteral("PORCENTAGEM_MULTA")) * 10000, 6);
}

// The closing message of the trailer, when the first title's two instructions are "01".
bool comMensagem(const Row& row) {
    // Both comparisons are on text, so "1" does not count as "01". The two messages use this same
    // test and therefore appear together or not at all.
    return row.Text(QStringLiteral("INSTRUCAO_1")) == QLatin1String("01") &&
           row.Text(QStringLiteral("INSTRUCAO_2")) == QLatin1String("01");
}
QString mensagem1(const Row& row) {
    // Both branches give exactly 40 characters, the width of 195-234. The field has no rule, so an
    // edited text must keep its trailing blanks in step; the same holds for mensagem2 in 235-274.
    return comMensagem(row) ? QStringLiteral("Após vencimento cobrar multa de 2% e    ") : QString(40, u' ');
}
QString mensagem2(const Row& row) {
    return comMensagem(row) ? QStringLiteral("Juros de mora de 0,3% ao dia            ") : QString(40, u' ');
}

cnab240::Tabelas monta() {
    const cnab240::Tabelas& base = cnab240::TabelasDe(cnab240::Banco::Sicoob, false);
    // Starts empty and not as a copy of base, so each table the writer uses has to be assigned
    // below, even when only its bank code changes.
    cnab240::Tabelas t;
    t.fileHeader = cnab240::Sobrepoe(base.fileHeader, {
        {1, 3, Lit("756")},
        {18, 18, Choice("tipo de inscrição do beneficiário", tipo240), ZerosLeft},
        {19, 32, Choice("inscrição do beneficiário", InscricaoBeneficiario), ZerosLeft},
        {33, 52, Blanks()},
        {73, 102, Choice("nome do beneficiário", NomeBeneficiario), FirstUpperBlanksNormalised},
        {103, 132, Lit("SICOOB"), BlanksRight},
        {164, 166, Lit("081")},
        {167, 171, Lit("00000")},
        {172, 240, Blanks()},
    });
    // The inscription has 15 positions here against 14 in the file header, which moves the name
    // from 73-102 to 74-103. The same functions serve both records, and ZerosLeft makes up the
    // difference.
    t.lotHeader = cnab240::Sobrepoe(base.lotHeader, {
        {1, 3, Lit("756")},
        {12, 13, Blanks()},
        {14, 16, Lit("040")},
        {18, 18, Choice("tipo de inscrição do beneficiário", tipo240), ZerosLeft},
        {19, 33, Choice("inscrição do beneficiário", InscricaoBeneficiario), ZerosLeft},
        {34, 53, Blanks()},
        {74, 103, Choice("nome do beneficiário", NomeBeneficiario), FirstUpperBlanksNormalised},
    });
    // The date in 119-126 depends on the monthly interest alone; the fine's date goes separately
    // in segment R.
    t.segmentP = cnab240::Sobrepoe(base.segmentP, {
        {1, 3, Lit("756")},
        {58, 58, Col("CARTEIRA_IMPRESSAO"), {trim(), padZeros()}},
        {119, 126, Choice("data dos juros", dataJuros), ZerosLeft},
        {222, 223, Col("DIAS_PROTESTO"), ZerosLeft},
    });
    t.segmentQ = cnab240::Sobrepoe(base.segmentQ, {
        {1, 3, Lit("756")},
        {213, 232, Choice("nosso número no correspondente", nossoNumeroCorrespondente), cnab400::FirstUpperZeros},
    });
    t.segmentR = cnab240::Sobrepoe(base.segmentR, {
        {1, 3, Lit("756")},
        {67, 74, Choice("data da multa", dataMulta), ZerosLeft},
    });
    t.lotTrailer = cnab240::Sobrepoe(base.lotTrailer, {{1, 3, Lit("756")}});
    t.fileTrailer = cnab240::Sobrepoe(base.fileTrailer, {{1, 3, Lit("756")}});
    return t;
}

} // namespace

QString TipoInscricaoBeneficiario(const Row& row) {
    return row.Text(peloAvalista(row) ? QStringLiteral("TIPO_INSCRICAO_SACADOR3") : QStringLiteral("TIPO_INSCRICAO_EMPRESA"));
}
QString InscricaoBeneficiario(const Row& row) {
    return row.Text(peloAvalista(row) ? QStringLiteral("INSCRICAO_EMPRESA_SACADOR") : QStringLiteral("INSCRICAO_EMPRESA"));
}
QString NomeBeneficiario(const Row& row) {
    return row.Text(peloAvalista(row) ? QStringLiteral("SACADOR_AVALISTA") : QStringLiteral("NOME_EMPRESA"));
}

// The tables are built once, on the first call, and later callers share the same object by
// reference.
const cnab240::Tabelas& Cnab240() {
    static const cnab240::Tabelas tabelas = monta();
    return tabelas;
}

const RecordLayout& Header400() {
    static const RecordLayout layout = Overlay(cnab400::Header(), {
        {12, 19, Lit("COBRANÇA")},
        {20, 26, Blanks()},
        {27, 30, Col("PREFIXO_AGENCIA"), FirstZeros},
        {31, 31, Col("DIGITO_AGENCIA"), FirstUpperBlanks},
        {32, 39, Col("CODIGO_CEDENTE"), FirstZeros},
        {40, 40, Col("DIGITO_CEDENTE"), FirstBlanks},
        {41, 46, Blanks()},
        {47, 76, Choice("nome do beneficiário", NomeBeneficiario), FirstUpperBlanksNormalised},
        {77, 89, Lit("756BANCOOBCED")},
        {90, 94, Blanks()},
        {101, 107, Col("NUMERO_REMESSA"), ZerosLeft},
        {108, 394, Blanks()},
    });
    return layout;
}

// Positions 161-172 hold two six-digit rates, not a 13-digit daily amount, so a value in money
// must not be placed there. The agency and its digit are written twice, in 18-22 and 143-147, from
// the same columns with the same rules.
const RecordLayout& Detail400() {
    static const RecordLayout layout{QStringLiteral("registro 1 (detalhe)"), 400, true, {
        {1, 1, Lit("1")},
        {2, 3, Choice("tipo de inscrição do beneficiário", TipoInscricaoBeneficiario), FirstZeros},
        {4, 17, Choice("inscrição do beneficiário", InscricaoBeneficiario), ZerosLeft},
        {18, 21, Col("PREFIXO_AGENCIA"), FirstZeros},
        {22, 22, Col("DIGITO_AGENCIA"), FirstUpperBlanks},
        {23, 30, Col("CONTA_CORRENTE"), FirstZeros},
        {31, 31, Col("DIGITO_CONTA_CORRENTE"), FirstBlanks},
        {32, 37, Zeros()},
        {38, 62, Col("SEU_NUMERO"), FirstUpperBlanks},
        {63, 74, Col("NOSSO_NUMERO"), cnab400::FirstUpperZeros},
        {75, 76, Lit("01")},
        {77, 78, Lit("00")},
        {79, 81, Blanks()},
        {82, 82, Choice("sacador avalista", avalistaImpresso)},
        {83, 85, Blanks()},
        {86, 88, Col("VARIACAO_CARTEIRA"), FirstZeros},
        {89, 89, Lit("0")},
        {90, 94, Lit("00000")},
        {95, 95, Lit("0")},
        {96, 101, Lit("000000")},
        {102, 105, Blanks()},
        {106, 106, Lit("2")},
        {107, 108, Col("CARTEIRA_IMPRESSAO"), {trim(), padZeros()}},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), ZerosLeft},
        {111, 120, Col("NUMERO_TITULO"), FirstUpperBlanks},
        {121, 126, Col("DATA_VENCIMENTO"), ZerosLeft},
        {127, 139, Col("VALOR"), ZerosLeft},
        {140, 142, Lit("756")},
        {143, 146, Col("PREFIXO_AGENCIA"), FirstZeros},
        {147, 147, Col("DIGITO_AGENCIA"), FirstUpperBlanks},
        {148, 149, Lit("01")},
        {150, 150, Choice("aceite", aceite)},
        {151, 156, Col("DATA_EMISSAO"), ZerosLeft},
        {157, 158, Col("INSTRUCAO_1"), ZerosLeft},
        {159, 160, Col("INSTRUCAO_2"), ZerosLeft},
        {161, 166, Choice("taxa de juros ao mês", taxaJurosMes)},
        {167, 172, Choice("taxa de multa", taxaMulta)},
        {173, 173, Blanks()},
        {174, 179, Col("DATA_DESCONTO"), ZerosLeft},
        {180, 192, Col("VALOR_DESCONTO"), ZerosLeft},
        {193, 193, Col("MOEDA"), ZerosLeft},
        {194, 205, Zeros()},
        {206, 218, Col("VALOR_ABATIMENTO"), ZerosLeft},
        {219, 220, Col("TIPO_INSCRICAO_CLIENTE"), ZerosLeft},
        {221, 234, Col("CPF_CNPJ_CLIENTE"), ZerosLeft},
        {235, 274, Col("RAZAO_SOCIAL_CLIENTE"), FirstUpperBlanksNormalised},
        {275, 311, Col("ENDERECO_CLIENTE"), FirstUpperBlanksNormalised},
        {312, 326, Col("BAIRRO_CLIENTE"), FirstUpperBlanksNormalised},
        {327, 334, Col("CEP_CLIENTE"), ZerosLeft},
        {335, 349, Col("CIDADE_CLIENTE"), FirstUpperBlanksNormalised},
        {350, 351, Col("UF_CLIENTE"), FirstUpperBlanksNormalised},
        {352, 391, Choice("sacador avalista", cnab400::SacadorQuandoImpresso), {upper(), formatA(), cut(), normalise()}},
        {392, 393, Col("DIAS_PROTESTO"), ZerosLeft},
        {394, 394, Blanks()},
        {395, 400, Col("SEQUENCIAL_LINHA"), ZerosLeft},
    }};
    return layout;
}

// The messages read INSTRUCAO_1 and INSTRUCAO_2 from the current row, so the query must stand on a
// title, not past the last one, when this record is written.
const RecordLayout& Trailer400() {
    static const RecordLayout layout{QStringLiteral("registro 9 (trailer)"), 400, false, {
        {1, 1, Lit("9")},
        {2, 194, Blanks()},
        {195, 234, Choice("mensagem 1", mensagem1)},
        {235, 274, Choice("mensagem 2", mensagem2)},
        {275, 394, Blanks()},
        {395, 400, Col("TOTAL_LINHAS"), ZerosLeft},
    }};
    return layout;
}

} // namespace praxo::remessa::sicoob

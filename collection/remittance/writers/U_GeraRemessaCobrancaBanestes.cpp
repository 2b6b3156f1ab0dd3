// Banestes CNAB 400 remittance (bank 021): the company, or the correspondent bank and the
// agency's CNPJ, identify the file as TIPO_CNPJ_REMESSA says; a second record "1" with the
// drawer's name and address follows the titles that carry the guarantor instruction "24";
// lines numbered by the writer's own counter.
#include "Cnab400Layouts.h"
#include "TitleRecords.h"
#include "UnitsFurtherBanks.h"

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace cnab400;
using choices::ImprimeSacador;

const QString kSubject = QStringLiteral("o Banco Banestes");


// Only the exact text "E" selects the company; any other value, an empty one included, selects the
// agency.
bool empresa(const Row& row) { return row.Text(QStringLiteral("TIPO_CNPJ_REMESSA")) == QLatin1String("E"); }
// Switches on the same test as inscricao, so the type at 2-3 and the number at 4-17 change over
// together. A new case has to be added to both.
QString tipoInscricao(const Row& row) {
    return row.Text(empresa(row) ? QStringLiteral("TIPO_INSCRICAO_SACADOR") : QStringLiteral("TIPO_INSCRICAO_AGENCIA"));
}
QString inscricao(const Row& row) {
    return row.Text(empresa(row) ? QStringLiteral("INSCRICAO_EMPRESA") : QStringLiteral("INSCRICAO_AGENCIA"));
}

// The percentage decides here, not the fine's value. The detail and the drawer record both take
// their indicator at 73 from this test.
bool temMulta(const Row& row) { return row.Number(QStringLiteral("PORCENTAGEM_MULTA")) > 0; }
QString indicadorMulta(const Row& row) { return temMulta(row) ? QStringLiteral("1") : QStringLiteral("0"); }
// The amount tested is the numeric column, but the text sent is PORCENTAGEM_MULTA_CHAR, already
// formatted by the query. Without a fine, nine zeros fill 74-82.
QString percentualMulta(const Row& row) {
    return temMulta(row) ? row.Text(QStringLiteral("PORCENTAGEM_MULTA_CHAR")) : QString(9, u'0');
}

// The company as drawer: the first character of its inscription type, then its inscription.
QString inscricaoSacador(const Row& row) {
    // Fifteen blanks match the one character of type and fourteen of inscription that the other
    // branch returns for 93-107.
    if (!ImprimeSacador(row))
        return QString(15, u' ');
    // Each part is cut and then filled to its own width, so the inscription starts at 94 whatever
    // its length. Type "2" with an 11-digit inscription gives "2", three zeros and the eleven
    // digits.
    return CompletaZerosEsquerda(row.Text(QStringLiteral("TIPO_INSCRICAO_EMPRESA")).left(1), 1) +
           CompletaZerosEsquerda(row.Text(QStringLiteral("INSCRICAO_EMPRESA")).left(14), 14);
}

// Returns all five characters of 143-147; any value of IMPRIME_BOLETO other than 1 gives zeros.
QString emissaoBoleto(const Row& row) {
    return row.Integer(QStringLiteral("IMPRIME_BOLETO")) == 1 ? QStringLiteral("00501") : QStringLiteral("00000");
}

// The 13-digit amounts without their first digit.
QString moraDiaria(const Row& row) { return row.Text(QStringLiteral("VALOR_MORA_DIARIA")).mid(1, 12); }
QString valorMulta(const Row& row) { return row.Text(QStringLiteral("VALOR_MULTA_FORMATADO")).mid(1, 9); }

// Decides whether the title gets its second record. Both conditions are needed: a title with
// instruction "24" whose drawer is not to be printed has only its detail, and so has a printed
// drawer under another instruction. The code is compared as text, so it must be exactly "24".
bool instrucaoSacador(const Row& row) {
    return ImprimeSacador(row) && row.Text(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")) == QLatin1String("24");
}

// Positions 27-46 are split into an eleven-character company code and nine blanks, and 77-94 into
// the bank number and its name, filled with blanks to fifteen. The remaining positions come from
// the shared Header().
const RecordLayout& header() {
    static const RecordLayout layout = Overlay(Header(), {
        {27, 37, Col("CODIGO_EMPRESA_BANCO"), FirstZeros},
        {38, 46, Blanks()},
        {47, 76, Choice("NOME_EMPRESA", choices::NomeConformeCnpjRemessa), FirstUpperBlanksNormalised},
        {77, 79, Lit("021")},
        {80, 94, Lit("BANESTES"), BlanksRight},
    });
    return layout;
}

const RecordLayout& detalhe() {
    // Written out in full instead of laid over the shared detail, so nothing fills a gap: the
    // fields must cover 1 to 400 themselves. The literal "0" at 161 and moraDiaria at 162-173
    // belong together, since that function drops the first of the 13 digits of the daily interest
    // and the literal takes its place.
    static const RecordLayout layout{QStringLiteral("registro 1 (detalhe)"), 400, true, {
        {1, 1, Lit("1")},
        {2, 3, Choice("TIPO_INSCRICAO_SACADOR", tipoInscricao), FirstZeros},
        {4, 17, Choice("INSCRICAO_EMPRESA", inscricao), FirstZeros},
        {18, 28, Col("CODIGO_EMPRESA_BANCO"), FirstZeros},
        {29, 37, Blanks()},
        {38, 62, Col("SEU_NUMERO"), FirstUpperBlanks},
        {63, 72, Col("NOSSO_NUMERO"), FirstUpperZeros},
        {73, 73, Choice("indicador de multa", indicadorMulta)},
        {74, 82, Choice("PORCENTAGEM_MULTA_CHAR", percentualMulta), FirstZeros},
        {83, 88, Blanks()},
        {89, 92, Zeros()},
        {93, 107, Choice("inscrição do sacador", inscricaoSacador)},
        {108, 108, Col("CARTEIRA_IMPRESSAO"), BlanksRight},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), FirstZeros},
        {111, 120, Col("NUMERO_TITULO"), ZerosLeft},
        {121, 126, Col("DATA_VENCIMENTO"), ZerosLeft},
        {127, 139, Col("VALOR"), ZerosLeft},
        {140, 142, Col("CODIGO_BANCO"), ZerosLeft},
        {143, 147, Choice("emissão do boleto", emissaoBoleto)},
        {148, 149, Lit("01")},
        {150, 150, Choice("aceite", AceitePrimeiraLetra)},
        {151, 156, Col("DATA_EMISSAO"), ZerosLeft},
        {157, 158, Col("INSTRUCAO_1"), ZerosLeft},
        {159, 160, Col("INSTRUCAO_2"), ZerosLeft},
        {161, 161, Lit("0")},
        {162, 173, Choice("VALOR_MORA_DIARIA", moraDiaria), FirstZeros},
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
        {352, 391, Blanks()},
        {392, 393, Zeros()},
        {394, 394, Lit("0")},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

// Starts with "1" like the detail and keeps its positions up to 139, where only 2-17, 74-82 and
// 93-107 are filled differently; from 140 on the drawer's name and address take the place of the
// title's bank, dates and payer. The company's inscription stands here twice, at 2-17 and 257-272,
// and does not depend on TIPO_CNPJ_REMESSA as the detail's does. A change to a shared field, such
// as SEU_NUMERO or NOSSO_NUMERO, has to be made in both layouts for the two records to agree.
const RecordLayout& sacador() {
    static const RecordLayout layout{QStringLiteral("registro 1 (sacador)"), 400, true, {
        {1, 1, Lit("1")},
        {2, 3, Col("TIPO_INSCRICAO_EMPRESA"), FirstZeros},
        {4, 17, Col("INSCRICAO_EMPRESA"), FirstZeros},
        {18, 28, Col("CODIGO_EMPRESA_BANCO"), FirstZeros},
        {29, 37, Blanks()},
        {38, 62, Col("SEU_NUMERO"), FirstUpperBlanks},
        {63, 72, Col("NOSSO_NUMERO"), FirstUpperZeros},
        {73, 73, Choice("indicador de multa", indicadorMulta)},
        {74, 82, Choice("VALOR_MULTA_FORMATADO", valorMulta), FirstZeros},
        {83, 88, Blanks()},
        {89, 92, Zeros()},
        {93, 107, Blanks()},
        {108, 108, Col("CARTEIRA_IMPRESSAO"), BlanksRight},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), FirstZeros},
        {111, 120, Col("NUMERO_TITULO"), ZerosLeft},
        {121, 126, Col("DATA_VENCIMENTO"), ZerosLeft},
        {127, 139, Col("VALOR"), ZerosLeft},
        {140, 179, Col("SACADOR_AVALISTA"), FirstUpperBlanksNormalised},
        {180, 219, Col("LOGRADOURO_SACADOR"), FirstUpperBlanksNormalised},
        {220, 231, Col("BAIRRO_SACADOR"), FirstUpperBlanksNormalised},
        {232, 239, Col("CEP_SACADOR"), FirstNormalisedZeros},
        {240, 254, Col("CIDADE_SACADOR"), FirstUpperBlanksNormalised},
        {255, 256, Col("ESTADO_SACADOR"), FirstUpperBlanksNormalised},
        {257, 258, Col("TIPO_INSCRICAO_EMPRESA"), FirstZeros},
        {259, 272, Col("INSCRICAO_EMPRESA"), FirstZeros},
        {273, 394, Blanks()},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

// The order of the list is the order of the records within a title. The detail has no condition
// and goes out for each one; the drawer record follows only where instrucaoSacador holds, and such
// a title takes two line numbers.
void GeraRemessaCobrancaBanestes(WriterRun& run) {
    CountedTitles(run, header(), {{&detalhe()}, {&sacador(), instrucaoSacador}}, TrailerCounter());
}

} // namespace

// The drawer layout is listed although some files will not contain it, since the list covers what
// the writer may write. Counter matches the LineNumber() fields of the two title records.
WriterDescription GeraRemessaCobrancaBanestesWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_banestes"), QStringLiteral("U_GeraRemessaCobrancaBanestes"),
            QStringLiteral("GeraRemessaCobrancaBanestes"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Counter, {&header(), &detalhe(), &sacador(), &TrailerCounter()},
            GeraRemessaCobrancaBanestes};
}

} // namespace praxo::remessa

// Sifra - Opinião in Bradesco's layout with a detail of its own: the payer's telephone as
// the company's number, the invoice number, discount and rebate always summed, city and
// state of the payer where Bradesco puts the drawer; line numbers from the query.
#include "BradescoSacador.h"
#include "Units.h"

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace bradesco;

QString descontoMaisAbatimento(const Row& row) {
    return NumberText(row.Number(QStringLiteral("VALOR_DESCONTO")) + row.Number(QStringLiteral("VALOR_ABATIMENTO")));
}

const RecordLayout& detalhe() {
    static const RecordLayout layout{QStringLiteral("registro 1 (detalhe)"), 400, true, {
        {1, 1, Lit("1")},
        {2, 6, Zeros()},
        {7, 7, Zeros()},
        {8, 12, Zeros()},
        {13, 19, Zeros()},
        {20, 20, Zeros()},
        {21, 37, Zeros()},
        {38, 62, Col("FONE_CLIENTE"), FA},
        {63, 65, Zeros()},
        {66, 70, Zeros()},
        {71, 82, Value("nosso número")},
        {83, 92, Zeros()},
        {93, 93, Zeros()},
        {94, 94, Blanks()},
        {95, 104, Col("NOTA_FISCAL"), {cut(), formatA(), cut()}},
        {105, 108, Blanks()},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), FN},
        {111, 120, Col("NUMERO_TITULO"), UpperFA},
        {121, 126, Col("DATA_VENCIMENTO"), FN},
        {127, 139, Col("VALOR"), FN},
        {140, 142, Zeros()},
        {143, 147, Zeros()},
        {148, 149, Lit("01")},
        {150, 150, Lit("N")},
        {151, 156, Col("DATA_EMISSAO"), FN},
        {157, 158, Col("INSTRUCAO_1"), FN},
        {159, 160, Col("INSTRUCAO_2"), FN},
        {161, 173, Col("VALOR_MORA_DIARIA"), FN},
        {174, 179, Col("DATA_DESCONTO"), FN},
        {180, 192, Choice("VALOR_DESCONTO + VALOR_ABATIMENTO", descontoMaisAbatimento), FN},
        {193, 205, Zeros()},
        {206, 218, Zeros()},
        {219, 220, Col("TIPO_INSCRICAO_CLIENTE"), FN},
        {221, 234, Col("CPF_CNPJ_CLIENTE"), FN},
        {235, 274, Col("RAZAO_SOCIAL_CLIENTE"), UpperFANormalised},
        {275, 314, Col("ENDERECO_CLIENTE"), UpperFANormalised},
        {315, 326, Blanks()},
        {327, 334, Col("CEP_CLIENTE"), FN},
        {335, 349, Col("CIDADE_CLIENTE"), FirstUpperBlanksNormalised},
        {350, 351, Col("UF_CLIENTE"), FirstUpperBlanksNormalised},
        {352, 376, Col("SEU_NUMERO"), UpperFA},
        {377, 379, Blanks()},
        {380, 394, Blanks()},
        {395, 400, Col("SEQUENCIAL_LINHA"), FN},
    }};
    return layout;
}

void GeraRemessaCobrancaSifraOpiniao(WriterRun& run) { EscreveUmDetalhePorLinha(run, detalhe(), nullptr, false); }

} // namespace

WriterDescription GeraRemessaCobrancaSifraOpiniaoWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_sifra_opiniao"), QStringLiteral("U_GeraRemessaCobrancaSifraOpiniao"),
            QStringLiteral("GeraRemessaCobrancaSifraOpiniao"), Cnab240Message(QStringLiteral("o Banco Sifra - Opiniao")),
            LayoutMessage(QStringLiteral("o Banco Bradesco")), {1}, LineNumbers::Query,
            {&Header(), &detalhe(), &TrailerQuery()}, GeraRemessaCobrancaSifraOpiniao};
}

} // namespace praxo::remessa

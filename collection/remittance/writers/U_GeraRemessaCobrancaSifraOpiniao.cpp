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

// Bradesco's detail numbered by the query; Sifra - Opinião fills these fields its own way.
const RecordLayout& detalhe() {
    static const RecordLayout layout = Overlay(SacadorDetail(), {
        {21, 37, Zeros()},
        {38, 62, Col("FONE_CLIENTE"), FA},
        {66, 70, Zeros()},
        {93, 93, Zeros()},
        {94, 94, Blanks()},
        {95, 104, Col("NOTA_FISCAL"), {cut(), formatA(), cut()}},
        {105, 108, Blanks()},
        {148, 149, Lit("01")},
        {150, 150, Lit("N")},
        {180, 192, Choice("VALOR_DESCONTO + VALOR_ABATIMENTO", descontoMaisAbatimento), FN},
        {206, 218, Zeros()},
        {335, 349, Col("CIDADE_CLIENTE"), FirstUpperBlanksNormalised},
        {350, 351, Col("UF_CLIENTE"), FirstUpperBlanksNormalised},
        {352, 376, Col("SEU_NUMERO"), UpperFA},
        {377, 379, Blanks()},
        {380, 394, Blanks()},
    });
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

/*
 * Supplies the detail tables and the writing loop for files with one record per row. Line numbers
 * come from the query's columns, so the loop uses plain writes and keeps no counter. The factoring
 * table is laid over the drawer table, which itself is laid over the common detail.
 */
#include "BradescoSacador.h"

#include "platform/Dataset.h"

namespace praxo::remessa::bradesco {

using namespace rules;

namespace {

// Both branches go through a number, unlike Desconto, which passes the column's text on for a
// title that is not discounted. abatimentoNumero must keep the same title test, or the rebate
// would be counted twice or lost.
QString descontoNumero(const Row& row) {
    const double desconto = row.Number(QStringLiteral("VALOR_DESCONTO"));
    return NumberText(choices::TituloDescontado(row) ? desconto + row.Number(QStringLiteral("VALOR_ABATIMENTO"))
                                                     : desconto);
}

QString abatimentoNumero(const Row& row) {
    return choices::TituloDescontado(row) ? QStringLiteral("0") : NumberText(row.Number(QStringLiteral("VALOR_ABATIMENTO")));
}

} // namespace

const RecordLayout& SacadorDetail() {
    static const RecordLayout layout = Overlay(Detail(), {{395, 400, Col("SEQUENCIAL_LINHA"), FN}});
    return layout;
}

const RecordLayout& FactoringDetail() {
    static const RecordLayout layout = Overlay(SacadorDetail(), {
        {180, 192, Choice("VALOR_DESCONTO", descontoNumero), FN},
        {206, 218, Choice("VALOR_ABATIMENTO", abatimentoNumero), FN},
        {335, 394, Choice("SACADOR_AVALISTA", SacadorImpresso), UpperFANormalised},
    });
    return layout;
}

void EscreveUmDetalhePorLinha(WriterRun& run, const RecordLayout& detail, const RecordLayout* detailNfe,
                              bool beneficiario) {
    Dataset& query = run.Query();
    // Done once, from the first row, and reused for each detail of the file.
    if (beneficiario)
        run.Values.insert(kBeneficiario, IdentificacaoBeneficiario(run.Current(), 4));
    run.Write(Header());
    for (; !query.Eof(); query.Next()) {
        const Row& row = run.Current();
        run.Values.insert(kNossoNumero, choices::NossoNumeroBradesco(row.Text(QStringLiteral("NOSSO_NUMERO"))));
        // The longer detail needs both a table from the caller and a row that asks for it; with a
        // null `detailNfe` the row's layout is not even read.
        run.Write(detailNfe && ComChaveNfe(row) ? *detailNfe : detail);
    }
    // The trailer reads TOTAL_LINHAS from the current row, and the loop has left the query past
    // the last one.
    query.First();
    run.Write(TrailerQuery());
}

} // namespace praxo::remessa::bradesco

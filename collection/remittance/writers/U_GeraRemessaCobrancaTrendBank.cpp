// Banco TrendBank's remittance in its 400-character layout: header, one detail per title
// numbered by the writer's counter in five digits, trailer with the query's line count.
#include "Cnab400Layouts.h"
#include "FactoringCodeLayouts.h"
#include "UnitsMidsizeBanks.h"

#include "platform/Dataset.h"

namespace praxo::remessa {
namespace {

using namespace rules;

const QString kSubject = QStringLiteral("o Banco TrendBank");

const RecordLayout& trailer() {
    static const RecordLayout layout = Overlay(cnab400::TrailerQuery(), {{395, 400, Col("TOTAL_LINHAS"), FN}});
    return layout;
}

void GeraRemessaCobrancaTrendBank(WriterRun& run) {
    using namespace factoringcodigo;
    Dataset& query = run.Query();
    run.Write(HeaderTrendBank());
    run.Line = 2;
    for (; !query.Eof(); query.Next())
        run.WriteCounted(DetalheTrendBank());
    query.First();
    run.Write(trailer());
}

} // namespace

WriterDescription GeraRemessaCobrancaTrendBankWriter() {
    using namespace factoringcodigo;
    return {QStringLiteral("ex_gera_remessa_cobranca_trend_bank"), QStringLiteral("U_GeraRemessaCobrancaTrendBank"),
            QStringLiteral("GeraRemessaCobrancaTrendBank"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Query, {&HeaderTrendBank(), &DetalheTrendBank(), &trailer()},
            GeraRemessaCobrancaTrendBank};
}

} // namespace praxo::remessa

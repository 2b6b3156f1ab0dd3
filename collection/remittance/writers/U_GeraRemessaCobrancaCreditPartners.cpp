// Remittance of the factoring company Credit Partners in the "FATURIZACAO" layout V.2.6:
// each title's detail, its invoice in record "4" and its fine in record "3"; lines numbered
// by the writer's own counter.
#include "Cnab400Layouts.h"
#include "FaturizacaoLayouts.h"
#include "UnitsMidsizeBanks.h"

namespace praxo::remessa {
namespace {

// The company's layout answers with Industrial do Brasil's words.
const QString kSubject = QStringLiteral("o Banco Industrial do Brasil");

void GeraRemessaCobrancaCreditPartners(WriterRun& run) {
    using namespace faturizacao;
    CountedTitles(run, HeaderCreditPartners(),
                  {{&DetalheCreditPartners()},
                   {&NotaFiscalCreditPartners(), choices::TemNotaFiscal},
                   {&MultaCreditPartners(), choices::TemMulta}},
                  cnab400::TrailerCounter());
}

} // namespace

WriterDescription GeraRemessaCobrancaCreditPartnersWriter() {
    using namespace faturizacao;
    return {QStringLiteral("ex_gera_remessa_cobranca_creditpartners"), QStringLiteral("U_GeraRemessaCobrancaCreditPartners"),
            QStringLiteral("GeraRemessaCobrancaCreditPartners"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Counter,
            {&HeaderCreditPartners(), &DetalheCreditPartners(), &NotaFiscalCreditPartners(), &MultaCreditPartners(),
             &cnab400::TrailerCounter()},
            GeraRemessaCobrancaCreditPartners};
}

} // namespace praxo::remessa

// Remittance of Factoring NA in the "FATURIZACAO" layout V.1.5: header, one detail per title
// with the customer's inscription first and, for a discounted title, the abatement folded
// into the discount; trailer; line numbers from the query.
#include "Cnab400Layouts.h"
#include "FaturizacaoLayouts.h"
#include "UnitsMidsizeBanks.h"

namespace praxo::remessa {
namespace {

const QString kSubject = QStringLiteral("a Factoring NA");

void GeraRemessaCobrancaFactoringNA(WriterRun& run) {
    using namespace faturizacao;
    cnab400::HeaderDetailsTrailer(run, HeaderFactoringNA(), DetalheFactoringNA(), cnab400::TrailerQuery());
}

} // namespace

WriterDescription GeraRemessaCobrancaFactoringNAWriter() {
    using namespace faturizacao;
    return {QStringLiteral("ex_gera_remessa_cobranca_factoring_na"), QStringLiteral("U_GeraRemessaCobrancaFactoringNA"),
            QStringLiteral("GeraRemessaCobrancaFactoringNA"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Query, {&HeaderFactoringNA(), &DetalheFactoringNA(), &cnab400::TrailerQuery()},
            GeraRemessaCobrancaFactoringNA};
}

} // namespace praxo::remessa

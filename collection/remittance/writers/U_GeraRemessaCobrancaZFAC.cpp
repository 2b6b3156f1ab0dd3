// Remittance of the factoring company ZFAC in its 400-character layout: header, one detail
// per title with the payer's telephone, trailer; line numbers from the query (five digits
// in the detail).
#include "Cnab400Layouts.h"
#include "FactoringCodeLayouts.h"
#include "UnitsMidsizeBanks.h"

namespace praxo::remessa {
namespace {

const QString kSubject = QStringLiteral("a Factoring ZFAC");

void GeraRemessaCobrancaZFAC(WriterRun& run) {
    using namespace factoringcodigo;
    cnab400::HeaderDetailsTrailer(run, HeaderZfac(), DetalheZfac(), cnab400::TrailerQuery());
}

} // namespace

WriterDescription GeraRemessaCobrancaZFACWriter() {
    using namespace factoringcodigo;
    return {QStringLiteral("ex_gera_remessa_cobranca_zfac"), QStringLiteral("U_GeraRemessaCobrancaZFAC"),
            QStringLiteral("GeraRemessaCobrancaZFAC"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Query, {&HeaderZfac(), &DetalheZfac(), &cnab400::TrailerQuery()},
            GeraRemessaCobrancaZFAC};
}

} // namespace praxo::remessa

// Remittance of the factoring company Kobold in its 400-character layout: header, one detail
// per title whose number carries the check digit the database gives, trailer; line numbers
// from the query (five digits in the detail).
#include "Cnab400Layouts.h"
#include "FactoringCodeLayouts.h"
#include "UnitsMidsizeBanks.h"

namespace praxo::remessa {
namespace {

const QString kSubject = QStringLiteral("a Factoring Kobold");

void GeraRemessaCobrancaKobold(WriterRun& run) {
    using namespace factoringcodigo;
    cnab400::HeaderDetailsTrailer(run, HeaderKobold(), DetalheKobold(), cnab400::TrailerQuery());
}

} // namespace

WriterDescription GeraRemessaCobrancaKoboldWriter() {
    using namespace factoringcodigo;
    return {QStringLiteral("ex_gera_remessa_cobranca_kobold"), QStringLiteral("U_GeraRemessaCobrancaKobold"),
            QStringLiteral("GeraRemessaCobrancaKobold"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Query, {&HeaderKobold(), &DetalheKobold(), &cnab400::TrailerQuery()},
            GeraRemessaCobrancaKobold};
}

} // namespace praxo::remessa

// Bradesco layout for factoring: amounts as number text, a discounted title's rebate moved
// into the discount, the guarantor only when the account prints one; 400-character details.
#include "BradescoSacador.h"
#include "Units.h"

namespace praxo::remessa {
namespace {

using namespace bradesco;

const QString kSubject = QStringLiteral("o Banco Bradesco");

void GeraRemessaCobrancaBradescoFactoring(WriterRun& run) { EscreveUmDetalhePorLinha(run, FactoringDetail(), nullptr, true); }

} // namespace

WriterDescription GeraRemessaCobrancaBradescoFactoringWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_bradesco_factoring"),
            QStringLiteral("U_GeraRemessaCobrancaBradescoFactoring"), QStringLiteral("GeraRemessaCobrancaBradescoFactoring"),
            Cnab240Message(kSubject), LayoutMessage(kSubject), {1}, LineNumbers::Query,
            {&Header(), &FactoringDetail(), &TrailerQuery()}, GeraRemessaCobrancaBradescoFactoring};
}

} // namespace praxo::remessa

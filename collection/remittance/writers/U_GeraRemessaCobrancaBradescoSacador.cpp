// Bradesco CNAB 400 with the drawer's tax number and name on every detail, 444 characters
// with the electronic-invoice key when the account's layout is 2; line numbers from the query.
#include "BradescoSacador.h"
#include "Units.h"

namespace praxo::remessa {
namespace {

using namespace bradesco;

const QString kSubject = QStringLiteral("o Banco Bradesco");

const RecordLayout& detalheNfe() {
    static const RecordLayout layout = WithInvoiceKey(SacadorDetail());
    return layout;
}

void GeraRemessaCobrancaBradescoSacador(WriterRun& run) {
    EscreveUmDetalhePorLinha(run, SacadorDetail(), &detalheNfe(), true);
}

} // namespace

WriterDescription GeraRemessaCobrancaBradescoSacadorWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_bradesco_sacador"), QStringLiteral("U_GeraRemessaCobrancaBradescoSacador"),
            QStringLiteral("GeraRemessaCobrancaBradescoSacador"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1, 2}, LineNumbers::Query, {&Header(), &SacadorDetail(), &detalheNfe(), &TrailerQuery()},
            GeraRemessaCobrancaBradescoSacador};
}

} // namespace praxo::remessa

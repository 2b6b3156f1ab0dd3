// Finaxis in Bradesco's layout with the drawer record "7": bank text "094FINAXIS".
#include "BradescoRegistro7.h"
#include "Units.h"

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace bradesco;

// Reuses the shared Bradesco layouts and changes only the bank text in the header. registros()
// gathers the header and two forms of the detail, and both the writing routine and the description
// take their tables from it, so they work on the same objects.
const QString kSubject = QStringLiteral("o Banco Finaxis");

const Registro7Records& registros() {
    static const RecordLayout header = HeaderWithBank("094FINAXIS");
    static const RecordLayout detail = Detail();
    static const RecordLayout detailNfe = WithInvoiceKey(detail);
    // Holds addresses only, so the three layouts above are static too; detailNfe is built from
    // detail and must follow it.
    static const Registro7Records records{&header, &detail, &detailNfe};
    return records;
}

void GeraRemessaCobrancaFinaxis(WriterRun& run) { EscreveComRegistro7(run, registros()); }

} // namespace

WriterDescription GeraRemessaCobrancaFinaxisWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_finaxis"),
            QStringLiteral("U_GeraRemessaCobrancaFinaxis"),
            QStringLiteral("GeraRemessaCobrancaFinaxis"),
            Cnab240Message(kSubject),
            LayoutMessage(kSubject),
            {1, 2},
            LineNumbers::Counter,
            Registro7Tables(registros()),
            GeraRemessaCobrancaFinaxis};
}

} // namespace praxo::remessa

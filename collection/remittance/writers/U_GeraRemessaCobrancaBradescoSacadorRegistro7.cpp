// Bradesco CNAB 400 with the drawer's address in a record "7" after every title; lines
// numbered by the writer's own counter.
#include "BradescoRegistro7.h"
#include "Units.h"

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace bradesco;

const QString kSubject = QStringLiteral("o Banco Bradesco");

// The statics must be built in this order, because detailNfe is derived from detail.
// Registro7Records holds only their addresses, so they have to be static: as plain locals they
// would be gone once the function returned, leaving the writer with dangling pointers.
const Registro7Records& registros() {
    static const RecordLayout header = Header();
    static const RecordLayout detail = Detail();
    static const RecordLayout detailNfe = WithInvoiceKey(detail);
    static const Registro7Records records{&header, &detail, &detailNfe};
    return records;
}

void GeraRemessaCobrancaBradescoSacadorRegistro7(WriterRun& run) { EscreveComRegistro7(run, registros()); }

} // namespace

// Registro7Tables gets the same registros() object that the writer passes to EscreveComRegistro7,
// so the declared tables and the records used for writing come from one definition.
WriterDescription GeraRemessaCobrancaBradescoSacadorRegistro7Writer() {
    return {QStringLiteral("ex_gera_remessa_cobranca_bradesco_sacador_registro7"),
            QStringLiteral("U_GeraRemessaCobrancaBradescoSacadorRegistro7"),
            QStringLiteral("GeraRemessaCobrancaBradescoSacadorRegistro7"),
            Cnab240Message(kSubject),
            LayoutMessage(kSubject),
            {1, 2},
            LineNumbers::Counter,
            Registro7Tables(registros()),
            GeraRemessaCobrancaBradescoSacadorRegistro7};
}

} // namespace praxo::remessa

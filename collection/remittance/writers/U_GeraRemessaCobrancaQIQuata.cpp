// QI SCD in Bradesco's layout with the drawer record "7": the company's identification at the
// bank (blank-filled) and the bank text "329QI SCD" in the header.
#include "BradescoRegistro7.h"
#include "Units.h"

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace bradesco;

const QString kSubject = QStringLiteral("o Banco QI SCD");

const Registro7Records& registros() {
    // The company's identification at the bank, filled with blanks, where Bradesco's code goes.
    static const RecordLayout header = Overlay(Header(), {
        {27, 46, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), FA},
        {77, 94, Lit("329QI SCD"), FA},
    });
    static const RecordLayout detail = Detail();
    static const RecordLayout detailNfe = WithInvoiceKey(detail);
    static const Registro7Records records{&header, &detail, &detailNfe};
    return records;
}

void GeraRemessaCobrancaQIQuata(WriterRun& run) { EscreveComRegistro7(run, registros()); }

} // namespace

WriterDescription GeraRemessaCobrancaQIQuataWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_qi_quata"),
            QStringLiteral("U_GeraRemessaCobrancaQIQuata"),
            QStringLiteral("GeraRemessaCobrancaQIQuata"),
            Cnab240Message(kSubject),
            LayoutMessage(kSubject),
            {1, 2},
            LineNumbers::Counter,
            Registro7Tables(registros()),
            GeraRemessaCobrancaQIQuata};
}

} // namespace praxo::remessa

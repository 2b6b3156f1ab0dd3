// UY3 in Bradesco's layout with the drawer record "7": bank text "457UY3"; the payer's
// street, city and state in fields of their own.
#include "BradescoRegistro7.h"
#include "Units.h"

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace bradesco;

const QString kSubject = QStringLiteral("o Banco UY3");

const Registro7Records& registros() {
    static const RecordLayout header = HeaderWithBank("457UY3");
    static const RecordLayout detail = Overlay(Detail(), {
        {275, 299, Col("ENDERECO_CLIENTE"), UpperFANormalised},
        {300, 312, Col("CIDADE_CLIENTE"), UpperFANormalised},
        {313, 314, Col("UF_CLIENTE"), UpperFANormalised},
    });
    static const RecordLayout detailNfe = WithInvoiceKey(detail);
    static const Registro7Records records{&header, &detail, &detailNfe};
    return records;
}

void GeraRemessaCobrancaUY3(WriterRun& run) { EscreveComRegistro7(run, registros()); }

} // namespace

WriterDescription GeraRemessaCobrancaUY3Writer() {
    return {QStringLiteral("ex_gera_remessa_cobranca_uy3"),
            QStringLiteral("U_GeraRemessaCobrancaUY3"),
            QStringLiteral("GeraRemessaCobrancaUY3"),
            Cnab240Message(kSubject),
            LayoutMessage(kSubject),
            {1, 2},
            LineNumbers::Counter,
            Registro7Tables(registros()),
            GeraRemessaCobrancaUY3};
}

} // namespace praxo::remessa

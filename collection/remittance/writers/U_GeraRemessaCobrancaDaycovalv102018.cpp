// Banco Daycoval CNAB 400 remittance, 10/2018 version: the drawer's inscription, the correspondent's number and the rebate only with instruction 04; an invoice record "4" after each title
// that has an invoice, lines numbered by the writer's own counter.
#include "DaycovalLayouts.h"
#include "UnitsFurtherBanks.h"

namespace praxo::remessa {
namespace {

const QString kSubject = QStringLiteral("o Banco Daycoval");

void GeraRemessaCobrancaDaycovalv102018(WriterRun& run) { daycoval::Escreve(run, daycoval::Detalhe102018()); }

} // namespace

WriterDescription GeraRemessaCobrancaDaycovalv102018Writer() {
    return {QStringLiteral("ex_gera_remessa_cobranca_daycoval_102018"), QStringLiteral("U_GeraRemessaCobrancaDaycovalv102018"),
            QStringLiteral("GeraRemessaCobrancaDaycovalv102018"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Counter,
            {&daycoval::Header(), &daycoval::Detalhe102018(), &daycoval::NotaFiscal(), &daycoval::Trailer()},
            GeraRemessaCobrancaDaycovalv102018};
}

} // namespace praxo::remessa

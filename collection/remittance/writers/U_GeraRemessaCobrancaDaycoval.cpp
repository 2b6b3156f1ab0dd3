// Banco Daycoval CNAB 400 remittance, first version: the bank's number and use text only on portfolio "4"; an invoice record "4" after each title
// that has an invoice, lines numbered by the writer's own counter.
#include "DaycovalLayouts.h"
#include "UnitsFurtherBanks.h"

namespace praxo::remessa {
namespace {

const QString kSubject = QStringLiteral("o Banco Daycoval");

void GeraRemessaCobrancaDaycoval(WriterRun& run) { daycoval::Escreve(run, daycoval::Detalhe()); }

} // namespace

WriterDescription GeraRemessaCobrancaDaycovalWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_daycoval"), QStringLiteral("U_GeraRemessaCobrancaDaycoval"),
            QStringLiteral("GeraRemessaCobrancaDaycoval"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Counter,
            {&daycoval::Header(), &daycoval::Detalhe(), &daycoval::NotaFiscal(), &daycoval::Trailer()},
            GeraRemessaCobrancaDaycoval};
}

} // namespace praxo::remessa

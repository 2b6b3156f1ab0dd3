// Banco Daycoval CNAB 400 remittance, V2: the 10/2018 detail with discount and rebate sent as one amount; an invoice record "4" after each title
// that has an invoice, lines numbered by the writer's own counter.
#include "DaycovalLayouts.h"
#include "UnitsFurtherBanks.h"

namespace praxo::remessa {
namespace {

const QString kSubject = QStringLiteral("o Banco Daycoval");

void GeraRemessaCobrancaDaycovalV2(WriterRun& run) { daycoval::Escreve(run, daycoval::DetalheV2()); }

} // namespace

WriterDescription GeraRemessaCobrancaDaycovalV2Writer() {
    return {QStringLiteral("ex_gera_remessa_cobranca_daycovalv2"), QStringLiteral("U_GeraRemessaCobrancaDaycovalV2"),
            QStringLiteral("GeraRemessaCobrancaDaycovalV2"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Counter,
            {&daycoval::Header(), &daycoval::DetalheV2(), &daycoval::NotaFiscal(), &daycoval::Trailer()},
            GeraRemessaCobrancaDaycovalV2};
}

} // namespace praxo::remessa

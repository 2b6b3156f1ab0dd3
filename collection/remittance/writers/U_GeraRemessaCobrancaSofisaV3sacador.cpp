// Banco Sofisa CNAB 400 remittance of the second series (bank 637), CNAB 444 alike: as the "sacador" version, the header naming the correspondent bank when the query gives one.
// Details carry the electronic-invoice key when their row's LAYOUT_REMESSA is 2; lines
// numbered by the writer's own counter.
#include "SofisaLayouts.h"
#include "SofisaSeriesLayouts.h"
#include "UnitsMidsizeBanks.h"

namespace praxo::remessa {
namespace {

const QString kSubject = QStringLiteral("o Banco Sofisa");

void GeraRemessaCobrancaSofisaV3sacador(WriterRun& run) {
    using namespace sofisa2;
    Escreve(run, HeaderV3(), DetalheSacador(), DetalheSacadorNfe(), false);
}

} // namespace

WriterDescription GeraRemessaCobrancaSofisaV3sacadorWriter() {
    using namespace sofisa2;
    return {QStringLiteral("ex_gera_remessa_cobranca_sofisav3_sacador"), QStringLiteral("U_GeraRemessaCobrancaSofisaV3sacador"),
            QStringLiteral("GeraRemessaCobrancaSofisaV3sacador"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1, 2}, LineNumbers::Counter,
            {&HeaderV3(), &DetalheSacador(), &DetalheSacadorNfe(), &Registro5(), &sofisa::Trailer()}, GeraRemessaCobrancaSofisaV3sacador};
}

} // namespace praxo::remessa

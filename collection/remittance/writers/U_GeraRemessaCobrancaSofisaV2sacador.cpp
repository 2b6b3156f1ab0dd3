// Banco Sofisa CNAB 400 remittance of the second series (bank 637), CNAB 444 alike: the company's own inscription in every detail, no drawer line.
// Details carry the electronic-invoice key when their row's LAYOUT_REMESSA is 2; lines
// numbered by the writer's own counter.
#include "SofisaLayouts.h"
#include "SofisaSeriesLayouts.h"
#include "UnitsMidsizeBanks.h"

namespace praxo::remessa {
namespace {

const QString kSubject = QStringLiteral("o Banco Sofisa");

void GeraRemessaCobrancaSofisaV2sacador(WriterRun& run) {
    using namespace sofisa2;
    Escreve(run, sofisa::Header(), DetalheSacador(), DetalheSacadorNfe(), false);
}

} // namespace

WriterDescription GeraRemessaCobrancaSofisaV2sacadorWriter() {
    using namespace sofisa2;
    return {QStringLiteral("ex_gera_remessa_cobranca_sofisav2_sacador"), QStringLiteral("U_GeraRemessaCobrancaSofisaV2sacador"),
            QStringLiteral("GeraRemessaCobrancaSofisaV2sacador"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1, 2}, LineNumbers::Counter,
            {&sofisa::Header(), &DetalheSacador(), &DetalheSacadorNfe(), &Registro5(), &sofisa::Trailer()}, GeraRemessaCobrancaSofisaV2sacador};
}

} // namespace praxo::remessa

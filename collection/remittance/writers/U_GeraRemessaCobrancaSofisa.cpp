// Banco Sofisa CNAB 400 remittance (bank 637), CNAB 444 alike: each detail carries the
// electronic-invoice key after its line number when its row's LAYOUT_REMESSA is 2,
// whichever layout the form names; lines numbered by the writer's own counter.
#include "BradescoLayouts.h"
#include "SofisaLayouts.h"
#include "UnitsFurtherBanks.h"

namespace praxo::remessa {
namespace {

const QString kSubject = QStringLiteral("o Banco Sofisa");

bool semChave(const Row& row) { return !bradesco::ComChaveNfe(row); }

void GeraRemessaCobrancaSofisa(WriterRun& run) {
    CountedTitles(run, sofisa::Header(), {{&sofisa::Detalhe(), semChave}, {&sofisa::DetalheNfe(), bradesco::ComChaveNfe}},
                  sofisa::Trailer());
}

} // namespace

WriterDescription GeraRemessaCobrancaSofisaWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_sofisa"), QStringLiteral("U_GeraRemessaCobrancaSofisa"),
            QStringLiteral("GeraRemessaCobrancaSofisa"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1, 2}, LineNumbers::Counter,
            {&sofisa::Header(), &sofisa::Detalhe(), &sofisa::DetalheNfe(), &sofisa::Trailer()},
            GeraRemessaCobrancaSofisa};
}

} // namespace praxo::remessa

// Banco Sofisa CNAB 400 remittance of the second series (bank 637), CNAB 444 alike: each detail is followed by the drawer line "5" when the account prints a guarantor, whose CPF/CNPJ the detail then carries.
// Details carry the electronic-invoice key when their row's LAYOUT_REMESSA is 2; lines
// numbered by the writer's own counter.
#include "SofisaLayouts.h"
#include "SofisaSeriesLayouts.h"
#include "UnitsMidsizeBanks.h"

namespace praxo::remessa {
namespace {

const QString kSubject = QStringLiteral("o Banco Sofisa");

void GeraRemessaCobrancaSofisaV2(WriterRun& run) {
    using namespace sofisa2;
    Escreve(run, sofisa::Header(), DetalheV2(), DetalheV2Nfe(), true);
}

} // namespace

WriterDescription GeraRemessaCobrancaSofisaV2Writer() {
    using namespace sofisa2;
    return {QStringLiteral("ex_gera_remessa_cobranca_sofisav2"), QStringLiteral("U_GeraRemessaCobrancaSofisaV2"),
            QStringLiteral("GeraRemessaCobrancaSofisaV2"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1, 2}, LineNumbers::Counter,
            {&sofisa::Header(), &DetalheV2(), &DetalheV2Nfe(), &Registro5(), &sofisa::Trailer()}, GeraRemessaCobrancaSofisaV2};
}

} // namespace praxo::remessa

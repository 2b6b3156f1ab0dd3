// Banco Safra CNAB 400 remittance, version 2 (bank 422): the abatement of a registration moves to a record "6" after its detail; lines numbered by the writer's counter from the first row's number.
#include "SafraSeriesLayouts.h"
#include "UnitsMidsizeBanks.h"

namespace praxo::remessa {
namespace {

const QString kSubject = QStringLiteral("o Banco Safra");

void GeraRemessaCobrancaSafrav2(WriterRun& run) {
    using namespace safraserie;
    EscreveComRegistro6(run, DetalheV2());
}

} // namespace

WriterDescription GeraRemessaCobrancaSafrav2Writer() {
    using namespace safraserie;
    return {QStringLiteral("ex_gera_remessa_cobranca_safrav2"), QStringLiteral("U_GeraRemessaCobrancaSafrav2"),
            QStringLiteral("GeraRemessaCobrancaSafrav2"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Counter, {&Header(), &DetalheV2(), &Registro6(), &Trailer()}, GeraRemessaCobrancaSafrav2};
}

} // namespace praxo::remessa

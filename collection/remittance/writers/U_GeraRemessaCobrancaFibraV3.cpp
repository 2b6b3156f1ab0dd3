// Banco Fibra CNAB 400 remittance, V3 (bank 224): the first Fibra file with the nosso número at 71-83 and the title's bank at 140-142; line numbers from the query.
#include "Cnab400Layouts.h"
#include "FibraLayouts.h"
#include "FibraSeriesLayouts.h"
#include "UnitsMidsizeBanks.h"

namespace praxo::remessa {
namespace {

const QString kSubject = QStringLiteral("o Banco Fibra");

void GeraRemessaCobrancaFibraV3(WriterRun& run) {
    using namespace fibra2;
    cnab400::HeaderDetailsTrailer(run, fibra::Header(), DetalheV3(), fibra::Trailer());
}

} // namespace

WriterDescription GeraRemessaCobrancaFibraV3Writer() {
    using namespace fibra2;
    return {QStringLiteral("ex_gera_remessa_cobranca_fibra_v3"), QStringLiteral("U_GeraRemessaCobrancaFibraV3"),
            QStringLiteral("GeraRemessaCobrancaFibraV3"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Query, {&fibra::Header(), &DetalheV3(), &fibra::Trailer()}, GeraRemessaCobrancaFibraV3};
}

} // namespace praxo::remessa

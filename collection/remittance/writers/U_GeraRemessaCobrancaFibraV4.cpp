// Banco Fibra CNAB 400 remittance, V4 (bank 224): the second nosso número and the fine block in the detail, the title's invoice in record "4"; every line numbered by the writer's own counter.
#include "Cnab400Layouts.h"
#include "FibraLayouts.h"
#include "IndustrialBrasilSeriesLayouts.h"
#include "FibraSeriesLayouts.h"
#include "UnitsMidsizeBanks.h"

namespace praxo::remessa {
namespace {

const QString kSubject = QStringLiteral("o Banco Fibra");

void GeraRemessaCobrancaFibraV4(WriterRun& run) {
    using namespace fibra2;
    EscreveComNotaFiscal(run, fibra::Header(), DetalheV4());
}

} // namespace

WriterDescription GeraRemessaCobrancaFibraV4Writer() {
    using namespace fibra2;
    return {QStringLiteral("ex_gera_remessa_cobranca_fibra_v4"), QStringLiteral("U_GeraRemessaCobrancaFibraV4"),
            QStringLiteral("GeraRemessaCobrancaFibraV4"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Counter, {&fibra::Header(), &DetalheV4(), &industrialbrasil2::NotaFiscalV2(), &cnab400::TrailerCounter()}, GeraRemessaCobrancaFibraV4};
}

} // namespace praxo::remessa

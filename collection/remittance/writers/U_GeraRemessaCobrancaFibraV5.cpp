// Banco Fibra CNAB 400 remittance, V5 (bank 224): V4 with the drawer's registration, a 20-position company identification and the nosso número fields chosen by portfolio "D" and by the title's bank; every line numbered by the writer's own counter.
#include "Cnab400Layouts.h"
#include "FibraLayouts.h"
#include "IndustrialBrasilSeriesLayouts.h"
#include "FibraSeriesLayouts.h"
#include "UnitsMidsizeBanks.h"

namespace praxo::remessa {
namespace {

const QString kSubject = QStringLiteral("o Banco Fibra");

void GeraRemessaCobrancaFibraV5(WriterRun& run) {
    using namespace fibra2;
    EscreveComNotaFiscal(run, HeaderV5(), DetalheV5());
}

} // namespace

WriterDescription GeraRemessaCobrancaFibraV5Writer() {
    using namespace fibra2;
    return {QStringLiteral("ex_gera_remessa_cobranca_fibra_v5"), QStringLiteral("U_GeraRemessaCobrancaFibraV5"),
            QStringLiteral("GeraRemessaCobrancaFibraV5"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Counter, {&HeaderV5(), &DetalheV5(), &industrialbrasil2::NotaFiscalV2(), &cnab400::TrailerCounter()}, GeraRemessaCobrancaFibraV5};
}

} // namespace praxo::remessa

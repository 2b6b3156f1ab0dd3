// Banco Rendimento CNAB 400 remittance, V2 (bank 633): each title's detail with the
// guarantor's inscription and the fine, the drawer's address in record "5" for a printed
// guarantor and the title's invoice in record "4"; lines numbered by the writer's counter.
#include "IndustrialBrasilLayouts.h"
#include "IndustrialBrasilSeriesLayouts.h"
#include "RendimentoLayouts.h"
#include "UnitsMidsizeBanks.h"

namespace praxo::remessa {
namespace {

const QString kSubject = QStringLiteral("o Banco Rendimento");

void GeraRemessaCobrancaRendimentoV2(WriterRun& run) {
    using namespace rendimento;
    CountedTitles(run, Header(),
                  {{&DetalheV2()},
                   {&industrialbrasil::Registro5(), choices::ImprimeSacador},
                   {&industrialbrasil2::NotaFiscalV2(), choices::TemNotaFiscal}},
                  TrailerV2());
}

} // namespace

WriterDescription GeraRemessaCobrancaRendimentoV2Writer() {
    using namespace rendimento;
    return {QStringLiteral("ex_gera_remessa_cobranca_rendimento_v2"), QStringLiteral("U_GeraRemessaCobrancaRendimentoV2"),
            QStringLiteral("GeraRemessaCobrancaRendimentoV2"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Counter,
            {&Header(), &DetalheV2(), &industrialbrasil::Registro5(), &industrialbrasil2::NotaFiscalV2(), &TrailerV2()},
            GeraRemessaCobrancaRendimentoV2};
}

} // namespace praxo::remessa

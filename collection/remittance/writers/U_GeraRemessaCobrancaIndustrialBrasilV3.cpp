// Banco Industrial do Brasil CNAB 400 remittance, V3 (bank 604): the company's or the
// correspondent's identification, the correspondent's nosso número and the fine in the
// detail, the drawer's address in record "5" and the title's invoice in record "4"; lines
// numbered by the writer's own counter.
#include "IndustrialBrasilLayouts.h"
#include "IndustrialBrasilSeriesLayouts.h"
#include "UnitsMidsizeBanks.h"

namespace praxo::remessa {
namespace {

const QString kSubject = QStringLiteral("o Banco Industrial do Brasil");

void GeraRemessaCobrancaIndustrialBrasilV3(WriterRun& run) {
    using namespace industrialbrasil2;
    Escreve(run, DetalheV3(), NotaFiscalV3());
}

} // namespace

WriterDescription GeraRemessaCobrancaIndustrialBrasilV3Writer() {
    using namespace industrialbrasil2;
    return {QStringLiteral("ex_gera_remessa_cobranca_industrial_brasilv3"),
            QStringLiteral("U_GeraRemessaCobrancaIndustrialBrasilV3"), QStringLiteral("GeraRemessaCobrancaIndustrialBrasilV3"),
            Cnab240Message(kSubject), LayoutMessage(kSubject), {1}, LineNumbers::Counter,
            {&Header(), &DetalheV3(), &industrialbrasil::Registro5(), &NotaFiscalV3(), &industrialbrasil::Trailer()},
            GeraRemessaCobrancaIndustrialBrasilV3};
}

} // namespace praxo::remessa

// Banco Industrial do Brasil CNAB 400 remittance (bank 604): each title's detail, followed
// by the drawer's address in a record "5" when the account prints a guarantor; lines
// numbered by the writer's own counter.
#include "IndustrialBrasilLayouts.h"
#include "UnitsFurtherBanks.h"

namespace praxo::remessa {
namespace {

const QString kSubject = QStringLiteral("o Banco Industrial do Brasil");

void GeraRemessaCobrancaIndustrialBrasil(WriterRun& run) {
    industrialbrasil::Escreve(run, industrialbrasil::Detalhe());
}

} // namespace

WriterDescription GeraRemessaCobrancaIndustrialBrasilWriter() {
    using namespace industrialbrasil;
    return {QStringLiteral("ex_gera_remessa_cobranca_industrial_brasil"),
            QStringLiteral("U_GeraRemessaCobrancaIndustrialBrasil"), QStringLiteral("GeraRemessaCobrancaIndustrialBrasil"),
            Cnab240Message(kSubject), LayoutMessage(kSubject), {1}, LineNumbers::Counter,
            {&Header(), &Detalhe(), &Registro5(), &Trailer()}, GeraRemessaCobrancaIndustrialBrasil};
}

} // namespace praxo::remessa

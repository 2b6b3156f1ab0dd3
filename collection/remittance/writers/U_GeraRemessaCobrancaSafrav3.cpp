// Banco Safra CNAB 400 remittance, version 3 (bank 422): as the second version, with interest alone in the interest amount, the instruction pair chosen by protest, interest and fine, and the fine's date and percentage in the abatement field of a registration without abatement.
#include "SafraSeriesLayouts.h"
#include "UnitsMidsizeBanks.h"

namespace praxo::remessa {
namespace {

const QString kSubject = QStringLiteral("o Banco Safra");

void GeraRemessaCobrancaSafrav3(WriterRun& run) {
    using namespace safraserie;
    EscreveComRegistro6(run, DetalheV3());
}

} // namespace

WriterDescription GeraRemessaCobrancaSafrav3Writer() {
    using namespace safraserie;
    return {QStringLiteral("ex_gera_remessa_cobranca_safrav3"), QStringLiteral("U_GeraRemessaCobrancaSafrav3"),
            QStringLiteral("GeraRemessaCobrancaSafrav3"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Counter, {&Header(), &DetalheV3(), &Registro6(), &Trailer()}, GeraRemessaCobrancaSafrav3};
}

} // namespace praxo::remessa

// Banco Fibra CNAB 400 remittance (bank 224): header, one detail per title, trailer; line
// numbers from the query.
#include "Cnab400Layouts.h"
#include "FibraLayouts.h"
#include "UnitsFurtherBanks.h"

namespace praxo::remessa {
namespace {

const QString kSubject = QStringLiteral("o Banco Fibra");

void GeraRemessaCobrancaFibra(WriterRun& run) {
    cnab400::HeaderDetailsTrailer(run, fibra::Header(), fibra::Detalhe(), fibra::Trailer());
}

} // namespace

WriterDescription GeraRemessaCobrancaFibraWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_fibra"), QStringLiteral("U_GeraRemessaCobrancaFibra"),
            QStringLiteral("GeraRemessaCobrancaFibra"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Query, {&fibra::Header(), &fibra::Detalhe(), &fibra::Trailer()},
            GeraRemessaCobrancaFibra};
}

} // namespace praxo::remessa

// Banco Rendimento CNAB 400 remittance, first version (bank 633): header, one detail per
// title with the company's inscription and the nosso número at 71-83, trailer; line numbers
// from the query.
#include "Cnab400Layouts.h"
#include "RendimentoLayouts.h"
#include "UnitsMidsizeBanks.h"

namespace praxo::remessa {
namespace {

const QString kSubject = QStringLiteral("o Banco Rendimento");

void GeraRemessaCobrancaRendimento(WriterRun& run) {
    using namespace rendimento;
    cnab400::HeaderDetailsTrailer(run, Header(), Detalhe(), Trailer());
}

} // namespace

WriterDescription GeraRemessaCobrancaRendimentoWriter() {
    using namespace rendimento;
    return {QStringLiteral("ex_gera_remessa_cobranca_rendimento"), QStringLiteral("U_GeraRemessaCobrancaRendimento"),
            QStringLiteral("GeraRemessaCobrancaRendimento"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Query, {&Header(), &Detalhe(), &Trailer()}, GeraRemessaCobrancaRendimento};
}

} // namespace praxo::remessa

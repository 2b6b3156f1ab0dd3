// Banco ABC Brasil CNAB 400 remittance: header, one detail per instruction, trailer; line
// numbers from the query.
#include "AbcBrasilLayouts.h"
#include "UnitsOtherBanks.h"

namespace praxo::remessa {
namespace {

void GeraRemessaCobrancaABCBrasil(WriterRun& run) {
    cnab400::HeaderDetailsTrailer(run, abc::Header(), abc::Detail(), cnab400::TrailerQuery());
}

} // namespace

WriterDescription GeraRemessaCobrancaABCBrasilWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_abc_brasil"), QStringLiteral("U_GeraRemessaCobrancaABCBrasil"),
            QStringLiteral("GeraRemessaCobrancaABCBrasil"), Cnab240Message(abc::kSubject), LayoutMessage(abc::kSubject),
            {1}, LineNumbers::Query, {&abc::Header(), &abc::Detail(), &cnab400::TrailerQuery()},
            GeraRemessaCobrancaABCBrasil};
}

} // namespace praxo::remessa

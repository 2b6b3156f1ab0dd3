// Santander's own CNAB 400 remittance (bank 033): header, one detail per title, a trailer
// with the line count and the titles' total in cents; line numbers from the query.
#include "Cnab400Layouts.h"
#include "SantanderLayouts.h"
#include "UnitsFurtherBanks.h"

namespace praxo::remessa {
namespace {

const QString kSubject = QStringLiteral("o Banco Santander Banespa");

void GeraRemessaCobrancaSantander(WriterRun& run) {
    cnab400::HeaderDetailsTrailer(run, santander::Header(), santander::Detalhe(), santander::Trailer());
}

} // namespace

WriterDescription GeraRemessaCobrancaSantanderWriter() {
    using namespace santander;
    return {QStringLiteral("ex_gera_remessa_cobranca_santander"), QStringLiteral("U_GeraRemessaCobrancaSantander"),
            QStringLiteral("GeraRemessaCobrancaSantander"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Query, {&Header(), &Detalhe(), &Trailer()}, GeraRemessaCobrancaSantander};
}

} // namespace praxo::remessa

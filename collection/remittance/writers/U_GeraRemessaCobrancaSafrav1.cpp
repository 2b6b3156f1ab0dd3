// Banco Safra CNAB 400 remittance, version 1 (bank 422): header, one detail per title with discount and abatement sent as one amount, trailer with the titles' count and total; line numbers from the query.
#include "Cnab400Layouts.h"
#include "SafraSeriesLayouts.h"
#include "UnitsMidsizeBanks.h"

namespace praxo::remessa {
namespace {

const QString kSubject = QStringLiteral("o Banco Safra");

void GeraRemessaCobrancaSafrav1(WriterRun& run) {
    using namespace safraserie;
    cnab400::HeaderDetailsTrailer(run, HeaderV1(), DetalheV1(), TrailerV1());
}

} // namespace

WriterDescription GeraRemessaCobrancaSafrav1Writer() {
    using namespace safraserie;
    return {QStringLiteral("ex_gera_remessa_cobranca_safrav1"), QStringLiteral("U_GeraRemessaCobrancaSafrav1"),
            QStringLiteral("GeraRemessaCobrancaSafrav1"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Query, {&HeaderV1(), &DetalheV1(), &TrailerV1()}, GeraRemessaCobrancaSafrav1};
}

} // namespace praxo::remessa

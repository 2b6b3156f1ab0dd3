// Santander's CNAB 400 remittance, V2.0 (bank 033): the Santander file in which the company's
// identification at the bank fills all of 18-37 of the detail; line numbers from the query.
#include "Cnab400Layouts.h"
#include "SantanderLayouts.h"
#include "UnitsMidsizeBanks.h"

namespace praxo::remessa {
namespace {

using namespace rules;

const QString kSubject = QStringLiteral("o Banco Santander Banespa");

const RecordLayout& detalhe() {
    static const RecordLayout layout =
        Overlay(santander::Detalhe(), {{18, 37, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), FirstZeros}});
    return layout;
}

void GeraRemessaCobrancaSantanderV2_0(WriterRun& run) {
    cnab400::HeaderDetailsTrailer(run, santander::Header(), detalhe(), santander::Trailer());
}

} // namespace

WriterDescription GeraRemessaCobrancaSantanderV2_0Writer() {
    return {QStringLiteral("ex_gera_remessa_cobranca_santanderV2_0"), QStringLiteral("U_GeraRemessaCobrancaSantanderV2_0"),
            QStringLiteral("GeraRemessaCobrancaSantanderV2_0"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Query, {&santander::Header(), &detalhe(), &santander::Trailer()},
            GeraRemessaCobrancaSantanderV2_0};
}

} // namespace praxo::remessa

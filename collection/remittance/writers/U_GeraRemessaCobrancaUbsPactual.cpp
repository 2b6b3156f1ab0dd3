// UBS Pactual's remittance in Itaú's CNAB 400 layout of January 2000, as a file of pledged
// receivables (service "18"): no bank number and no rebate, the title number whole. Line
// numbers from the query.
#include "Cnab400Layouts.h"
#include "ItauJan00Layouts.h"
#include "UnitsFurtherBanks.h"

namespace praxo::remessa {
namespace {

using namespace rules;

const QString kSubject = QStringLiteral("o Banco Itaú");

const RecordLayout& header() {
    static const RecordLayout layout = Overlay(itaujan00::Header(), {
        {10, 11, Lit("18")},
        {12, 26, Lit("CAUCAO RECEBIV"), BlanksRight},
    });
    return layout;
}

const RecordLayout& detalhe() {
    static const RecordLayout layout = Overlay(itaujan00::Detalhe(), {
        {63, 70, Lit("00000000")},
        {111, 120, Col("NUMERO_TITULO"), BlanksRight},
        {206, 218, Zeros()},
    });
    return layout;
}

void GeraRemessaCobrancaUbsPactual(WriterRun& run) {
    cnab400::HeaderDetailsTrailer(run, header(), detalhe(), itaujan00::Trailer());
}

} // namespace

WriterDescription GeraRemessaCobrancaUbsPactualWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_ubspactual"), QStringLiteral("U_GeraRemessaCobrancaUbsPactual"),
            QStringLiteral("GeraRemessaCobrancaUbsPactual"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Query, {&header(), &detalhe(), &itaujan00::Trailer()}, GeraRemessaCobrancaUbsPactual};
}

} // namespace praxo::remessa

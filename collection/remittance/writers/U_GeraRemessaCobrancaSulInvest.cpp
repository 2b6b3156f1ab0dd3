// SulInvest in Bradesco's factoring layout: the payer's telephone where the others put the
// guarantor (when the account prints a guarantor).
#include "BradescoSacador.h"
#include "Units.h"

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace bradesco;

// Lays one change over Bradesco's factoring detail, the payer's telephone at 335-394, and writes
// it through the shared one-detail-per-row routine. Header and trailer are Bradesco's own,
// unchanged.
const QString kSubject = QStringLiteral("o Banco Bradesco");

QString foneImpresso(const Row& row) {
    // Only the value 1 lets the telephone through; any other value hands the field an empty text,
    // which the field's own rule then formats.
    return row.Integer(QStringLiteral("IMPRIME_SACADOR_AVALISTA")) == 1 ? row.Text(QStringLiteral("FONE_CLIENTE")) : QString();
}

const RecordLayout& detalhe() {
    // The overlay is built on the first call and reused, so the address given to the description
    // stays valid.
    static const RecordLayout layout =
        Overlay(FactoringDetail(), {{335, 394, Choice("FONE_CLIENTE", foneImpresso), UpperFANormalised}});
    return layout;
}

void GeraRemessaCobrancaSulInvest(WriterRun& run) { EscreveUmDetalhePorLinha(run, detalhe(), nullptr, true); }

} // namespace

WriterDescription GeraRemessaCobrancaSulInvestWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_sulinvest"),
            QStringLiteral("U_GeraRemessaCobrancaSulInvest"),
            QStringLiteral("GeraRemessaCobrancaSulInvest"),
            Cnab240Message(kSubject),
            LayoutMessage(kSubject),
            {1},
            LineNumbers::Query,
            {&Header(), &detalhe(), &TrailerQuery()},
            GeraRemessaCobrancaSulInvest};
}

} // namespace praxo::remessa

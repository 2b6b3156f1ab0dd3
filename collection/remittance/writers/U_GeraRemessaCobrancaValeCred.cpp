// Vale Cred factoring in Bradesco's layout: a discounted title goes with its net amount and
// no discount or rebate; acceptance always "N"; "237" at 63-65.
#include "BradescoSacador.h"
#include "Units.h"

#include "routines/text/Strings.h"

#include "platform/Errors.h"

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace bradesco;
using choices::TituloDescontado;

// Writes one detail per row in Bradesco's factoring layout, with the amounts decided by whether
// the title is discounted. Four row functions put the same question to TituloDescontado and have
// to agree: when it says yes, the net amount goes out and the discount, its date and the rebate
// become "0"; otherwise the query's four values pass through as they are.
QString valor(const Row& row) {
    if (!TituloDescontado(row))
        return row.Text(QStringLiteral("VALOR"));
    // A title of 1000 with a discount of 50 and a rebate of 10 goes out as 940. A net of exactly
    // zero is accepted; anything below it stops with an error that names the title.
    const double liquido = row.Number(QStringLiteral("VALOR")) - row.Number(QStringLiteral("VALOR_DESCONTO")) -
                           row.Number(QStringLiteral("VALOR_ABATIMENTO"));
    // Only digits go to the file: a negative net amount would lose its sign.
    if (liquido < 0)
        throw Error(QStringLiteral("%1o desconto e o abatimento (%2 + %3) passam do valor do título (%4).")
                        .arg(row.TitlePrefix(), row.Text(QStringLiteral("VALOR_DESCONTO")),
                             row.Text(QStringLiteral("VALOR_ABATIMENTO")), row.Text(QStringLiteral("VALOR"))));
    return SomenteNumeros(NumberText(liquido));
}

QString dataDesconto(const Row& row) {
    return TituloDescontado(row) ? QStringLiteral("0") : row.Text(QStringLiteral("DATA_DESCONTO"));
}
// The discount is already inside the net amount, so sending it again would take it off twice: 940
// would be reduced by another 50.
QString desconto(const Row& row) {
    return TituloDescontado(row) ? QStringLiteral("0") : row.Text(QStringLiteral("VALOR_DESCONTO"));
}
QString abatimento(const Row& row) {
    return TituloDescontado(row) ? QStringLiteral("0") : row.Text(QStringLiteral("VALOR_ABATIMENTO"));
}

const RecordLayout& detalhe() {
    // The amount, date, discount and rebate ranges are one set; dropping one override would mix
    // net and gross figures in the same detail.
    static const RecordLayout layout = Overlay(FactoringDetail(), {
        {63, 65, Lit("237")},
        {127, 139, Choice("VALOR", valor), FN},
        {150, 150, Lit("N")},
        {174, 179, Choice("DATA_DESCONTO", dataDesconto), FN},
        {180, 192, Choice("VALOR_DESCONTO", desconto), FN},
        {206, 218, Choice("VALOR_ABATIMENTO", abatimento), FN},
    });
    return layout;
}

void GeraRemessaCobrancaValeCred(WriterRun& run) { EscreveUmDetalhePorLinha(run, detalhe(), nullptr, true); }

} // namespace

WriterDescription GeraRemessaCobrancaValeCredWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_vale_cred"), QStringLiteral("U_GeraRemessaCobrancaValeCred"),
            QStringLiteral("GeraRemessaCobrancaValeCred"), Cnab240Message(QStringLiteral("a factoring Vale Cred")),
            LayoutMessage(QStringLiteral("a Factoring Vale Cred")), {1}, LineNumbers::Query,
            {&Header(), &detalhe(), &TrailerQuery()}, GeraRemessaCobrancaValeCred};
}

} // namespace praxo::remessa

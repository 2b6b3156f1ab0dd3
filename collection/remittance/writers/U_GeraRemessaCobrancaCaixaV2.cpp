// Caixa Econômica Federal's CNAB 400 collection remittance in its second version: the company
// code in seven positions and the interest date in the detail.
#include "CaixaLayouts.h"
#include "Cnab400Layouts.h"

#include "UnitsBrasilCnab240Banks.h"

namespace praxo::remessa {
namespace {

void GeraRemessaCobrancaCaixaV2(WriterRun& run) {
    caixa::Escreve(run, caixa::HeaderV2(), caixa::DetailV2(), caixa::MessageV2());
}

} // namespace

WriterDescription GeraRemessaCobrancaCaixaV2Writer() {
    return {QStringLiteral("ex_gera_remessa_cobranca_caixav2"),
            QStringLiteral("U_GeraRemessaCobrancaCaixaV2"),
            QStringLiteral("GeraRemessaCobrancaCaixaV2"),
            Cnab240Message(QStringLiteral("o Banco Caixa")),
            LayoutMessage(QStringLiteral("o Banco Caixa")),
            {1},
            LineNumbers::Counter,
            {&caixa::HeaderV2(), &caixa::DetailV2(), &caixa::MessageV2(), &cnab400::TrailerCounter()},
            GeraRemessaCobrancaCaixaV2};
}

} // namespace praxo::remessa

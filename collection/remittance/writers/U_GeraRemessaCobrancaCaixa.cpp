// Caixa Econômica Federal's CNAB 400 collection remittance: header, detail and, for titles
// the bank prints, the boleto message record, trailer; lines numbered by the writer's counter.
#include "CaixaLayouts.h"
#include "Cnab400Layouts.h"

#include "UnitsBrasilCnab240Banks.h"

namespace praxo::remessa {
namespace {

void GeraRemessaCobrancaCaixa(WriterRun& run) {
    caixa::Escreve(run, caixa::Header(), caixa::Detail(), caixa::Message());
}

} // namespace

WriterDescription GeraRemessaCobrancaCaixaWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_caixa"),
            QStringLiteral("U_GeraRemessaCobrancaCaixa"),
            QStringLiteral("GeraRemessaCobrancaCaixa"),
            Cnab240Message(QStringLiteral("o Banco Caixa")),
            LayoutMessage(QStringLiteral("o Banco Caixa")),
            {1},
            LineNumbers::Counter,
            {&caixa::Header(), &caixa::Detail(), &caixa::Message(), &cnab400::TrailerCounter()},
            GeraRemessaCobrancaCaixa};
}

} // namespace praxo::remessa

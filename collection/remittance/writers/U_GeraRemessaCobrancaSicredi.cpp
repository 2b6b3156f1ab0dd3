// Sicredi's CNAB 400 collection remittance (bank 748): per title the detail, the boleto message
// cut into four lines of 80 when the bank prints the boleto, the drawer and discount records
// when they apply; lines numbered by the writer's counter.
#include "MessageLines.h"
#include "SicrediLayouts.h"

#include "UnitsBrasilCnab240Banks.h"

namespace praxo::remessa {
namespace {

bool comMensagem(const Row& row) { return row.Number(QStringLiteral("IMPRIME_BOLETO")) == 0; }
QStringList linhas(const QString& mensagem) { return mensagens::CortaPorPosicao(mensagem, 80, 4); }

void GeraRemessaCobrancaSicredi(WriterRun& run) {
    sicredi::Escreve(run, sicredi::Sicredi(), comMensagem, linhas);
}

} // namespace

WriterDescription GeraRemessaCobrancaSicrediWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_sicredi"),
            QStringLiteral("U_GeraRemessaCobrancaSicredi"),
            QStringLiteral("GeraRemessaCobrancaSicredi"),
            Cnab240Message(QStringLiteral("o Banco Sicredi")),
            LayoutMessage(QStringLiteral("o Banco Sicredi")),
            {1},
            LineNumbers::Counter,
            sicredi::Todas(sicredi::Sicredi()),
            GeraRemessaCobrancaSicredi};
}

} // namespace praxo::remessa

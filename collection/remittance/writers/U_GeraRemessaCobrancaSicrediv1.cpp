// Sicredi's CNAB 400 collection remittance (bank 748), second version: the boleto message on
// every title, word-wrapped into its four lines, the customer code's last five characters
// and the guarantor's own inscription.
#include "MessageLines.h"
#include "SicrediLayouts.h"

#include "UnitsBrasilCnab240Banks.h"

namespace praxo::remessa {
namespace {

bool comMensagem(const Row&) { return true; }
QStringList linhas(const QString& mensagem) { return mensagens::LinhasQuebradas(mensagem); }

void GeraRemessaCobrancaSicrediv1(WriterRun& run) {
    sicredi::Escreve(run, sicredi::SicrediV1(), comMensagem, linhas);
}

} // namespace

WriterDescription GeraRemessaCobrancaSicrediv1Writer() {
    return {QStringLiteral("ex_gera_remessa_cobranca_sicrediv1"),
            QStringLiteral("U_GeraRemessaCobrancaSicrediv1"),
            QStringLiteral("GeraRemessaCobrancaSicrediv1"),
            Cnab240Message(QStringLiteral("o Banco Sicredi")),
            LayoutMessage(QStringLiteral("o Banco Sicredi")),
            {1},
            LineNumbers::Counter,
            sicredi::Todas(sicredi::SicrediV1()),
            GeraRemessaCobrancaSicrediv1};
}

} // namespace praxo::remessa

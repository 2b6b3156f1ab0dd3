/*
 * Builds the callbacks through which the boleto dialog sends, prints and fetches PDFs, each
 * forwarding to a boleto function with connections made from the session at the time of the call.
 */
#include "ServicoBoletoPlugBoleto.h"

#include "boleto/issuing/webservice/OperacoesPlugBoleto.h"
#include "database/Query.h"

namespace praxo {

TF_Titulo_Receber_Novo_Detalhe_Boleto::WebService ServicoPlugBoleto(Session& session) {
    // The callbacks keep this pointer, so the session must outlive the returned service and its
    // copies.
    Session* s = &session;
    TF_Titulo_Receber_Novo_Detalhe_Boleto::WebService servico;
    servico.envia = [s](Dataset& dados, Query& observacao) {
        enviaBoletosPlugBoleto(ConexoesPlugBoleto{*s}, dados, ObservacaoDaQuery(observacao), nullptr);
    };
    servico.imprime = [s](Dataset& solicitacao, const QString& justificativa) {
        imprimeBoletosPlugBoleto(ConexoesPlugBoleto{*s}, solicitacao, QStringLiteral("FINANCEIRO"), QStringLiteral("TITULOS_RECEBER"),
                                 justificativa);
    };
    servico.pdf = [s](Dataset& solicitacao, const QString& acao) {
        solicitaPdfBoletos(ConexoesPlugBoleto{*s}, solicitacao, acao, QString(), nullptr);
    };
    return servico;
}

} // namespace praxo

// The screens of this subsystem that the wizard opens.
#include "TF_DevolucaoMercadoriaAssistente.h"

#include "TF_DevolucaoDigitacaoPedido.h"

#include "platform/Errors.h"

namespace praxo {

// Control never returns normally from here: the caller gets an Error in place of a screen.
void TF_DevolucaoMercadoriaAssistente::abreMotivos() {
    throw Error(QStringLiteral("A tela \"Motivo Devolução\" não está disponível neste sistema."));
}

void TF_DevolucaoMercadoriaAssistente::abreDigitacaoPedido() {
    // The entry screen is a local object on the wizard's session, so it is destroyed as soon as
    // NovoRegistro returns or raises.
    TF_DevolucaoDigitacaoPedido entrada(session_, this);
    entrada.NovoRegistro(Q_Pedido);
}

// The argument is ignored; both values raise.
void TF_DevolucaoMercadoriaAssistente::abreExportacao(bool) {
    throw Error(QStringLiteral("A tela \"Exportação de Produtos Expedidos\" não está disponível neste sistema."));
}

void TF_DevolucaoMercadoriaAssistente::abreExportacaoManual() {
    throw Error(QStringLiteral("A tela \"Exportação dos Produtos Expedidos - Manual\" não está disponível neste sistema."));
}

} // namespace praxo

// The screens of this subsystem that the wizard opens.
#include "TF_DevolucaoMercadoriaAssistente.h"

#include "TF_DevolucaoDigitacaoPedido.h"
#include "TF_DevolucaoExportacaoProdutosManual.h"
#include "TF_DevolucaoMercadoria.h"
#include "TF_ExportacaoProdutosExpedidos.h"
#include "TF_MotivoDevolucao.h"

#include "forms/base/ModalPresenter.h"
#include "forms/base/TNumEdit.h"

#include "platform/Errors.h"

#include <QToolButton>

namespace praxo {

void TF_DevolucaoMercadoriaAssistente::abreMotivos() {
    TF_MotivoDevolucao motivos(session_, this);
    RunModal(motivos);
}

void TF_DevolucaoMercadoriaAssistente::abreDigitacaoPedido() {
    TF_DevolucaoDigitacaoPedido entrada(session_, this);
    entrada.NovoRegistro(Q_Pedido);
}

void TF_DevolucaoMercadoriaAssistente::abreExportacao(bool todasAsCaixas) {
    TF_ExportacaoProdutosExpedidos exportacao(session_, this);
    exportacao.executandoDevolucao = true;
    const TF_DevolucaoMercadoria* lista = F_DevolucaoMercadoria();
    exportacao.nedtPedOrigem->SetValue(lista ? lista->sequencial_pedido : 0);
    exportacao.nedtPedDestino->SetValue(pedido);
    if (!todasAsCaixas) {
        RunModal(exportacao);
        return;
    }
    // Every box of the returned order to the new one: the lists of both orders for all their
    // products, then ">>" as the user would press it (with its own question).
    exportacao.PedidoOrigemExit();
    exportacao.PedidoDestinoExit();
    exportacao.ItemOrigemExit();
    exportacao.ItemDestinoExit();
    exportacao.AtualizaBotoes();
    exportacao.btnOrigemDestinoTodos->click();
}

void TF_DevolucaoMercadoriaAssistente::abreExportacaoManual() {
    TF_DevolucaoExportacaoProdutosManual manual(session_, this);
    RunModal(manual);
}

} // namespace praxo

/*
 * Opens the receivables instruction screen for a return. Contexto copies the state of the open
 * returns list into a plain value, and ShowModal passes it on with the order's titles query,
 * disables the named controls, presets the instruction and runs the screen modally.
 */
#include "InstructionsForReturn.h"

#include "TF_DevolucaoMercadoria.h"

#include "forms/base/ModalPresenter.h"
#include "platform/Field.h"
#include "receivables/instructions/TF_Instrucao_Titulo.h"

#include <QLabel>
#include <QLineEdit>

namespace praxo {

InstrucaoParaDevolucao::InstrucaoParaDevolucao(Session& session, QWidget* owner) : session_(session), owner_(owner) {}

ContextoDevolucao InstrucaoParaDevolucao::Contexto() {
    ContextoDevolucao c;
    TF_DevolucaoMercadoria* lista = F_DevolucaoMercadoria();
    // With no returns list open, the context keeps its default values.
    if (!lista)
        return c;
    c.tipo = lista->VeveveRadioGroup1.ItemIndex;
    c.extensao = lista->VeveveRadioGroup2.ItemIndex;
    c.quebraPeso = lista->CheckBox1.Checked;
    c.sequencialPedido = lista->sequencial_pedido;
    c.pedidoAgrupado = int(lista->pedido_agrupado);
    c.idDevolucaoPedido = lista->id_devolucao_pedido;
    c.codigoInstrucaoIntegral = lista->Q_Parametros.value(QStringLiteral("codigo_instrucao_integral"));
    // The returns list carries the returned items' discounts and the returned value; they
    // stand for the order's totals.
    double desconto = 0;
    Dataset& itens = lista->Q_WorkItemPedido;
    // Rows are read by index. An inactive dataset gives a discount of 0; rows of 10 and 2.5 give
    // 12.5 in both totals.
    if (itens.Active())
        for (int linha = 0; linha < itens.RecordCount(); ++linha)
            desconto += itens.ValueAt(linha, itens.FieldIndex(QStringLiteral("TOTAL_DESCONTO"))).toDouble();
    c.totalDesconto = desconto;
    c.totalDesconto2 = desconto;
    c.totalGeral = lista->valor_devolucao;
    return c;
}

void InstrucaoParaDevolucao::ShowModal() {
    praxo::TF_Instrucao_Titulo tela(session_, owner_);
    tela.devolucao = devolucao;
    tela.contexto = Contexto();
    // Without a SEQUENCIAL_PEDIDO parameter, a null value is passed.
    tela.AbreTitulosDevolucao(Q_Titulo_SQL, Q_Titulo_Params.Find(QStringLiteral("SEQUENCIAL_PEDIDO"))
                                                ? *Q_Titulo_Params.Find(QStringLiteral("SEQUENCIAL_PEDIDO"))
                                                : QVariant());
    // Controls are found by object name, and a name the screen lacks is skipped.
    for (const QString& nome : Desabilitados)
        if (QWidget* w = tela.findChild<QWidget*>(nome))
            w->setEnabled(false);
    tela.Edit_Instrucao->setText(Edit_Instrucao);
    tela.Lb_Instrucao->setText(Lb_Instrucao);
    RunModal(tela);
}

} // namespace praxo

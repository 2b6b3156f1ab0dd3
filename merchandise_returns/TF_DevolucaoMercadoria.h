// The returns list as the return screens see it: the sales side's screen (not part of this
// system) on which the returned invoice, order, items and kind are chosen. The wizard and
// the order entry read these members and the wizard writes three of them back. The host
// fills one from a demo return; tests fill it directly.
#pragma once

#include "platform/Dataset.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace praxo {

class Session;

class TF_DevolucaoMercadoria {
public:
    TF_DevolucaoMercadoria();
    virtual ~TF_DevolucaoMercadoria() = default;

    struct { int ItemIndex = 0; } VeveveRadioGroup1;   // return kind
    struct { int ItemIndex = 0; } VeveveRadioGroup2;   // 0 "Parcial", 1 "Integral"
    struct { bool Checked = false; } CheckBox1;        // "Quebra de Peso"
    struct { QVariant KeyValue; } DBLookupComboBox1;   // company of the return

    // Returned items: SEQUENCIAL_PRODUTO, QUANTIDADE, DESCONTO, TOTAL_DESCONTO and what the
    // order entry copies into the new order.
    Dataset Q_WorkItemPedido;
    // Lists an order's open receivable titles for :SEQUENCIAL_PEDIDO.
    QString Q_InstrucaoTitulo;
    // Instruction codes by column name (codigo_instrucao_parcial ...), null when unset.
    QVariantMap Q_Parametros;

    double sequencial_pedido = 0;
    double sequencial_nota_saida = 0;
    double pedido_agrupado = 0;
    double codigo_cliente = 0;
    double codigo_cliente_devolucao = 0;
    double valor_devolucao = 0;
    double sequencial_transportadora = 0;
    QString placa_veiculo;
    QString numero_lacre;

    // Written by the wizard.
    bool assistente_concluido = false;
    double id_devolucao_pedido = 0;
    int assistente_aberto = 0;

    // Takes the current item off Q_WorkItemPedido.
    virtual void RemoveItem();

    QString Extensao() const { return VeveveRadioGroup2.ItemIndex == 1 ? QStringLiteral("Integral") : QStringLiteral("Parcial"); }
    // The instruction codes of the company's sales parameters.
    void CarregaParametros(Session& session);
    // The whole of a stored order coming back, of the given kind: its company, customer and
    // invoice, the parameters, and every item as a returned one. False when there is no such order.
    bool DevolveTodoPedido(Session& session, double pedido, int tipo);
};

// The returns list the wizard and the order entry work for (shared, never owned here).
TF_DevolucaoMercadoria*& F_DevolucaoMercadoria();

} // namespace praxo

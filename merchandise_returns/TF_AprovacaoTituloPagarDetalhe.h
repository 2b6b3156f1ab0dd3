// The details of a merchandise return for one receivable title, read-only: the title with
// its order, invoices and agent, the title's collection instructions, the order's returned
// items with their reasons and discounts, and the agent's commission entries of the order.
// From it the title opens read-only and, in approval mode, the order in the order entry.
#pragma once

#include "database/Query.h"
#include "forms/base/BaseForms.h"

#include <QVariant>

#include <functional>

class QLabel;
class QTabWidget;

namespace praxo {

class Session;
class TDBGrid;

class TF_AprovacaoTituloPagarDetalhe : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_AprovacaoTituloPagarDetalhe(Session& session, QWidget* parent = nullptr);
    ~TF_AprovacaoTituloPagarDetalhe() override;

    bool titulo_historico = false;
    // What the screen that opened the view shows as current (the financial-approval
    // screen, or the history screen behind the order entry).
    struct Origem {
        QVariant sequencial_titulo_receber;
        QVariant codigo_empresa;
        QVariant sequencial_pedido;              // history mode: the order entry's order
        std::function<void()> reativaTimer;      // approval mode
    } Chamador;

    Query Q_Detalhes;
    Query Q_Instrucao;
    Query Q_Comissao;
    Query Q_ContaCorrente;
    QLabel* lblPedido;
    QLabel* lblNotaFiscal;
    QLabel* lblTitulo;
    QLabel* lblAgente;
    QLabel* lblTotalValorBase;
    QLabel* lblComissao;
    QLabel* lblExtornoComissao;
    QTabWidget* PageControl1;

    // Opens the four queries for the caller's title (and order) and sets the buttons.
    void Mostra();
    void TituloReceberClick();
    void PedidoClick();

protected:
    void showEvent(QShowEvent* event) override;
    // A right-click anywhere on the view offers its pop-up menu ("Título Receber").
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Session& session_;
    TDBGrid* grades_[3] = {};
};

} // namespace praxo

// Shipped quantities of the re-invoicing order typed by hand: the items of an order saved
// through the order record (key list 0) in a grid whose quantity and weight are written
// at once, the quantity also becoming the quantity to invoice.
#pragma once

#include "forms/base/BaseForms.h"
#include "forms/base/CachedQuery.h"

class QLabel;
class QToolButton;

namespace praxo {

class Session;
class TDBGrid;
class TNumEdit;

class QItemManual : public TCachedQuery {
public:
    explicit QItemManual(Session& session);
    void ApplyToDatabase() override;  // Upd_Item
};

class TF_DevolucaoExportacaoProdutosManual : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_DevolucaoExportacaoProdutosManual(Session& session, QWidget* parent = nullptr);
    ~TF_DevolucaoExportacaoProdutosManual() override;

    TNumEdit* EditPedido;
    QLabel* Label4;
    QToolButton* b_pedido;
    QItemManual Q_Item_Pedido;
    TDBGrid* DBGrid1;

    void EditPedidoExit();

protected:
    void showEvent(QShowEvent* event) override;
    bool FormCloseQuery() override;

private:
    Session& session_;
    bool gravando_ = false;
};

} // namespace praxo

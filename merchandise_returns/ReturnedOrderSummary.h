// The returned order as the wizard shows it above its pages: the order's number, each of its
// items with quantity, unit value and total, and the order's total, so the clerk sees what
// the return is about on every page.
#pragma once

#include <QWidget>

class QLabel;
class QTableWidget;

namespace praxo {

class Session;

class ReturnedOrderSummary : public QWidget {
public:
    explicit ReturnedOrderSummary(QWidget* parent = nullptr);

    // Reads the order's items again; an order of 0 (none chosen) shows an empty list.
    void Mostra(Session& session, double pedido);

    QLabel* Label_Pedido;
    QTableWidget* Grid_ItensPedido;
    QLabel* Label_TotalPedido;
};

} // namespace praxo

/*
 * Shows an order's number, items and total in a small read-only panel. The constructor builds the
 * two labels and the grid once; each call of Mostra empties the grid, reads the items from the
 * database and fills it again. The total is added up from the same rows that are displayed, so it
 * needs no second query.
 */
#include "ReturnedOrderSummary.h"

#include "database/Session.h"
#include "platform/Dataset.h"
#include "platform/Field.h"
#include "platform/NumberFormat.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace praxo {

namespace {

// The left join keeps an item whose product row is missing, with code and description empty. Each
// line is rounded before it is summed, so the order total agrees with the lines shown: two items
// of 3 x 0.332 give 1.00 each and 2.00 together, not 1.99.
const char* kItens = "SELECT /* PRG #5123 */ pr.codigo_produto, pr.descricao, i.quantidade, i.valor_unitario, "
                     "round(i.quantidade * i.valor_unitario, 2) AS total "
                     "FROM praxo_ven.item_pedido i LEFT JOIN praxo_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto "
                     "WHERE i.sequencial_pedido = :pedido ORDER BY i.sequencial_item_pedido";

// The caller passes the new item to setItem, which makes the grid its owner.
QTableWidgetItem* celula(const QString& texto, bool numero) {
    auto* item = new QTableWidgetItem(texto);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment((numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return item;
}

} // namespace

ReturnedOrderSummary::ReturnedOrderSummary(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ResumoPedido"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Label_Pedido = new QLabel(this);
    Label_Pedido->setObjectName(QStringLiteral("Label_Pedido"));
    Grid_ItensPedido = new QTableWidget(0, 5, this);
    Grid_ItensPedido->setObjectName(QStringLiteral("Grid_ItensPedido"));
    Grid_ItensPedido->setHorizontalHeaderLabels({QStringLiteral("Produto"), QStringLiteral("Descrição"),
                                                 QStringLiteral("Quantidade"), QStringLiteral("Valor Unitário"),
                                                 QStringLiteral("Total")});
    Grid_ItensPedido->verticalHeader()->hide();
    Grid_ItensPedido->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    Grid_ItensPedido->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_ItensPedido->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_ItensPedido->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The cap counts the header too: with a font height of 14 it is 8 x 20 = 160 pixels, and a
    // longer order scrolls.
    Grid_ItensPedido->setMaximumHeight(8 * (fontMetrics().height() + 6));
    Label_TotalPedido = new QLabel(this);
    Label_TotalPedido->setObjectName(QStringLiteral("Label_TotalPedido"));
    Label_TotalPedido->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(Label_Pedido);
    layout->addWidget(Grid_ItensPedido);
    layout->addWidget(Label_TotalPedido);
}

void ReturnedOrderSummary::Mostra(Session& session, double pedido) {
    // Cleared before the test for 0, so the items of the previous order never stay on screen.
    Grid_ItensPedido->setRowCount(0);
    // The key is a double; the default format keeps six digits and would show 1234567 as
    // 1.23457e+06.
    Label_Pedido->setText(QStringLiteral("Pedido: %1").arg(QString::number(pedido, 'f', 0)));
    double total = 0;
    if (pedido != 0) {
        Dataset itens(QStringLiteral("Q_ItensPedido"));
        session.Select(itens, QString::fromLatin1(kItens), {{QStringLiteral("pedido"), pedido}});
        for (itens.First(); !itens.Eof(); itens.Next()) {
            auto valor = [&itens](const char* nome) { return itens.FieldByName(QString::fromLatin1(nome)).AsFloat(); };
            const int r = Grid_ItensPedido->rowCount();
            Grid_ItensPedido->insertRow(r);
            Grid_ItensPedido->setItem(r, 0, celula(itens.FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString(), true));
            Grid_ItensPedido->setItem(r, 1, celula(itens.FieldByName(QStringLiteral("DESCRICAO")).AsString(), false));
            Grid_ItensPedido->setItem(r, 2, celula(FormatFloat(u",0.000", valor("QUANTIDADE")), true));
            Grid_ItensPedido->setItem(r, 3, celula(FormatFloat(u",0.00", valor("VALOR_UNITARIO")), true));
            Grid_ItensPedido->setItem(r, 4, celula(FormatFloat(u",0.00", valor("TOTAL")), true));
            total += valor("TOTAL");
        }
    }
    // Set outside the test, so an order of 0 resets the total to zero as well.
    Label_TotalPedido->setText(QStringLiteral("Total do Pedido: ") + FormatFloat(u",0.00", total));
}

} // namespace praxo

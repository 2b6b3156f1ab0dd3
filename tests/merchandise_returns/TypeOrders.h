// The shipped-boxes screen filled in as the clerk does it: the screen shown, each order typed
// into its field and left with Tab, then both item fields left empty (every item) with Tab.
#pragma once

#include "support/TypeAndLeave.h"

#include "forms/base/TNumEdit.h"
#include "merchandise_returns/TF_ExportacaoProdutosExpedidos.h"

#include <QTest>

namespace praxo::test {

inline void ShowScreen(QWidget& form) {
    if (!form.isVisible())
        form.show();
    MakeActive(form);
}

inline void TypeOrders(TF_ExportacaoProdutosExpedidos& form, double origem, double destino) {
    ShowScreen(form);
    TypeTextAndLeaveWithTab(form.nedtPedOrigem, QString::number(origem, 'f', 0));
    TypeTextAndLeaveWithTab(form.nedtPedDestino, QString::number(destino, 'f', 0));
    TypeTextAndLeaveWithTab(form.Edt_ItemOrigem, QString());
    TypeTextAndLeaveWithTab(form.Edt_ItemDestino, QString());
}

} // namespace praxo::test

// The items of the order being entered (Q_Item_Pedido with UpdQ_Item_Pedido): units shown
// as "UN"/"KG" and stored as "U"/"P"; a change writes the priced columns by the old key, a
// deletion removes the row. Items are never inserted through it.
#pragma once

#include "forms/base/CachedQuery.h"

namespace praxo {

class QItemPedido : public TCachedQuery {
public:
    explicit QItemPedido(Session& session);
    void ApplyToDatabase() override;
};

// Two decimals, halves to the even neighbour: how prices are compared and totals shown.
double Arredonda2(double valor);
// A unit as stored: "KG" is "P", "UN" is "U"; other values stay.
QString UnidadeGravada(const QString& unidade);

} // namespace praxo

// The host's returns list for one order, as the sales side's screen leaves it for the
// return wizard: every item of the order returned (its quantity, no discount) under the
// kind given, with the order's company, customer and invoice.
#pragma once

#include <QtGlobal>

namespace praxo {
class Session;
class TF_DevolucaoMercadoria;
} // namespace praxo

namespace praxo::host {

// False when the order does not exist (the list is then left as it was).
bool LoadReturnsList(Session& session, qint64 pedido, int tipo, TF_DevolucaoMercadoria& lista);

} // namespace praxo::host

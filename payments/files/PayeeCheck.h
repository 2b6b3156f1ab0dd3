// The frame's own check of a credit to the payee's account: a file that carried an empty
// bank, agency or account, or a blank payee name or tax number, would pay the wrong account or
// be refused by the bank, so such an item is logged and the file is not written.
#pragma once

#include "records/Row.h"

#include <QString>
#include <QStringList>

namespace praxo::pagamento {

// Whether the item credits an account of the payee in a file of `bancoPagamento`.
bool CreditaContaFavorecido(const records::Row& item, int bancoPagamento);

// The problems of one item, empty when it is complete or not an account credit.
// `nomeDoFornecedor`: the generator writes the supplier where the payee is blank (PAGFOR and
// Safra). Only what the layout writes is asked for: PAGFOR's own bank needs no payee bank.
QStringList ProblemasFavorecido(const records::Row& item, int bancoPagamento, bool nomeDoFornecedor);

} // namespace praxo::pagamento

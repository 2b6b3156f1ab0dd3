// The frame's own check of a credit to the payee's account: a file that carried an empty
// bank, agency or account, or a blank payee name or tax number, would pay the wrong account or
// be refused by the bank, so such an item is logged and the file is not written.
#pragma once

#include "records/Row.h"

#include <QString>
#include <QStringList>

namespace praxo::pagamento {

// What a layout writes of a credit's payee: the check asks only for that.
struct PayeeFields {
    // The supplier is written where the instruction names no payee (PAGFOR, Safra): a blank
    // payee name or tax number is then no fault.
    bool supplierForBlankPayee = false;
    // The kinds whose payee bank the layout writes itself, never reading the item's (PAGFOR
    // writes its own "237" for a credit to a Bradesco account).
    QStringList ownBankKinds;
};

// Whether the item credits an account of the payee in a file of `bancoPagamento`.
bool CreditaContaFavorecido(const records::Row& item, int bancoPagamento);

// The problems of one item, empty when it is complete or not an account credit.
QStringList ProblemasFavorecido(const records::Row& item, int bancoPagamento, const PayeeFields& layout);

} // namespace praxo::pagamento

// The field rules of the four banks whose kinds come from the database (Banrisul, Sofisa,
// Sicoob, Safra): on a new row only, after the page rule, the defaults of the chosen kind
// and the emptying of the columns that belong to other kinds of document.
#pragma once

#include "PageRules.h"

namespace praxo::modality {

// AjustaCamposBanrisul / Sofisa / Sicoob / Safra. `keyKindShown` is the PIX key kind the
// Banrisul choice showed before the page rule ran ("05" keeps the bank account). Reads and
// sets the kind last acted on (context.ultimaModalidade, when given).
void AdjustListBankFields(int bank, const PageContext& context, const QString& keyKindShown, Row& row, FormState& state);

} // namespace praxo::modality

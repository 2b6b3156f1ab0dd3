// The page rules of the four banks whose kinds come from the database lists (Sicoob, Sofisa,
// Banrisul, Safra): the document sub-page of the kind, the clearing choice and its code.
#pragma once

#include "PageRules.h"

namespace praxo::modality {

// MostraPaginaSicoob / Sofisa / Banrisul / Safra; false for another bank.
// The sub-pages of such a bank's tab in screen order and their page control; empty for
// another bank.
QStringList ListBankSubpages(int bank, QString* pageControl = nullptr);

bool ShowListBankPage(int bank, const PageContext& context, Row& row, FormState& state);

} // namespace praxo::modality

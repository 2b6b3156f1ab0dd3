// The payable-title dataset Q_TituloPagar: a cached-updates query whose pending rows are
// written by the payable statements, keyed by the old SEQUENCIAL_TITULO_PAGAR.
#pragma once

#include "forms/base/StatementQuery.h"

namespace praxo {

class PayableQuery : public StatementQuery {
public:
    explicit PayableQuery(Session& session);
};

} // namespace praxo

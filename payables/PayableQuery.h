// The payable-title dataset Q_TituloPagar: a cached-updates query whose pending rows are
// written by the payable statements, keyed by the old SEQUENCIAL_TITULO_PAGAR.
#pragma once

#include "forms/base/CachedQuery.h"

namespace praxo {

class PayableQuery : public TCachedQuery {
public:
    explicit PayableQuery(Session& session);
    // A row whose stored columns did not change is not written; an update or delete that
    // finds no row raises.
    void ApplyToDatabase() override;
};

} // namespace praxo

// The title dataset Q_Titulo_Receber: a cached-updates query whose pending rows are written
// by the title statements (key from CHAVE, MANUAL from ORIGEM, null amounts as 0).
#pragma once

#include "forms/base/CachedQuery.h"

namespace praxo {

class TitleQuery : public TCachedQuery {
public:
    explicit TitleQuery(Session& session);
    // A row whose stored columns did not change (only its selection mark did) is not
    // written; an update or delete that finds no row raises.
    void ApplyToDatabase() override;
};

} // namespace praxo

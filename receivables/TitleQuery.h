// The title dataset Q_Titulo_Receber: a cached-updates query whose pending rows are written
// by the title statements (key from CHAVE, MANUAL from ORIGEM, null amounts as 0). A row
// whose only change is its selection mark is not written.
#pragma once

#include "forms/base/StatementQuery.h"

namespace praxo {

class TitleQuery : public StatementQuery {
public:
    explicit TitleQuery(Session& session);
};

} // namespace praxo

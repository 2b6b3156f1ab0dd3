#include "Query.h"

#include "PgResult.h"
#include "Session.h"

namespace praxo {

Query::Query(Session& session, QString name) : Dataset(std::move(name)), session_(&session) {}

void Query::Open() {
    if (Active())
        Close();
    if (BeforeOpen)
        BeforeOpen(*this);
    PgResult result = session_->Run(SQL, params_);
    LoadResult(*this, result);
    Dataset::Open();
}

qint64 Query::ExecSQL() { return session_->Run(SQL, params_).RowsAffected(); }

} // namespace praxo

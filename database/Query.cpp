#include "Query.h"

#include "NamedParameters.h"
#include "PgResult.h"
#include "Session.h"

namespace praxo {

Query::Query(Session& session, QString name)
    : Dataset(std::move(name)), session_(&session), attachments_(session.AttachmentList()) {
    if (auto list = attachments_.lock())
        list->push_back(this);
}

Query::~Query() {
    if (auto list = attachments_.lock())
        std::erase(*list, static_cast<Dataset*>(this));
}

void Query::Open() {
    if (Active())
        Close();
    Dataset::Open();
}

Params Query::statementParams() const { return params_.Only(TranslateNamedParameters(SQL).names); }

void Query::OpenCursor() {
    PgResult result = session_->Run(SQL, statementParams());
    LoadResult(*this, result);
}

qint64 Query::ExecSQL() { return session_->Run(SQL, statementParams()).RowsAffected(); }

} // namespace praxo

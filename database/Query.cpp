/*
 * Fills a dataset from its SQL, either whole or through a key window that reads rows in portions.
 * Each query registers itself in its session's attachment list, held weakly so that a query may
 * outlive the session.
 */
#include "Query.h"

#include "KeyWindow.h"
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

namespace {
// Translates once and hands over only the values the statement names.
PgResult runStatement(Session& session, const QString& sql, const Params& params) {
    // Session::Run refuses values the statement does not name, so they are filtered out first.
    const TranslatedSql translated = TranslateNamedParameters(sql);
    return session.Run(sql, translated, params.Only(translated.names));
}
} // namespace

void Query::OpenCursor() {
    QString sql = SQL, order = FetchOrder;
    // Works on copies, leaving SQL and FetchOrder as set. TakeOrderBy is tried only when
    // FetchOrder is empty; without any order the whole result is read.
    if (FetchRows > 0 && !KeyColumn.isEmpty() && (!order.isEmpty() || KeyWindow::TakeOrderBy(sql, order))) {
        auto window = std::make_unique<KeyWindow>(*session_, sql, params_, KeyColumn, order, FetchRows);
        window->SetKeyOrder(FetchKeyOrder);
        window->SetHoldRows(FetchHoldRows);
        window->Start(*this);
        // A window that is not needed ends with this scope.
        if (window->Windowed())
            SetDatasetWindow(*this, std::move(window));
        return;
    }
    PgResult result = runStatement(*session_, SQL, params_);
    LoadResult(*this, result);
}

qint64 Query::ExecSQL() { return runStatement(*session_, SQL, params_).RowsAffected(); }

} // namespace praxo

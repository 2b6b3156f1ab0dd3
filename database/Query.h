// A dataset filled by a statement on a session: the screens' and routines' queries.
#pragma once

#include "Params.h"
#include "platform/Dataset.h"

#include <memory>
#include <vector>

namespace praxo {

class Session;

class Query : public Dataset {
public:
    explicit Query(Session& session, QString name = {});
    ~Query() override;

    QString SQL;
    // Values for the statement's :names. Values the current SQL does not name are left
    // aside, so a query can change its SQL and keep going.
    Params& Parameters() { return params_; }
    Query& ParamByName(const QString& name, const QVariant& value) {
        params_.Set(name, value);
        return *this;
    }

    // Runs SQL and fills the dataset with its rows (reopens when already open).
    void Open() override;
    // Runs SQL that returns no rows; answers the rows affected.
    qint64 ExecSQL();

    Session& DataSession() const { return *session_; }

    // A list the user scrolls: with FetchRows set and a KeyColumn that no two rows share,
    // Open reads that many rows and the others as the view asks for them (KeyWindow), in
    // FetchOrder (an ORDER BY list over the result's columns) and then by the key. The SQL
    // then holds no ORDER BY of its own.
    int FetchRows = 0;
    QString KeyColumn;
    QString FetchOrder;
    QString FetchKeyOrder;  // terms before the key in its own order (KeyWindow::SetKeyOrder)
    // With FetchRows: at most that many rows held (KeyWindow::SetHoldRows); 0, every row read.
    int FetchHoldRows = 0;

protected:
    void OpenCursor() override;

private:
    Session* session_;
    std::weak_ptr<std::vector<Dataset*>> attachments_;
    Params params_;
};

} // namespace praxo

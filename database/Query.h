// A dataset filled by a statement on a session: the screens' and routines' queries.
#pragma once

#include "Params.h"
#include "platform/Dataset.h"

namespace praxo {

class Session;

class Query : public Dataset {
public:
    explicit Query(Session& session, QString name = {});

    QString SQL;
    Params& Parameters() { return params_; }
    Query& ParamByName(const QString& name, const QVariant& value) {
        params_.Set(name, value);
        return *this;
    }

    // Runs SQL and fills the dataset with its rows.
    void Open() override;
    // Runs SQL that returns no rows; answers the rows affected.
    qint64 ExecSQL();

    Session& DataSession() const { return *session_; }

private:
    Session* session_;
    Params params_;
};

} // namespace praxo

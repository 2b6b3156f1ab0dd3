// A cached-updates query whose pending rows are written by a record's own statements: an
// insert, an update and a delete keyed by the old key, the parameters taken from the row by
// field name. A row whose stored columns did not change is not written; an update or delete
// that finds no row raises (another user changed or deleted it).
#pragma once

#include "CachedQuery.h"

#include "database/Params.h"

#include <functional>

namespace praxo {

struct RowStatements {
    using ValueOf = std::function<QVariant(const QString& fieldName)>;
    std::function<QString()> insertSql, updateSql, deleteSql;
    // Parameters of the insert and update; the update's old key comes as `oldKey`.
    std::function<Params(const ValueOf& value, const QVariant& oldKey)> params;
    std::function<bool(const ValueOf& before, const ValueOf& after)> storedValuesDiffer;
    QString oldKeyParam;  // the delete's parameter for the old key
};

class StatementQuery : public TCachedQuery {
public:
    StatementQuery(Session& session, const QString& name, const QString& table, const QString& keyField,
                   RowStatements statements);
    void ApplyToDatabase() override;

private:
    QString keyField_;
    RowStatements statements_;
};

} // namespace praxo

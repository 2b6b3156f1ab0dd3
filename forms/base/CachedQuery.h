// A cached-updates query with its update object: rows are inserted, changed and deleted in
// the cache and written to one table on ApplyToDatabase, located by the key fields.
#pragma once

#include "database/Query.h"

#include <QStringList>

namespace praxo {

class TCachedQuery : public Query {
public:
    explicit TCachedQuery(Session& session, QString name = {});

    QString UpdateTable;   // schema.table the cache is written to
    QStringList KeyFields; // columns that locate a row

    // Writes every pending change with bound values, in one go; a failure leaves the
    // cache pending. The caller owns the transaction.
    virtual void ApplyToDatabase();
};

// A column or table name as a quoted SQL identifier (embedded double quotes doubled).
QString QuotedName(const QString& name);
// A dataset's field as a column of the database: the query layer shows names in upper
// case, the database keeps them in lower case.
QString ColumnName(const QString& fieldName);
// A field of a dataset a statement filled, as a column of that statement: its name as the
// statement gave it (an alias keeps its case), else as ColumnName says.
QString ColumnNameOf(const Dataset& dataset, const QString& fieldName);

} // namespace praxo

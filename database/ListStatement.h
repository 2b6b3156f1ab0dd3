// The statement a list's rows come from, read again another way than the list holds them:
// only the columns an action needs, only the marked rows, every row a chunk at a time. A
// list the clerk scrolls holds the rows read so far; what acts on all of its search (a
// count, a file, a printout, a batch on the marked titles) reads the statement instead, so
// that its cost is that of reading the rows once and its memory that of one chunk.
#pragma once

#include "Params.h"

#include <QString>

#include <functional>

namespace praxo {

class Dataset;
class Query;
class RowMarks;
class Session;

struct ListStatement {
    QString sql;    // without an order of its own
    QString order;  // ORDER BY list over the result's columns; empty: by the key alone
    QString key;    // a result column no two rows share, lower case
    QString keyType = QStringLiteral("text");  // SQL type the key's values are bound as
    Params params;
};

// The statement the query was opened with, in the order its rows were read, by its
// KeyColumn. Raises when the statement ends in an order that cannot be taken apart.
ListStatement ListStatementOf(Query& query);

// The rows of the statement (its marked rows only, given marks; those meeting `condition`
// too, a condition over the result qualified by `lista`, when not empty) with `columns` (a
// select list over the result, qualified by `lista` or not), in the list's order; binds
// what it names into `params`.
QString ListRowsSql(const ListStatement& list, const QString& columns, const RowMarks* marks, const QString& condition,
                    Params& params);
// One row with the aggregates `columns` over the same rows.
QString ListTotalsSql(const ListStatement& list, const QString& columns, const RowMarks* marks, const QString& condition,
                      Params& params);

// Walks every row of `sql` forward through a server cursor, a chunk at a time: `row` reads
// the current row of the dataset it is given. Nothing the walk does may write: the cursor
// lives in a transaction of its own that ends with it.
void ForEachRow(Session& session, const QString& sql, const Params& params, const std::function<void(const Dataset&)>& row,
                int chunkRows = 2000);

} // namespace praxo

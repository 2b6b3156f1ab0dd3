/*
 * Runs a statement and copies its first row, column by column in select order, into a list,
 * ignoring further rows.
 */
#include "RowQuery.h"

#include "database/LookupRoutines.h"
#include "database/Query.h"

namespace praxo {

QVariantList LinhaUnica(Session& session, const QString& sql, const Params& params) {
    const std::unique_ptr<Query> q = AbreConsulta(session, sql, params);
    QVariantList row;
    if (q->IsEmpty())
        return row;
    q->First();
    for (int i = 0; i < q->FieldCount(); ++i)
        row << q->Fields(i).Value();
    return row;
}

} // namespace praxo

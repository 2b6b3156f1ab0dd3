// The column names of a statement's result exactly as the database names them (a quoted
// alias keeps its case), learnt without fetching a row. Searches splice only these names,
// quoted, into the statements they rewrite.
#pragma once

#include "database/Params.h"

#include <QStringList>

namespace praxo {

class Session;

// Runs "SELECT * FROM (sql) X LIMIT 0" with the parameters the statement names.
QStringList ResultColumnNames(Session& session, const QString& sql, const Params& params = {});
// A column name as a quoted SQL identifier, case kept (embedded double quotes doubled).
QString QuotedColumn(const QString& name);

} // namespace praxo

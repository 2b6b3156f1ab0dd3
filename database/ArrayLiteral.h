// A list bound as one text parameter in PostgreSQL's array syntax and cast in the statement
// (CAST(:chaves AS bigint[])), so that one statement takes a whole batch of keys.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace praxo {

// Every element quoted, with its backslashes and double quotes escaped.
QString ArrayLiteral(const QStringList& valores);
QString ArrayLiteral(const std::vector<qint64>& valores);

} // namespace praxo

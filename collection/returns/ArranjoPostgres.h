// A PostgreSQL array literal of values, bound as one text parameter and cast in SQL, so that
// one statement carries a column of many rows.
#pragma once

#include <QString>
#include <QVariantList>

namespace praxo {

// NULL for a null value; dates in ISO form; every other value as its text, quoted.
QString ArranjoPostgres(const QVariantList& valores);

} // namespace praxo

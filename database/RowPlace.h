// Where one row of a list stands in the list's order, and the rows about it, read without
// the keys of the rows before it: the place is a count of the rows that come before the
// row's own order values, compared as the list's ORDER BY sorts them (ASC puts NULLs last,
// DESC first), then by the key.
#pragma once

#include <QString>

namespace praxo {

struct RowPlaceSql {
    // The statement `sql` as the key window runs it, its ORDER BY list `order` (plain
    // columns, qualified by `lista` or not, each ASC or DESC), its key column, and the
    // condition on `lista` that picks the row out by its key.
    QString sql;
    QString order;
    QString keyColumn;
    QString keyMatch;

    // False when a term of the order is no plain column: the rows cannot be compared here.
    bool Comparable() const;
    // The keys of up to `rows` rows on each side of the row picked, in the list's order, in
    // a column named as the key, each with `lugar`, its place from 1; `antes`, the rows of
    // the result before the row picked, and `todas`, the rows of the result. No row when the
    // result does not hold the row picked.
    QString AboutSql(int rows) const;
};

// The ORDER BY list read backwards: each term's ASC and DESC swapped (a term without one is
// ASC), which also puts its NULLs at the other end.
QString ReversedOrder(const QString& order);

} // namespace praxo

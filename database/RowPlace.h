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
    // One row: `todas`, the rows of the result; `antes`, those before the row picked;
    // `achou`, 1 when the result holds that row, else 0.
    QString PlaceSql() const;
    // The `before` rows just before the row picked and `from` rows from it on, in
    // `orderThenKey` (the window's full order, which sorts as `order` and then the key).
    QString RowsAboutSql(const QString& orderThenKey, int before, int from) const;
};

// The ORDER BY list read backwards: each term's ASC and DESC swapped (a term without one is
// ASC), which also puts its NULLs at the other end.
QString ReversedOrder(const QString& order);

} // namespace praxo

// How the title dataset writes a receivable title: the table of stored columns with their
// null-to-zero, day-truncation and insert-only rules, and the insert, update and delete
// statements built from it. The dataset shows the key as CHAVE.
#pragma once

#include "database/Params.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <span>

namespace praxo {

class Session;

enum TitleColumnRule : unsigned {
    tcPlain = 0,
    tcNullAsZero = 1,   // a null is stored as 0
    tcDay = 2,          // stored truncated to the day
    tcInsertOnly = 4,   // never changed by the update statement
};

struct TitleColumn {
    const char* name;
    unsigned rules;
};

// Every column the dataset writes besides the key and MANUAL, in table order.
std::span<const TitleColumn> TitleStoredColumns();

// A row's value by field name (the dataset's current or pending values).
using TitleValueOf = std::function<QVariant(const QString& fieldName)>;

QString TitleInsertSql();
QString TitleUpdateSql();
QString TitleDeleteSql();
// The bound values of the insert and update statements (the key from CHAVE, the old key
// from `oldKey`).
Params TitleStatementParams(const TitleValueOf& value, const QVariant& oldKey = {});
// True when a stored column differs between the two rows (a row whose only change is its
// selection mark needs no update).
bool TitleStoredValuesDiffer(const TitleValueOf& before, const TitleValueOf& after);

} // namespace praxo

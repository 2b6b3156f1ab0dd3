// How the payable-title dataset writes a title: the table of stored columns with their
// null-to-zero, day-truncation, insert-only and full-stop rules, and the insert, update
// and delete statements built from it, keyed by the old SEQUENCIAL_TITULO_PAGAR.
#pragma once

#include "database/Params.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <span>

namespace praxo {

enum PayableColumnRule : unsigned {
    pcPlain = 0,
    pcNullAsZero = 1,        // a null is stored as 0
    pcDay = 2,               // stored cut to the day
    pcInsertOnly = 4,        // written once, at insertion
    pcDotWhenEmpty = 8,      // an empty text is stored as "."
    pcZeroOnInsert = 16,     // a null is stored as 0 by the insert only
    pcZeroOnUpdate = 32,     // a null is stored as 0 by the update only
};

struct PayableColumn {
    const char* name;
    unsigned rules;
};

// Every column the dataset writes besides the key, in statement order.
std::span<const PayableColumn> PayableStoredColumns();

using PayableValueOf = std::function<QVariant(const QString& fieldName)>;

QString PayableInsertSql();
QString PayableUpdateSql();
QString PayableDeleteSql();
Params PayableStatementParams(const PayableValueOf& value, const QVariant& oldKey = {});
bool PayableStoredValuesDiffer(const PayableValueOf& before, const PayableValueOf& after);

} // namespace praxo

// The statement of the payable-title dataset: every stored column of the title with the
// names, amounts in the title's and the national currency, approval, payment and payee
// account columns the list and the editor show, restricted to the permitted companies,
// with the optional criteria blocks the opening switches.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace praxo {

QString PayableListSql();

// The search fields of the field box, in item order: caption, parameter and how the
// typed text converts.
enum class PayableSearchKind { Text, Number, Date };
struct PayableSearchField {
    const char* caption;
    const char* parameter;
    PayableSearchKind kind;
};
const QList<PayableSearchField>& PayableSearchFields();
const QStringList& PayableSearchOperators();
// Every optional block of the statement.
const QStringList& PayableListBlocks();

// The situation blocks chosen by the three "S"/"N" parameters when no key is asked for.
QStringList PayableStatusBlocks(bool aberto, bool liquidado, bool vencido);

} // namespace praxo

// How the next instalments of a payable title are numbered and fall due: the number
// continues the part after the first "-" (a "/" counts as "-"), and the due dates follow a
// fixed date, a fixed day of month (month ends stay month ends) or a projection in days.
#pragma once

#include <QDate>
#include <QString>

namespace praxo {

// The number of the i-th new instalment (i from 1) of a title numbered `numero`.
QString NumeroParcela(const QString& numero, int i);

enum class ModoVencimento { DataFixa = 0, DiaFixo = 1, ProjecaoDias = 2 };

// The due date of the i-th new instalment (i from 1) from the base date.
QDate VencimentoParcela(ModoVencimento modo, const QDate& base, int i, int prazoDias);

// The database's month arithmetic: a base on the last day of its month lands on the last day
// of the target month; otherwise the same day, cut to the month's length.
QDate AdicionaMeses(const QDate& base, int meses);

} // namespace praxo

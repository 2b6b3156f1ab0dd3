// The libraries' short date format, "dd/mm/yyyy", for every date-to-text conversion,
// independent of the machine's locale.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace praxo {

inline constexpr const char* ShortDateFormat = "dd/MM/yyyy";
inline constexpr const char* ShortDateTimeFormat = "dd/MM/yyyy HH:mm:ss";

QString FormatDate(const QDate& date);
// The same text as bytes, written at `out` (room for MaxDateBytes); answers the end of what it
// wrote, `out` itself for an invalid date. Long tables write a date per row without a QString.
inline constexpr int MaxDateBytes = 24;
char* AppendDate(char* out, const QDate& date);
QString FormatDateTime(const QDateTime& dateTime);
// Accepts "dd/mm/yyyy"; an invalid QDate when the text is not such a date.
QDate ParseDate(const QString& text);

// Days between two instants as a count of days with fractions, so that 3 hours is exactly 0.125.
double DaysBetween(const QDateTime& from, const QDateTime& to);

} // namespace praxo

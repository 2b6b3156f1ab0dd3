#include "DateFormat.h"

namespace praxo {

QString FormatDate(const QDate& date) { return date.isValid() ? date.toString(QLatin1String(ShortDateFormat)) : QString(); }

QString FormatDateTime(const QDateTime& dateTime) {
    return dateTime.isValid() ? dateTime.toString(QLatin1String(ShortDateTimeFormat)) : QString();
}

QDate ParseDate(const QString& text) { return QDate::fromString(text.trimmed(), QLatin1String(ShortDateFormat)); }

double DaysBetween(const QDateTime& from, const QDateTime& to) {
    return double(from.msecsTo(to)) / 86'400'000.0;
}

} // namespace praxo

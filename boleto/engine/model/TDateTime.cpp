/*
 * Converts between Qt dates and a signed day count whose whole part is the calendar day and whose
 * fraction is the time, whatever the sign.
 */
#include "TDateTime.h"

#include "platform/DateFormat.h"
#include "platform/Errors.h"

#include <cmath>

namespace praxo::boleto {
namespace {

const QDate& epoch() {
    static const QDate day(1899, 12, 30);
    return day;
}

} // namespace

TDateTime TDateTime::FromDate(const QDate& date) {
    // For example, 07/10/1997 becomes 35710, the value of FatorVencimentoBase.
    return date.isValid() ? TDateTime(double(epoch().daysTo(date))) : TDateTime();
}

TDateTime TDateTime::FromDateTime(const QDateTime& dateTime) {
    if (!dateTime.isValid()) return {};
    const double day = double(epoch().daysTo(dateTime.date()));
    const double fraction = dateTime.time().msecsSinceStartOfDay() / 86'400'000.0;
    // Before the epoch the fraction still counts forward from the day (-1.25 is 29/12/1899 06:00).
    return TDateTime(day < 0 ? day - fraction : day + fraction);
}

TDateTime TDateTime::Parse(const QString& text) {
    if (text.trimmed().isEmpty()) return {};
    const QDate date = ParseDate(text);
    if (!date.isValid()) throw Error(QStringLiteral("\"%1\" não é uma data válida (dd/mm/aaaa)").arg(text));
    return FromDate(date);
}

// trunc cuts toward zero, so -1.25 gives day -1 (29/12/1899); floor would give -2.
QDate TDateTime::Date() const { return epoch().addDays(qint64(std::trunc(days_))); }

QDateTime TDateTime::DateTime() const {
    const double fraction = std::fabs(days_ - std::trunc(days_));
    // A fraction that rounds up to 86,400,000 ms is past the last valid QTime; the modulo turns it
    // into 00:00 of the same day.
    return QDateTime(Date(), QTime::fromMSecsSinceStartOfDay(int(std::lround(fraction * 86'400'000.0)) % 86'400'000));
}

QString TDateTime::ToString() const { return IsNull() ? QString() : FormatDate(Date()); }

} // namespace praxo::boleto

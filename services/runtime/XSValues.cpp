/*
 * Converts date-times, decimals and durations between XML text and value objects. Each Parse
 * checks the form with a regular expression and returns nullopt on a mismatch, so callers must
 * test the result. Fractions, seconds and decimals stay as text, which avoids binary rounding but
 * makes equality textual: 1.0 and 1.00 differ.
 */
#include "XSValues.h"

#include <QRegularExpression>

namespace praxo::services {
namespace {

bool validDate(int y, int m, int d) {
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > days[m - 1]) return false;
    // February 29 passes the table above, so leap years are settled here: 2000 is accepted, 1900
    // is not.
    if (m == 2 && d == 29) return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return true;
}

} // namespace

std::optional<TXSDateTime> TXSDateTime::Parse(const QString& text) {
    static const QRegularExpression re(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(?:\\.(\\d+))?(Z|[+-]\\d{2}:\\d{2})?$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    TXSDateTime v;
    v.Year = m.captured(1).toInt();
    v.Month = m.captured(2).toInt();
    v.Day = m.captured(3).toInt();
    v.Hour = m.captured(4).toInt();
    v.Minute = m.captured(5).toInt();
    v.Second = m.captured(6).toInt();
    // The pattern only counts digits, so ranges are checked here; hour 24 and second 60 are
    // refused.
    if (!validDate(v.Year, v.Month, v.Day) || v.Hour > 23 || v.Minute > 59 || v.Second > 59) return std::nullopt;
    v.Fraction = m.captured(7);
    const QString zone = m.captured(8);
    // No zone and "Z" both leave OffsetMinutes at 0; HasOffset tells them apart.
    if (!zone.isEmpty()) {
        v.HasOffset = true;
        if (zone != QLatin1String("Z")) {
            const int h = zone.mid(1, 2).toInt(), mi = zone.mid(4, 2).toInt();
            if (h > 14 || mi > 59) return std::nullopt;
            // The sign covers hours and minutes alike: "-03:30" gives -(3 * 60 + 30) = -210.
            v.OffsetMinutes = (zone[0] == QLatin1Char('-') ? -1 : 1) * (h * 60 + mi);
        }
    }
    return v;
}

QString TXSDateTime::NativeToXS() const {
    QString s = QStringLiteral("%1-%2-%3T%4:%5:%6")
                    .arg(Year, 4, 10, QLatin1Char('0'))
                    .arg(Month, 2, 10, QLatin1Char('0'))
                    .arg(Day, 2, 10, QLatin1Char('0'))
                    .arg(Hour, 2, 10, QLatin1Char('0'))
                    .arg(Minute, 2, 10, QLatin1Char('0'))
                    .arg(Second, 2, 10, QLatin1Char('0'));
    if (!Fraction.isEmpty()) s += QLatin1Char('.') + Fraction;
    if (HasOffset) {
        // A zero offset is written as Z, so "+00:00" comes back as "Z".
        if (OffsetMinutes == 0) return s + QLatin1Char('Z');
        // Splitting the absolute value keeps the sign out of both parts: -210 gives 3 and 30,
        // written "-03:30".
        const int a = qAbs(OffsetMinutes);
        s += QStringLiteral("%1%2:%3")
                 .arg(OffsetMinutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                 .arg(a / 60, 2, 10, QLatin1Char('0'))
                 .arg(a % 60, 2, 10, QLatin1Char('0'));
    }
    return s;
}

std::optional<TXSDecimal> TXSDecimal::Parse(const QString& text) {
    // Digits may be missing on one side of the point but not both: "5." and ".5" pass, "." fails.
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!re.match(text).hasMatch()) return std::nullopt;
    TXSDecimal d;
    d.text_ = text;
    return d;
}

std::optional<TXSDuration> TXSDuration::Parse(const QString& text) {
    static const QRegularExpression re(QStringLiteral(
        "^(-)?P(?:(\\d+)Y)?(?:(\\d+)M)?(?:(\\d+)D)?(?:T(?:(\\d+)H)?(?:(\\d+)M)?(?:(\\d+(?:\\.\\d+)?)S)?)?$"));
    const auto m = re.match(text);
    // Every part is optional in the pattern, so "P" and "P1DT" match it; the endings refuse a
    // duration with no parts or a T with nothing after it.
    if (!m.hasMatch() || text.endsWith(QLatin1Char('P')) || text.endsWith(QLatin1Char('T'))) return std::nullopt;
    TXSDuration d;
    d.Negative = !m.captured(1).isEmpty();
    d.Years = m.captured(2).toInt();
    d.Months = m.captured(3).toInt();
    d.Days = m.captured(4).toInt();
    d.Hours = m.captured(5).toInt();
    d.Minutes = m.captured(6).toInt();
    d.Seconds = m.captured(7).isEmpty() ? QStringLiteral("0") : m.captured(7);
    return d;
}

QString TXSDuration::NativeToXS() const {
    QString s = Negative ? QStringLiteral("-P") : QStringLiteral("P");
    // Writes zero parts too: "P1D" becomes "P0Y0M1DT0H0M0S".
    s += QStringLiteral("%1Y%2M%3DT%4H%5M%6S").arg(Years).arg(Months).arg(Days).arg(Hours).arg(Minutes).arg(Seconds);
    return s;
}

} // namespace praxo::services

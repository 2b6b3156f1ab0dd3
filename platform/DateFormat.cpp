#include "DateFormat.h"

#include <algorithm>
#include <string_view>

namespace praxo {

char* AppendDate(char* out, const QDate& date) {
    if (!date.isValid())
        return out;
    // Long lists format a date per row: the short format is written digit by digit, the same
    // text QDate::toString gives for the years of four digits.
    static_assert(std::string_view(ShortDateFormat) == "dd/MM/yyyy");
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (year < 1 || year > 9999) {
        const QByteArray text = date.toString(QLatin1String(ShortDateFormat)).toLatin1();
        const qsizetype n = std::min<qsizetype>(text.size(), MaxDateBytes);
        return std::copy_n(text.constData(), n, out);
    }
    const char text[10] = {char('0' + day / 10), char('0' + day % 10), '/', char('0' + month / 10),
                           char('0' + month % 10), '/', char('0' + year / 1000), char('0' + year / 100 % 10),
                           char('0' + year / 10 % 10), char('0' + year % 10)};
    return std::copy_n(text, 10, out);
}

QString FormatDate(const QDate& date) {
    if (!date.isValid())
        return QString();
    char text[MaxDateBytes];
    return QString::fromLatin1(text, AppendDate(text, date) - text);
}

QString FormatDateTime(const QDateTime& dateTime) {
    return dateTime.isValid() ? dateTime.toString(QLatin1String(ShortDateTimeFormat)) : QString();
}

QDate ParseDate(const QString& text) {
    // A title file carries a date per title: "dd/mm/yyyy" in digits is read digit by digit,
    // the date QDate::fromString gives for it (an impossible day is invalid in both).
    const QString trimmed = text.trimmed();
    if (trimmed.size() == 10 && trimmed[2] == u'/' && trimmed[5] == u'/') {
        int digits[8];
        int n = 0;
        for (int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
            const char16_t c = trimmed[i].unicode();
            if (c < u'0' || c > u'9')
                break;
            digits[n++] = c - u'0';
        }
        if (n == 8)
            return QDate(digits[4] * 1000 + digits[5] * 100 + digits[6] * 10 + digits[7], digits[2] * 10 + digits[3],
                         digits[0] * 10 + digits[1]);
    }
    return QDate::fromString(trimmed, QLatin1String(ShortDateFormat));
}

double DaysBetween(const QDateTime& from, const QDateTime& to) {
    return double(from.msecsTo(to)) / 86'400'000.0;
}

} // namespace praxo

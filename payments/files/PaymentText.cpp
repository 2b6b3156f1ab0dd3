/*
 * Converts one value at a time into the plain text that the record tables later cut and pad, with
 * no state kept between calls. Amounts become centavos, dates become fixed runs of digits through
 * one shared helper, and free text is stripped to the accepted characters. Nothing fails on bad
 * input: an invalid date gives zeros or an empty text, and a number too wide for its field comes
 * out whole.
 */
#include "PaymentText.h"

#include "routines/text/Strings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace praxo::pagamento {

QString FiltraDigitos(const QString& texto) { return SomenteNumeros(texto); }

QString FiltraAlfanumericos(const QString& texto) {
    QString out;
    out.reserve(texto.size());
    for (QChar c : texto)
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            out.append(c);
    return out;
}

QString Centavos(double value, int width) {
    // The sign takes one place of the width: -1.5 at width 6 gives 150 centavos, two zeros and
    // "-00150". Width 0 gives the bare digits, and zero still gives "0". Negating as unsigned
    // keeps the lowest qint64 from overflowing.
    const qint64 cents = std::llround(value * 100.0);
    // The digits written straight into the answer: amounts are written for every item.
    char16_t digits[20];
    int count = 0;
    for (quint64 m = cents < 0 ? quint64(0) - quint64(cents) : quint64(cents); m > 0 || count == 0; m /= 10)
        digits[count++] = char16_t(u'0' + m % 10);
    const int sign = cents < 0 ? 1 : 0;
    const int zeros = std::max(0, width - sign - count);
    QString out(sign + zeros + count, Qt::Uninitialized);
    QChar* p = out.data();
    if (sign)
        *p++ = u'-';
    for (int i = 0; i < zeros; ++i)
        *p++ = u'0';
    while (count > 0)
        *p++ = QChar(digits[--count]);
    return out;
}

namespace {

// The date's parts as digits in the order asked ('d' day, 'M' month, 'y' the year's last two
// digits, 'Y' four), as QDate::toString writes them; years outside 1-9999 go through it.
QString dateDigits(const QDate& date, const char* order, const QString& format) {
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    if (y < 1 || y > 9999)
        return date.toString(format);
    // The text is uninitialised, so this length must equal what the loop writes: "dMY" is 3 * 2 +
    // 2 = 8.
    QString out(qsizetype(std::strlen(order)) * 2 + (std::strchr(order, 'Y') ? 2 : 0), Qt::Uninitialized);
    QChar* p = out.data();
    auto put = [&p](int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            p[i] = QChar(u'0' + value % 10);
        p += width;
    };
    for (const char* o = order; *o; ++o) {
        switch (*o) {
        case 'd': put(d, 2); break;
        case 'M': put(m, 2); break;
        case 'y': put(y % 100, 2); break;
        case 'Y': put(y, 4); break;
        }
    }
    return out;
}

} // namespace

QString DataDDMMAAAA(const QDate& date) {
    return date.isValid() ? dateDigits(date, "dMY", QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000");
}

QString DataAAAAMMDD(const QDate& date) {
    return date.isValid() ? dateDigits(date, "YMd", QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000");
}

QString DataDDMMAA(const QDate& date) {
    return date.isValid() ? dateDigits(date, "dMy", QStringLiteral("ddMMyy")) : QString();
}

// The comparison is case-sensitive after trimming, so "f" gives "2".
QString TipoPessoa(const QString& tipo) {
    return tipo.trimmed() == QLatin1String("F") ? QStringLiteral("1") : QStringLiteral("2");
}

} // namespace praxo::pagamento

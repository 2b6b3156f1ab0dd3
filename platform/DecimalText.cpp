/*
 * Splits a decimal number written as text into views of its parts, for UTF-16 and byte text alike.
 * Both ScanDecimal overloads run the same template, which moves one index from left to right
 * through sign, whole digits, separator, fraction and exponent, and leaves what it did not take in
 * rest. The scan itself refuses nothing; a caller learns from IsComplete whether the whole text
 * was a number. DecimalToDouble asks that first, then rebuilds the number and converts it.
 */
#include "DecimalText.h"

#include <QString>

#include <cmath>

namespace praxo {
namespace {

// The step through unsigned char keeps bytes above 0x7F from turning negative, so both kinds of
// text compare as non-negative units.
template <typename View>
int unit(View text, qsizetype i) {
    if constexpr (std::is_same_v<View, QStringView>)
        return text[i].unicode();
    else
        return static_cast<unsigned char>(text[i]);
}

template <typename View>
bool digitAt(View text, qsizetype i) {
    const int c = unit(text, i);
    return c >= '0' && c <= '9';
}

// Moves i past the run of digits and returns that run; with no digit at i the view is empty and i
// stays.
template <typename View>
View digitsFrom(View text, qsizetype& i) {
    const qsizetype start = i;
    while (i < text.size() && digitAt(text, i))
        ++i;
    return text.sliced(start, i - start);
}

template <typename View>
bool isOneOf(View text, qsizetype i, View set) {
    for (qsizetype k = 0; k < set.size(); ++k)
        if (unit(set, k) == unit(text, i))
            return true;
    return false;
}

// With ',' as separator, "-1,50x" gives negative, whole "1", fraction "50" and rest "x".
template <typename View>
DecimalParts<View> scan(View text, View separators, bool withExponent) {
    DecimalParts<View> parts;
    qsizetype i = 0;
    if (i < text.size() && (unit(text, i) == '+' || unit(text, i) == '-'))
        parts.negative = unit(text, i++) == '-';
    parts.whole = digitsFrom(text, i);
    if (i < text.size() && isOneOf(text, i, separators)) {
        parts.separator = true;
        ++i;
        parts.fraction = digitsFrom(text, i);
    }
    // An "e" counts only after digits, so "e5" stays whole in rest. In "1e" the exponent is marked
    // but has no digits, which IsComplete refuses.
    if (withExponent && parts.HasDigits() && i < text.size() && (unit(text, i) == 'e' || unit(text, i) == 'E')) {
        parts.exponent = true;
        ++i;
        if (i < text.size() && (unit(text, i) == '+' || unit(text, i) == '-'))
            parts.exponentNegative = unit(text, i++) == '-';
        parts.exponentDigits = digitsFrom(text, i);
    }
    parts.rest = text.sliced(i);
    return parts;
}

} // namespace

DecimalParts<QStringView> ScanDecimal(QStringView text, QStringView separators, bool withExponent) {
    return scan(text, separators, withExponent);
}

DecimalParts<QByteArrayView> ScanDecimal(QByteArrayView text, QByteArrayView separators, bool withExponent) {
    return scan(text, separators, withExponent);
}

bool DecimalToDouble(QStringView text, QChar separator, double& value) {
    const DecimalParts<QStringView> parts = ScanDecimal(text, QStringView(&separator, 1), true);
    if (!parts.IsComplete())
        return false;
    // Rebuilt with '.' so that the C-locale conversion reads it, correctly rounded.
    QString plain;
    plain.reserve(text.size());
    if (parts.negative)
        plain += QLatin1Char('-');
    plain += parts.whole;
    if (parts.separator)
        plain += QLatin1Char('.');
    plain += parts.fraction;
    if (parts.exponent) {
        plain += QLatin1Char('e');
        if (parts.exponentNegative)
            plain += QLatin1Char('-');
        plain += parts.exponentDigits;
    }
    bool ok = false;
    const double v = plain.toDouble(&ok);
    // "1e999" passes the scan but overflows here; value is written only after this test, so the
    // caller keeps what it had.
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

} // namespace praxo

/*
 * Turns the raw bytes of a return line into text, numbers, amounts and dates. A field is cut out
 * as a view and trimmed, then checked in full before a value is made from it. Unusable input gives
 * a zero or a null date instead of an exception, and IsNumber is the way to tell a real zero from
 * a failed read. The functions keep no state between calls.
 */
#include "FieldConversions.h"

#include "platform/DecimalText.h"
#include "platform/Windows1252.h"

#include <cmath>
#include <cstdint>

namespace praxo::readers {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(QByteArrayView b) {
    for (char c : b)
        if (!isDigit(c))
            return false;
    return !b.isEmpty();
}

// Checks nothing itself: callers must have made sure that both positions exist and hold digits.
int twoDigits(QByteArrayView b, qsizetype at) { return (b[at] - '0') * 10 + (b[at + 1] - '0'); }

int fourDigits(QByteArrayView b, qsizetype at) { return twoDigits(b, at) * 100 + twoDigits(b, at + 2); }

QDate dateOrNull(int year, int month, int day) {
    const QDate d(year, month, day);
    return d.isValid() ? d : QDate();
}

} // namespace

QByteArrayView FieldBytes(QByteArrayView line, int start, int length) {
    if (start < 1 || length <= 0 || start > line.size())
        return {};
    // The test above keeps this offset inside the line. With 397 bytes, start 395 and length 6
    // give offset 394 and the 3 bytes left. The result is a view, valid only while the line's
    // buffer lives.
    const qsizetype from = start - 1;
    return line.sliced(from, std::min<qsizetype>(length, line.size() - from));
}

QByteArrayView TrimBytes(QByteArrayView bytes) {
    qsizetype begin = 0, end = bytes.size();
    // Without the cast, accented bytes (0x80 and up) would be negative where char is signed, and
    // would be trimmed as blanks.
    while (begin < end && static_cast<unsigned char>(bytes[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(bytes[end - 1]) <= ' ')
        --end;
    return bytes.sliced(begin, end - begin);
}

bool IsAscii(QByteArrayView bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

QString TextOf(QByteArrayView field) {
    const QByteArrayView t = TrimBytes(field);
    // Plain ASCII needs no table.
    return IsAscii(t) ? QString::fromLatin1(t) : fromWindows1252(t.toByteArray());
}

void TextInto(QByteArrayView field, QString& into) {
    const QByteArrayView t = TrimBytes(field);
    // A blank field takes the other branch, so the previous line's text does not stay in the
    // buffer.
    if (!t.isEmpty() && IsAscii(t))
        into = QLatin1StringView(t);   // in place when the buffer has room
    else
        into = TextOf(t);
}

double NumberOf(QByteArrayView field) {
    double value = 0;
    return IsNumber(field, &value) ? value : 0;
}

bool IsNumber(QByteArrayView field, double* result) {
    const QByteArrayView trimmed = TrimBytes(field);
    // Most fields are plain digits (amounts in cents, codes, keys): summed as below, at once.
    // Up to 15 digits the sum is exact in a whole number and in a double alike, and a whole
    // number sums faster.
    if (!trimmed.isEmpty() && trimmed.size() <= 15) {
        std::uint64_t whole = 0;
        qsizetype i = 0;
        for (; i < trimmed.size() && isDigit(trimmed[i]); ++i)
            whole = whole * 10 + std::uint64_t(trimmed[i] - '0');
        if (i == trimmed.size()) {
            if (result)
                *result = double(whole);
            return true;
        }
    } else if (!trimmed.isEmpty()) {
        // A double rounds above 2^53, but does not wrap around as a 64-bit integer would on a very
        // long run of digits.
        double whole = 0;
        qsizetype i = 0;
        for (; i < trimmed.size() && isDigit(trimmed[i]); ++i)
            whole = whole * 10 + (trimmed[i] - '0');
        if (i == trimmed.size()) {
            if (result)
                *result = whole;
            return true;
        }
    }
    // Digits before a separator and after it when there is one; no exponent.
    const DecimalParts<QByteArrayView> parts = ScanDecimal(trimmed, ".,", false);
    // Refuses ",5", "12," and "1 2"; the caller's result is then left untouched.
    if (parts.whole.isEmpty() || (parts.separator && parts.fraction.isEmpty()) || !parts.rest.isEmpty())
        return false;
    double whole = 0;
    for (char c : parts.whole)
        whole = whole * 10 + (c - '0');
    double fraction = 0, scale = 1;
    for (char c : parts.fraction) {
        fraction = fraction * 10 + (c - '0');
        scale *= 10;
    }
    // For "-12,50" whole is 12, fraction 50 and scale 100, giving 12.5 before the sign is applied.
    const double value = whole + fraction / scale;
    if (result)
        *result = parts.negative ? -value : value;
    return true;
}

double AmountOf(QByteArrayView field) {
    // Whole cents divided once: 12345 gives exactly the double nearest 123.45.
    return std::round(NumberOf(field)) / 100.0;
}

int CenturyWindowYear(int twoDigitYear, int currentYear) {
    // For 2025 the pivot is 1975: 75 stays 1975, while 74 gives 1974, below the pivot, and becomes
    // 2074.
    const int pivot = currentYear - 50;
    int year = twoDigitYear + (pivot / 100) * 100;
    if (year < pivot)
        year += 100;
    return year;
}

QDate DateDDMMYY(QByteArrayView field, const QDate& today) { return DateDDMMYY(field, today.year()); }

QDate DateDDMMYY(QByteArrayView field, int currentYear) {
    const QByteArrayView t = TrimBytes(field);
    // Both tests must come before twoDigits, which indexes up to byte 5 unchecked.
    if (t.size() != 6 || !allDigits(t))
        return {};
    return dateOrNull(CenturyWindowYear(twoDigits(t, 4), currentYear), twoDigits(t, 2), twoDigits(t, 0));
}

QDate DateDDMMYYYY(QByteArrayView field) {
    const QByteArrayView t = TrimBytes(field);
    if (t.size() != 8 || !allDigits(t))
        return {};
    return dateOrNull(fourDigits(t, 4), twoDigits(t, 2), twoDigits(t, 0));
}

QDate DateYYYYMMDD(QByteArrayView field) {
    const QByteArrayView t = TrimBytes(field);
    if (t.size() != 8 || !allDigits(t))
        return {};
    return dateOrNull(fourDigits(t, 0), twoDigits(t, 4), twoDigits(t, 6));
}

} // namespace praxo::readers

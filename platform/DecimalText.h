// Decimal numbers written as text: an optional sign, digits with at most one decimal
// separator, an optional exponent. Every reader of an amount from text (the boleto engine's
// exact amounts, the routines' Brazilian numbers, the return fields, the remittance columns)
// takes the text apart here; each then builds its own value (exact fixed point, double,
// implied decimals).
#pragma once

#include <QByteArrayView>
#include <QStringView>

namespace praxo {

// The parts of a decimal number at the start of a text; views into that text.
template <typename View>
struct DecimalParts {
    bool negative = false;
    View whole;                    // digits before the separator
    bool separator = false;        // a decimal separator was read
    View fraction;                 // digits after it
    bool exponent = false;         // an "e" or "E" was read (only when asked for)
    bool exponentNegative = false;
    View exponentDigits;
    View rest;                     // what follows the number; empty when it is all of the text

    bool HasDigits() const { return !whole.isEmpty() || !fraction.isEmpty(); }
    // Digits on some side of the separator, an exponent with digits, nothing after.
    bool IsComplete() const { return HasDigits() && (!exponent || !exponentDigits.isEmpty()) && rest.isEmpty(); }
};

// separators: the characters taken as the decimal separator (one of them, once). Only ASCII
// digits count. Never raises; a text that is no number comes back with no digits or a rest.
DecimalParts<QStringView> ScanDecimal(QStringView text, QStringView separators, bool withExponent);
DecimalParts<QByteArrayView> ScanDecimal(QByteArrayView text, QByteArrayView separators, bool withExponent);

// The whole text as a decimal number with the given separator and an optional exponent, to
// the nearest double whatever the locale is ("1,5e2" with ',' gives 150). False, value
// untouched, for no digits, anything else in the text, and results out of range.
bool DecimalToDouble(QStringView text, QChar separator, double& value);

} // namespace praxo

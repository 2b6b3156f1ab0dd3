/*
 * Turns decimal text into a fixed-point amount and back, in integer arithmetic throughout. Parse
 * gathers the significant digits into one unsigned mantissa, counts the decimals, reads the
 * exponent and only then shifts the result to ten-thousandths, so a value is either held exactly
 * or refused with an Error. Both string methods work from an unsigned magnitude and put the sign
 * in front at the end.
 */
#include "Currency.h"

#include "platform/DecimalText.h"
#include "platform/Errors.h"

#include <limits>

namespace praxo::boleto {
namespace {

constexpr std::int64_t MaxRaw = std::numeric_limits<std::int64_t>::max();

[[noreturn]] void refuse(const QString& text, const QString& why) {
    throw Error(QStringLiteral("Valor \"%1\" inválido: %2").arg(text, why));
}

// Appends one decimal digit to an unsigned magnitude; false on overflow.
bool pushDigit(std::uint64_t& value, int digit) {
    // Tested before multiplying, because unsigned overflow would wrap silently.
    if (value > (std::numeric_limits<std::uint64_t>::max() - std::uint64_t(digit)) / 10) return false;
    value = value * 10 + std::uint64_t(digit);
    return true;
}

} // namespace

Currency Currency::FromCents(std::int64_t cents) {
    // The bound is checked before the multiplication by 100, since signed overflow is undefined in
    // C++.
    if (cents > MaxRaw / 100 || cents < -MaxRaw / 100)
        throw Error(QStringLiteral("Valor de %1 centavos fora do alcance do tipo monetário").arg(cents));
    return Currency(cents * 100);
}

Currency Currency::Parse(const QString& input) {
    const QString text = input.trimmed();
    const DecimalParts<QStringView> parts = ScanDecimal(text, u".", true);
    if (!parts.HasDigits()) refuse(input, QStringLiteral("não é um número decimal"));

    // Mantissa as an integer of all its digits, with the count of digits after the point.
    std::uint64_t mantissa = 0;
    int decimals = 0;
    for (QChar c : parts.whole)
        if (!pushDigit(mantissa, c.unicode() - '0')) refuse(input, QStringLiteral("número grande demais"));
    // Zeros past the point only count once a later digit needs them ("1.50000000").
    int pendingZeros = 0;
    for (QChar c : parts.fraction) {
        const int digit = c.unicode() - '0';
        if (digit == 0) {
            ++pendingZeros;
            continue;
        }
        // In "1.050" the 5 first pushes the zero held back, giving mantissa 105 with 2 decimals;
        // the last zero is never pushed.
        for (; pendingZeros > 0; --pendingZeros, ++decimals)
            if (!pushDigit(mantissa, 0)) refuse(input, QStringLiteral("número grande demais"));
        if (!pushDigit(mantissa, digit)) refuse(input, QStringLiteral("número grande demais"));
        ++decimals;
    }

    int exponent = 0;
    if (parts.exponent) {
        if (parts.exponentDigits.isEmpty()) refuse(input, QStringLiteral("expoente sem dígitos"));
        // Past a thousand the amount is out of range anyway; more digits are no number.
        qsizetype k = 0;
        for (; k < parts.exponentDigits.size() && exponent < 1000; ++k)
            exponent = exponent * 10 + (parts.exponentDigits[k].unicode() - '0');
        if (k != parts.exponentDigits.size()) refuse(input, QStringLiteral("não é um número decimal"));
        if (parts.exponentNegative) exponent = -exponent;
    }
    if (!parts.rest.isEmpty()) refuse(input, QStringLiteral("não é um número decimal"));

    // value = mantissa * 10^(exponent - decimals); raw = value * 10^4.
    int shift = exponent - decimals + 4;
    // "1.5e2" has mantissa 15 and shift 2 - 1 + 4 = 5, so raw becomes 1500000, which is 150.
    std::uint64_t raw = mantissa;
    for (; shift > 0; --shift) {
        if (raw == 0) break;
        if (!pushDigit(raw, 0)) refuse(input, QStringLiteral("fora do alcance do tipo monetário"));
    }
    for (; shift < 0; ++shift) {
        // Only zeros may be cut: "10e-5" ends as raw 1, while "15e-5" would lose its 5 and is
        // refused.
        if (raw % 10 != 0) refuse(input, QStringLiteral("mais de quatro casas decimais"));
        raw /= 10;
    }
    if (raw > std::uint64_t(MaxRaw)) refuse(input, QStringLiteral("fora do alcance do tipo monetário"));
    return Currency(parts.negative ? -std::int64_t(raw) : std::int64_t(raw));
}

std::int64_t Currency::RoundedCents() const {
    // Division truncates towards zero and the remainder keeps the sign: -12350 splits into -123
    // and -50, which rounds to -124.
    const std::int64_t whole = raw_ / 100, rest = raw_ % 100;
    if (rest >= 50) return whole + 1;
    if (rest <= -50) return whole - 1;
    return whole;
}

QString Currency::ToString() const {
    const bool negative = raw_ < 0;
    // The magnitude of the most negative value does not fit a signed 64-bit integer.
    const std::uint64_t magnitude = negative ? std::uint64_t(-(raw_ + 1)) + 1 : std::uint64_t(raw_);
    // Padding keeps the leading zeros of the fraction: raw 10500 gives "0500", cut to "05", hence
    // "1.05".
    QString decimals = QString::number(magnitude % Scale).rightJustified(4, u'0');
    while (decimals.size() > 2 && decimals.endsWith(u'0')) decimals.chop(1);
    return (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude / Scale) + u'.' + decimals;
}

QString Currency::ToDisplayString() const {
    // The sign is taken after rounding, so -0.0049 shows as "0,00" without a minus.
    const std::int64_t cents = RoundedCents();
    const bool negative = cents < 0;
    const std::uint64_t magnitude = negative ? std::uint64_t(-(cents + 1)) + 1 : std::uint64_t(cents);
    QString whole = QString::number(magnitude / 100);
    // Dots go in from the right, so an insertion doesn't move the positions still to come:
    // "1234567" takes them at 4 and 1, giving "1.234.567".
    for (int at = int(whole.size()) - 3; at > 0; at -= 3) whole.insert(at, u'.');
    return (negative ? QStringLiteral("-") : QString()) + whole + u',' +
           QString::number(magnitude % 100).rightJustified(2, u'0');
}

} // namespace praxo::boleto

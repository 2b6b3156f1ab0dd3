// The general check digit of the 44-digit interbank barcode (the digit in its fifth place):
// modulo 11 over the other 43 digits, weights 2 to 9 from the right, 1 where the remainder
// leaves 0, 1 or 10. The boleto engine writes it and the routines check it with this one rule.
#pragma once

namespace praxo {

// digitAt(i) answers the value (0-9) of position i, 0-based; position 4 is not read.
template <typename DigitAt>
constexpr int BarcodeCheckDigit(DigitAt digitAt)
{
    int sum = 0;
    int weight = 2;
    for (int pos = 43; pos >= 0; --pos) {
        if (pos == 4)
            continue;
        sum += digitAt(pos) * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int r = sum % 11;
    return r <= 1 || r == 10 ? 1 : 11 - r;
}

} // namespace praxo

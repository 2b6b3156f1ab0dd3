/*
 * Checks barcodes and typeable lines using only the digits of the text. HasValidGeneralDigit
 * recomputes the fifth digit of a barcode from the other 43. BarcodeFromTypeableLine checks the
 * three field digits and puts the fields back in barcode order; it does not check the general
 * digit, so a caller wanting both passes its result to the first function.
 */
#include "FebrabanCheck.h"

#include <cctype>

namespace praxo::test {
namespace {

bool allDigits(const std::string& s) {
    for (unsigned char c : s)
        if (!std::isdigit(c)) return false;
    return true;
}

// The field digit of the typeable line: alternate weights 2 and 1 from the right, the
// digits of each product added up.
int fieldDigit(const std::string& field) {
    int total = 0;
    bool doubleIt = true;
    for (auto it = field.rbegin(); it != field.rend(); ++it) {
        int v = (*it - '0') * (doubleIt ? 2 : 1);
        // Subtracting 9 adds the digits of a two-digit product: 7 doubled is 14, and 1 + 4 = 14 -
        // 9 = 5.
        total += v > 9 ? v - 9 : v;
        doubleIt = !doubleIt;
    }
    // The outer remainder turns 10 into 0 when the total is a multiple of ten.
    return (10 - total % 10) % 10;
}

} // namespace

bool HasValidGeneralDigit(const std::string& code) {
    if (code.size() != 44 || !allDigits(code)) return false;
    const std::string others = code.substr(0, 4) + code.substr(5);
    int total = 0;
    for (std::size_t i = 0; i < others.size(); ++i) {
        const int weight = 2 + int(i % 8);  // position i counted from the right
        total += (others[others.size() - 1 - i] - '0') * weight;
    }
    int digit = 11 - total % 11;
    if (digit == 0 || digit == 10 || digit == 11) digit = 1;
    return code[4] - '0' == digit;
}

std::string BarcodeFromTypeableLine(const std::string& line) {
    std::string d;
    for (char c : line)
        if (c != '.' && c != ' ') d += c;
    if (d.size() != 47 || !allDigits(d)) return {};
    const std::string f1 = d.substr(0, 9), f2 = d.substr(10, 10), f3 = d.substr(21, 10);
    if (fieldDigit(f1) != d[9] - '0' || fieldDigit(f2) != d[20] - '0' || fieldDigit(f3) != d[31] - '0') return {};
    // The 44 digits are 4 + 1 + 14 + 5 + 10 + 10: the general digit and the 14 after it move from
    // the end of the line to just behind the first four.
    return f1.substr(0, 4) + d.substr(32, 1) + d.substr(33, 14) + f1.substr(4) + f2 + f3;
}

} // namespace praxo::test

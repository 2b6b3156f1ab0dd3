/*
 * Turns stored bytes and numbers into characters in single passes: the decoder gives up at the
 * first sequence it does not accept, and whole doubles are checked, then written by the integer
 * routine.
 */
#include "StoredText.h"

#include <charconv>
#include <cmath>

namespace praxo::records {

bool DecodeUtf8(QByteArrayView utf8, QString& into) {
    into.resize(utf8.size());  // never more characters than bytes
    char16_t* out = reinterpret_cast<char16_t*>(into.data());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    qsizetype n = 0;
    while (p < end) {
        const unsigned c = *p++;
        if (c < 0x80) {
            out[n++] = char16_t(c);
        } else if (c >= 0xC2 && c <= 0xDF) {
            if (p == end || (*p & 0xC0) != 0x80)
                return false;
            // C3 A9 gives 3 << 6 | 0x29 = 0xE9, "é".
            out[n++] = char16_t((c & 0x1F) << 6 | (*p++ & 0x3F));
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (end - p < 2 || (p[0] & 0xC0) != 0x80 || (p[1] & 0xC0) != 0x80)
                return false;
            const unsigned u = (c & 0x0F) << 12 | (p[0] & 0x3F) << 6 | (p[1] & 0x3F);
            // The first test refuses overlong forms: E0 80 80 would give 0.
            if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF) || u == 0xFEFF || (u >= 0xFDD0 && u <= 0xFDEF) || u >= 0xFFFE)
                return false;
            out[n++] = char16_t(u);
            p += 2;
        } else {
            return false;
        }
    }
    into.truncate(n);
    return true;
}

int WholeDigits(double value, char* into) {
    // The negated comparison also refuses NaN, and the bound keeps the cast to qint64 in range.
    if (!(std::fabs(value) < 1e15) || value != std::trunc(value))
        return -1;
    return IntegerDigits(qint64(value), into);  // -0 gives "0", as the field writes it
}

// No terminator is written; the longest value takes 20 characters with its sign.
int IntegerDigits(qint64 value, char* into) { return int(std::to_chars(into, into + 24, value).ptr - into); }

} // namespace praxo::records

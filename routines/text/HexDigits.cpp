/*
 * Converts single hexadecimal digits to values by character range, and values to upper-case text
 * padded to two digits but never cut.
 */
#include "HexDigits.h"

namespace praxo {

int HexDigitValue(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

QString HexPair(int value) { return QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0')); }

} // namespace praxo

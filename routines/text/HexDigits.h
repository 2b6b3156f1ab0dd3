// Hexadecimal digits as the JSON text clean-up and the scrambler read and write them.
#pragma once

#include <QChar>
#include <QString>

namespace praxo {

// The value of one hexadecimal digit (either case); -1 for any other character.
int HexDigitValue(QChar c);
// A value as upper-case hexadecimal, at least two digits.
QString HexPair(int value);

} // namespace praxo

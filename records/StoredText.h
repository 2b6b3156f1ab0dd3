// Reading the texts and numbers a dataset stores without Qt's general conversions, for the
// per-row paths of the bank files. Only what is certain is done here; anything else is left
// to the caller's general path, so both give the same characters.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace praxo::records {

// Plain ASCII: the same bytes in UTF-8, Latin-1 and Windows-1252.
inline bool IsAscii(QByteArrayView bytes) {
    unsigned char high = 0;
    for (char c : bytes)
        high |= static_cast<unsigned char>(c);
    return high < 0x80;
}

// Well-formed UTF-8 of characters below U+FFFE decoded into `into` (its memory reused), as
// QString::fromUtf8 decodes it; false for anything else (malformed bytes, characters beyond,
// a byte-order mark, noncharacters), with `into` left undefined.
bool DecodeUtf8(QByteArrayView utf8, QString& into);

// A whole number of a stored double as the field's text writes it ("150", "-3") into `into`
// (24 characters of room), answering its length; -1 for a number with a fraction or too
// large for plain digits, which the field writes otherwise.
int WholeDigits(double value, char* into);
// A stored whole number's digits the same way.
int IntegerDigits(qint64 value, char* into);

} // namespace praxo::records

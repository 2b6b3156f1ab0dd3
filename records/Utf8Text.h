// Reading the UTF-8 a dataset stores without Qt's general decoder, for the per-row paths of
// the bank files. Only what is certain is decoded here; anything else is left to the caller's
// general path, so both give the same characters.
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

} // namespace praxo::records

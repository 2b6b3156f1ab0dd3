#include "Windows1252.h"

#include <array>

namespace praxo {
namespace {

// 0x80..0x9F differ from Latin-1; the five undefined bytes map to their C1 code points,
// as Windows itself decodes them, so a read-write round trip keeps every byte.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int encodeChar(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < int(kHigh.size()); ++i)
        if (kHigh[i] == u)
            return 0x80 + i;
    return -1;
}

} // namespace

bool isWindows1252Encodable(QChar c) { return encodeChar(c.unicode()) >= 0; }

char detail::windows1252High(char16_t c)
{
    const int b = encodeChar(c);
    return b < 0 ? '?' : char(b);
}

void appendWindows1252(QByteArray& out, QStringView text) {
    // One byte per character: grow the buffer once and fill it (bank files are large).
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char* dst = out.data() + at;
    const char16_t* src = text.utf16();
    const qsizetype n = text.size();
    // Plain ASCII (nearly every field) is narrowed in one simple loop the compiler vectorises.
    char16_t high = 0;
    for (qsizetype i = 0; i < n; ++i)
        high |= src[i];
    if (high < 0x80) {
        for (qsizetype i = 0; i < n; ++i)
            dst[i] = char(src[i]);
        return;
    }
    for (qsizetype i = 0; i < n; ++i)
        dst[i] = windows1252Byte(src[i]);
}

QByteArray toWindows1252(const QString& text) {
    QByteArray out;
    appendWindows1252(out, text);
    return out;
}

QString fromWindows1252(const QByteArray& bytes) {
    // Sized once and filled in place: appending character by character costs more than the mapping.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        *d++ = b >= 0x80 && b <= 0x9F ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

} // namespace praxo

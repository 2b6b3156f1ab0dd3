// Windows-1252, the code page of the bank files. Qt has no built-in converter for it,
// and the banks' files must come out byte-exact, so the table lives here.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace praxo {

// Characters without a Windows-1252 byte become '?'.
QByteArray toWindows1252(const QString& text);
// The same appended to a buffer the caller keeps (a file written in large blocks).
void appendWindows1252(QByteArray& out, QStringView text);
// One character's byte ('?' when it has none).
inline char windows1252Byte(char16_t c);
QString fromWindows1252(const QByteArray& bytes);
bool isWindows1252Encodable(QChar c);

namespace detail {
char windows1252High(char16_t c);  // the characters outside 0..0x7F and 0xA0..0xFF
}

inline char windows1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    return detail::windows1252High(c);
}

} // namespace praxo

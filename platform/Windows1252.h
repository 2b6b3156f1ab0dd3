// Windows-1252, the code page of the bank files. Qt has no built-in converter for it,
// and the banks' files must come out byte-exact, so the table lives here.
#pragma once

#include <QByteArray>
#include <QString>

namespace praxo {

// Characters without a Windows-1252 byte become '?'.
QByteArray toWindows1252(const QString& text);
QString fromWindows1252(const QByteArray& bytes);
bool isWindows1252Encodable(QChar c);

} // namespace praxo

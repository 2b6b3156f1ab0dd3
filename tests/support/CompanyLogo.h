// A company logo for the report tests: a PNG of one colour, and its bytea literal for a
// statement that stores it in praxo_fis.empresa.logotipo.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>

namespace praxo::test {
QByteArray LogoPng(QSize size, QColor cor);
// '\x...' for the PNG's bytes.
QByteArray LogoLiteral(const QByteArray& png);
} // namespace praxo::test

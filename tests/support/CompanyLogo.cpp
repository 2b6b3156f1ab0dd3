/*
 * Paints a one-colour image, encodes it as PNG in memory and turns such bytes into a quoted hex
 * literal for SQL.
 */
#include "CompanyLogo.h"

#include <QBuffer>
#include <QImage>

namespace praxo::test {

QByteArray LogoPng(QSize size, QColor cor) {
    QImage logo(size, QImage::Format_RGB32);
    logo.fill(cor);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    return png;
}

QByteArray LogoLiteral(const QByteArray& png) { return "'\\x" + png.toHex() + "'"; }

} // namespace praxo::test

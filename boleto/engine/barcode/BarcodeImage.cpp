// The barcode drawn as an image: one pixel per narrow element, three per wide one.
#include "boleto/engine/model/TbqCobCodBar.h"

#include <QPainter>

namespace praxo::boleto {

QImage TbqCobCodBar::Imagem() const {
    constexpr int height = 50;
    const QString pattern = SequenciaBarras();
    const bool error = pattern == QLatin1String("Erro");
    int width = 0;
    for (QChar element : pattern) width += element == u'1' ? 3 : 1;
    // Wide enough for the word itself, which four narrow elements would cut off.
    if (error) width = 40;

    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        if (error) {
            painter.setPen(Qt::black);
            painter.drawText(QRect(0, 0, width, height), Qt::AlignLeft | Qt::AlignTop, pattern);
        } else {
            int x = 0;
            for (qsizetype i = 0; i < pattern.size(); ++i) {
                const int lines = pattern[i] == u'1' ? 3 : 1;
                if (i % 2 == 0) painter.fillRect(x, 0, lines, height, Qt::black);
                x += lines;
            }
        }
    }
    return image;
}

} // namespace praxo::boleto

// A boleto barcode value: the 44 digits, their typeable line and their interleaved 2 of 5
// bar pattern.
#pragma once

#include <QImage>
#include <QString>

namespace praxo::boleto {

class TbqCobCodBar {
public:
    QString Codigo;

    // Five groups: "xxxxx.xxxxx xxxxx.xxxxxx xxxxx.xxxxxx x xxxxxxxxxxxxxx". Raises
    // praxo::Error unless Codigo holds 44 digits.
    QString LinhaDigitavel() const;
    // "0" narrow and "1" wide elements, bar and space alternately from a bar, between the
    // start "0000" and the stop "100"; "Erro" when Codigo holds anything but digits.
    QString SequenciaBarras() const;
    // The symbol, 50 pixels high, 1 pixel per narrow and 3 per wide element; an image
    // showing "Erro" for a code that is not all digits.
    QImage Imagem() const;
};

} // namespace praxo::boleto

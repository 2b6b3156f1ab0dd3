// One face of the boleto's font embedded in a PDF: the face Qt picks for "Arial" (regular
// or bold), measured from its own tables, glyphs looked up one character at a time (the
// boleto's Latin texts need no shaping) and only the glyphs a document used embedded.
#pragma once

#include "PdfObjectWriter.h"

#include <QByteArray>
#include <QHash>
#include <QRawFont>
#include <QString>

#include <array>
#include <vector>

namespace praxo::boleto::pdf {

class PdfFont {
public:
    // Raises praxo::Error when the system has no usable font.
    explicit PdfFont(bool bold);

    // Ascent, descent and leading, per point of font size.
    double Ascent() const { return ascent_; }
    double Descent() const { return descent_; }
    double Leading() const { return leading_; }

    // The glyph of a character, remembered as used; and its advance per point of size.
    quint16 Glyph(char16_t c);
    double Advance(quint16 glyph) const { return widths_[glyph] / 1000.0; }
    // The pair kerning between two glyphs, in thousandths of the size (negative: closer).
    int Kerning(quint16 left, quint16 right) const {
        return kerning_.isEmpty() ? 0 : kerning_.value(quint32(left) << 16 | right, 0);
    }
    // The advance of a whole text per point of size, kerning included.
    double Width(QStringView text);

    // Counts the glyphs another drawer's copy of this face used as used here too, so
    // that one font object serves pages drawn on several threads.
    void UseGlyphsOf(const PdfFont& other);

    // The font's objects: the Type0 font under `number` and its descendants. Call once,
    // after the last page.
    void Write(PdfObjectWriter& out, int number, const QByteArray& subsetTag);

private:
    QByteArray subsetFile() const;

    QRawFont raw_;
    double ascent_ = 0, descent_ = 0, leading_ = 0;
    void readKerning();

    QHash<quint32, int> kerning_;  // left << 16 | right -> thousandths of the size
    std::vector<int> widths_;  // by glyph, in thousandths of the size
    std::array<quint16, 256> latin_{};  // glyph + 1 of the first 256 characters; 0 unknown
    QHash<char16_t, quint16> others_;
    std::vector<char16_t> used_;  // by glyph: the character it shows, 0 unused
};

} // namespace praxo::boleto::pdf

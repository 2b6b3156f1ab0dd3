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
#include <memory>
#include <vector>

namespace praxo::boleto::pdf {

class PdfFont {
public:
    // Raises praxo::Error when the system has no usable font.
    explicit PdfFont(bool bold);
    // The same face for a drawer on another thread: its measurements shared, read only,
    // with no glyph used yet. Building a face takes the font database's process-wide lock
    // and reads the font's tables, so a batch builds it once and not once per thread.
    static PdfFont SameFace(const PdfFont& face);

    // Ascent, descent and leading, per point of font size.
    double Ascent() const { return face_->ascent; }
    double Descent() const { return face_->descent; }
    double Leading() const { return face_->leading; }

    // The glyph of a character, remembered as used; and its advance per point of size.
    quint16 Glyph(char16_t c);
    double Advance(quint16 glyph) const { return face_->widths[glyph] / 1000.0; }
    // The pair kerning between two glyphs, in thousandths of the size (negative: closer).
    int Kerning(quint16 left, quint16 right) const {
        return face_->kerning.isEmpty() ? 0 : face_->kerning.value(quint32(left) << 16 | right, 0);
    }
    // The advance of a whole text per point of size, kerning included.
    double Width(QStringView text);

    // Counts the glyphs another drawer's copy of this face used as used here too, so
    // that one font object serves pages drawn on several threads.
    void UseGlyphsOf(const PdfFont& other);

    // The glyphs first used since the last call, in the order met: a drawer on another
    // thread hands them over with each run of pages it drew.
    std::vector<quint16> TakeNewGlyphs();
    // Glyphs another drawer has used, for the file made ahead of Write; answers whether
    // any was not known yet.
    bool Foresee(const std::vector<quint16>& glyphs);
    // Builds the embedded font file for the glyphs foreseen so far, while other threads
    // still draw; Write keeps it when the glyphs used by then are the same ones.
    void PrepareFile();

    // The font's objects: the Type0 font under `number` and its descendants. Call once,
    // after the last page.
    void Write(PdfObjectWriter& out, int number, const QByteArray& subsetTag);

private:
    // What the face's tables say, the same for every drawer of the batch.
    struct Face {
        double ascent = 0, descent = 0, leading = 0;
        QHash<quint32, int> kerning;  // left << 16 | right -> thousandths of the size
        std::vector<int> widths;  // by glyph, in thousandths of the size
        std::array<quint16, 256> latin{};  // the glyphs of the first 256 characters
    };

    PdfFont() = default;
    // The font as Qt gives it, on the calling thread (a raw font serves the thread that
    // made it only).
    static QRawFont rawFont(bool bold);
    static void readKerning(const QRawFont& raw, Face& face);
    quint16 lookUp(char16_t c);
    // The font file holding the glyphs marked (by glyph).
    QByteArray subsetFile(const std::vector<bool>& glyphs) const;
    void prepareFile(const std::vector<bool>& glyphs);

    bool bold_ = false;
    QRawFont raw_;  // made on first need on a drawer that shares its face
    std::shared_ptr<const Face> face_;
    QHash<char16_t, quint16> others_;  // beyond the first 256 characters, as met
    std::vector<char16_t> used_;  // by glyph: the character it shows, 0 unused
    std::vector<quint16> new_;  // used since TakeNewGlyphs
    std::vector<bool> foreseen_;  // by glyph
    // The compressed font file made ahead, with the glyphs it holds.
    struct Prepared {
        std::vector<bool> glyphs;
        QByteArray packed;
        qsizetype length = 0;  // uncompressed
    };
    std::unique_ptr<Prepared> prepared_;
};

} // namespace praxo::boleto::pdf

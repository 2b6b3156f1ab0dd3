/*
 * Turns a TrueType face into what a PDF needs: widths and kerning for layout, and an embedded
 * subset with its font objects. The constructor reads the metrics into a Face, which SameFace
 * shares with further fonts. Glyph and Width mark glyphs in used_ with the character that first
 * asked for them. Write builds the width list, the subset and the Unicode map from those marks, so
 * it must follow the last text. Foresee and PrepareFile allow the subset to be packed earlier.
 */
#include "PdfFont.h"

#include "PdfPageDrawer.h"

#include "platform/Errors.h"

#include <QFont>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace praxo::boleto::pdf {

namespace {

// Reads past the end give 0, so a missing or cut table acts as zeros. The table readers rely on
// this: with no kern table, readKerning sees zero subtables.
quint16 u16(const QByteArray& t, qsizetype at) {
    return at + 2 <= t.size() ? qFromBigEndian<quint16>(t.constData() + at) : 0;
}
quint32 u32(const QByteArray& t, qsizetype at) {
    return at + 4 <= t.size() ? qFromBigEndian<quint32>(t.constData() + at) : 0;
}
// The writers do not check bounds; the caller must have sized the array first.
void put16(QByteArray& t, qsizetype at, quint16 v) { qToBigEndian<quint16>(v, t.data() + at); }
void put32(QByteArray& t, qsizetype at, quint32 v) { qToBigEndian<quint32>(v, t.data() + at); }

quint32 checksum(const QByteArray& table) {
    quint32 sum = 0;
    // The sum runs over big-endian 32-bit words and wraps. A table of 5 bytes is padded to 8,
    // since u32 would read an incomplete last word as 0 and drop its bytes.
    QByteArray padded = table;
    padded.append((4 - padded.size() % 4) % 4, '\0');
    for (qsizetype i = 0; i < padded.size(); i += 4) sum += u32(padded, i);
    return sum;
}

// The glyphs a composite glyph is built from.
void components(const QByteArray& glyph, std::vector<quint16>& out) {
    // A negative contour count marks a composite; simple and empty glyphs add nothing. The
    // component records start after the 10-byte glyph header.
    if (glyph.size() < 10 || qint16(u16(glyph, 0)) >= 0) return;
    qsizetype at = 10;
    for (;;) {
        const quint16 flags = u16(glyph, at);
        out.push_back(u16(glyph, at + 2));
        // Each record is flags, glyph number, two offsets (words or bytes) and an optional
        // transform, and its length must be exact to find the next one. Flags 0x0029 mean word
        // offsets, a single scale and more to come: 4 + 4 + 2 = 10 bytes.
        at += 4 + ((flags & 0x0001) ? 4 : 2);
        if (flags & 0x0008) at += 2;
        else if (flags & 0x0040) at += 4;
        else if (flags & 0x0080) at += 8;
        if (!(flags & 0x0020) || at >= glyph.size()) break;
    }
}

} // namespace

QRawFont PdfFont::rawFont(bool bold) {
    // The same face the painter gets for the boleto's texts.
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setBold(bold);
    font.setPixelSize(100);
    QRawFont raw = QRawFont::fromFont(font);
    // Outlines must be in a glyf table because subsetFile copies them from there; a font with CFF
    // outlines is refused here.
    if (!raw.isValid() || raw.fontTable("glyf").isEmpty())
        throw Error(QStringLiteral("Não há fonte TrueType disponível para desenhar o boleto em PDF"));
    // At this size one pixel is one font unit, so the metrics divided by the em give fractions of
    // the em.
    raw.setPixelSize(raw.unitsPerEm());
    return raw;
}

PdfFont::PdfFont(bool bold) : bold_(bold), raw_(rawFont(bold)) {
    auto face = std::make_shared<Face>();
    // Layout heights are kept as fractions of the em, while widths and kerning are whole
    // thousandths, the unit of PDF glyph widths.
    const double em = raw_.unitsPerEm();
    face->ascent = raw_.ascent() / em;
    face->descent = raw_.descent() / em;
    face->leading = raw_.leading() / em;

    const QByteArray hhea = raw_.fontTable("hhea");
    const QByteArray hmtx = raw_.fontTable("hmtx");
    const int glyphs = u16(raw_.fontTable("maxp"), 4);
    // Only the first `metrics` glyphs have their own advance in hmtx; later ones repeat the last,
    // as in monospaced fonts.
    const int metrics = std::max<int>(1, u16(hhea, 34));
    face->widths.resize(std::size_t(std::max(glyphs, 1)));
    int last = 0;
    for (int g = 0; g < int(face->widths.size()); ++g) {
        if (g < metrics) last = u16(hmtx, qsizetype(g) * 4);
        // An advance of 1139 in an em of 2048 becomes 556.
        face->widths[std::size_t(g)] = int(std::lround(last * 1000.0 / em));
    }
    readKerning(raw_, *face);
    // Must be set before the loop below, because lookUp checks glyph numbers against
    // face_->widths.
    face_ = face;
    // The boleto's texts are nearly all in the first 256 characters: looked up once here,
    // they need no font engine when drawn.
    for (char16_t c = 0; c < 256; ++c)
        face->latin[c] = lookUp(c);
    // lookUp cached these characters too, but Glyph now answers them from the latin table.
    others_.clear();
    used_.assign(face->widths.size(), 0);
}

PdfFont PdfFont::SameFace(const PdfFont& face) {
    // The raw font stays unset; lookUp, prepareFile and Write open it when they first need it. The
    // marks start empty, so each font records only its own texts.
    PdfFont font;
    font.bold_ = face.bold_;
    font.face_ = face.face_;
    font.used_.assign(face.used_.size(), 0);
    return font;
}

// The horizontal pairs of the font's classic kerning table, as the painter applies them.
void PdfFont::readKerning(const QRawFont& raw, Face& face) {
    const QByteArray kern = raw.fontTable("kern");
    const double em = raw.unitsPerEm();
    if (u16(kern, 0) != 0) return;
    qsizetype at = 4;
    for (int table = 0, tables = u16(kern, 2); table < tables && at + 6 <= kern.size(); ++table) {
        const quint16 length = u16(kern, at + 2), coverage = u16(kern, at + 4);
        // Format 0, horizontal, neither minimum values nor cross-stream.
        if ((coverage >> 8) == 0 && (coverage & 0x7) == 0x1) {
            const int pairs = u16(kern, at + 6);
            for (int i = 0; i < pairs; ++i) {
                // The pairs follow the 6-byte subtable header and 8 bytes of count and search
                // fields. Each takes 6 bytes: left glyph, right glyph and a signed adjustment.
                const qsizetype pair = at + 14 + qsizetype(i) * 6;
                if (pair + 6 > kern.size()) break;
                const int value = int(std::lround(qint16(u16(kern, pair + 4)) * 1000.0 / em));
                // The key is both glyph numbers read as one word, the left in the high half: 36
                // and 57 give 36 * 65536 + 57 = 2359353. Pairs that round to zero are left out.
                if (value) face.kerning.insert(u32(kern, pair), value);
            }
        }
        // Stepping at least one header keeps the loop moving when a length is 0.
        at += std::max<quint16>(length, 6);
    }
}

quint16 PdfFont::Glyph(char16_t c) {
    if (c < 0x20) c = u' ';  // a single-line text shows line breaks and tabs as blanks
    const quint16 glyph = c < 256 ? face_->latin[c] : lookUp(c);
    // Zero in used_ means unused, which works because c is at least 0x20 here. If several
    // characters share a glyph, the first is kept and is the one text extraction gives back. Glyph
    // 0 is not marked; the subset includes it regardless.
    if (glyph && !used_[glyph]) {
        used_[glyph] = c;
        new_.push_back(glyph);
    }
    return glyph;
}

quint16 PdfFont::lookUp(char16_t c) {
    const auto it = others_.constFind(c);
    if (it != others_.constEnd()) return *it;
    if (!raw_.isValid()) raw_ = rawFont(bold_);
    const QChar qc(c);
    quint32 glyph = 0;
    int count = 1;
    // A character the face lacks, or a number beyond the width table, becomes glyph 0, so the
    // result can index widths and used_ without another check. The miss is cached as well.
    if (!raw_.glyphIndexesForChars(&qc, 1, &glyph, &count) || count != 1 || glyph >= face_->widths.size()) glyph = 0;
    others_.insert(c, quint16(glyph));
    return quint16(glyph);
}

void PdfFont::UseGlyphsOf(const PdfFont& other) {
    const std::size_t n = std::min(used_.size(), other.used_.size());
    // Characters already recorded here win, and merged glyphs are not reported by TakeNewGlyphs.
    for (std::size_t g = 0; g < n; ++g)
        if (!used_[g] && other.used_[g]) used_[g] = other.used_[g];
}

std::vector<quint16> PdfFont::TakeNewGlyphs() {
    std::vector<quint16> glyphs;
    // The swap empties new_, so each glyph is reported once, in order of first use.
    glyphs.swap(new_);
    return glyphs;
}

// Adds to the forecast without touching used_; the answer tells whether the forecast grew, and so
// whether an already prepared file no longer matches it.
bool PdfFont::Foresee(const std::vector<quint16>& glyphs) {
    if (foreseen_.empty()) foreseen_.assign(used_.size(), false);
    bool added = false;
    for (const quint16 g : glyphs)
        if (g < foreseen_.size() && !foreseen_[g]) {
            foreseen_[g] = true;
            added = true;
        }
    return added;
}

void PdfFont::PrepareFile() {
    if (foreseen_.empty()) foreseen_.assign(used_.size(), false);
    prepareFile(foreseen_);
}

void PdfFont::prepareFile(const std::vector<bool>& glyphs) {
    if (!raw_.isValid()) raw_ = rawFont(bold_);
    auto prepared = std::make_unique<Prepared>();
    // The glyph set is kept with the packed file so that Write can tell whether the file still
    // fits.
    prepared->glyphs = glyphs;
    const QByteArray sfnt = subsetFile(glyphs);
    prepared->length = sfnt.size();
    prepared->packed = Pack(sfnt, 6);
    prepared_ = std::move(prepared);
}

// Measuring goes through Glyph, so measured text is marked as used even if it is not drawn.
// Advances 667 and 556 with kerning -74 give 1.149 em.
double PdfFont::Width(QStringView text) {
    int sum = 0;
    quint16 previous = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const quint16 glyph = Glyph(text[i].unicode());
        sum += face_->widths[glyph];
        if (i > 0) sum += Kerning(previous, glyph);
        previous = glyph;
    }
    return sum / 1000.0;
}

QByteArray PdfFont::subsetFile(const std::vector<bool>& used) const {
    const QByteArray head = raw_.fontTable("head");
    const QByteArray loca = raw_.fontTable("loca");
    const QByteArray glyf = raw_.fontTable("glyf");
    const bool longOffsets = qint16(u16(head, 50)) == 1;
    const auto offset = [&](int g) -> qsizetype {
        // Short offsets are stored halved, hence the factor of 2.
        return longOffsets ? qsizetype(u32(loca, qsizetype(g) * 4)) : qsizetype(u16(loca, qsizetype(g) * 2)) * 2;
    };
    const int glyphs = int(face_->widths.size());
    const auto glyphData = [&](int g) {
        const qsizetype from = offset(g), to = offset(g + 1);
        // Equal offsets mean a glyph without outline, such as the space; a range past the table
        // also gives empty data.
        return to > from && to <= glyf.size() ? glyf.mid(from, to - from) : QByteArray();
    };

    // The used glyphs, .notdef and every glyph a kept composite is built from.
    std::vector<bool> keep(std::size_t(glyphs), false);
    std::vector<quint16> pending{0};
    for (int g = 0; g < glyphs; ++g)
        if (std::size_t(g) < used.size() && used[std::size_t(g)]) pending.push_back(quint16(g));
    while (!pending.empty()) {
        const quint16 g = pending.back();
        pending.pop_back();
        // The keep test also ends the walk when composites share parts or refer to each other.
        if (g >= glyphs || keep[g]) continue;
        keep[g] = true;
        components(glyphData(g), pending);
    }

    // Unused glyphs stay in place with no outline, so glyph numbers keep their meaning.
    QByteArray newGlyf;
    QByteArray newLoca(qsizetype(glyphs + 1) * 4, '\0');
    for (int g = 0; g < glyphs; ++g) {
        // An unused glyph gets the same offset as its successor, which makes its length zero. If
        // glyph 0 has 50 bytes and glyph 1 is unused, the offsets run 0, 52, 52.
        put32(newLoca, qsizetype(g) * 4, quint32(newGlyf.size()));
        if (!keep[std::size_t(g)]) continue;
        newGlyf += glyphData(g);
        newGlyf.append((4 - newGlyf.size() % 4) % 4, '\0');
    }
    put32(newLoca, qsizetype(glyphs) * 4, quint32(newGlyf.size()));
    QByteArray newHead = head;
    if (newHead.size() >= 54) {
        put16(newHead, 50, 1);  // long loca offsets
        put32(newHead, 8, 0);  // the whole-file adjustment is not kept
    }

    // The map sorts by tag, the order the font's table directory requires.
    std::map<QByteArray, QByteArray> tables;
    tables["head"] = newHead;
    tables["loca"] = newLoca;
    tables["glyf"] = newGlyf;
    for (const char* tag : {"hhea", "hmtx", "maxp", "cvt ", "fpgm", "prep"}) {
        const QByteArray t = raw_.fontTable(tag);
        if (!t.isEmpty()) tables[tag] = t;
    }

    const quint16 count = quint16(tables.size());
    // The header's search fields come from the largest power of two within the count: 9 tables
    // give 8 and 3, so the fields are 128, 3 and 16.
    quint16 power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray file(12 + 16 * count, '\0');
    put32(file, 0, 0x00010000);
    put16(file, 4, count);
    put16(file, 6, quint16(power * 16));
    put16(file, 8, log2);
    put16(file, 10, quint16(count * 16 - power * 16));
    qsizetype entry = 12;
    for (const auto& [tag, data] : tables) {
        file.replace(entry, 4, tag);
        put32(file, entry + 4, checksum(data));
        // The file's current size is where this table will start, so it must be recorded before
        // the data is appended. Padding keeps each start on a multiple of 4 and is not counted in
        // the length.
        put32(file, entry + 8, quint32(file.size()));
        put32(file, entry + 12, quint32(data.size()));
        file += data;
        file.append((4 - file.size() % 4) % 4, '\0');
        entry += 16;
    }
    return file;
}

void PdfFont::Write(PdfObjectWriter& out, int number, const QByteArray& subsetTag) {
    if (!raw_.isValid()) raw_ = rawFont(bold_);
    const Face& face = *face_;
    // The numbers are reserved up front because the objects refer to each other before they are
    // written.
    const int cid = out.Reserve(), descriptor = out.Reserve(), file = out.Reserve(), toUnicode = out.Reserve();
    QByteArray family = raw_.familyName().toLatin1();
    // A blank would end the PDF name early.
    family.replace(' ', "");
    if (raw_.weight() >= QFont::DemiBold) family += ",Bold";
    const QByteArray name = "/" + subsetTag + "+" + family;

    out.Object(number, "<</Type/Font/Subtype/Type0/BaseFont" + name + "/Encoding/Identity-H/DescendantFonts[" +
                           QByteArray::number(cid) + " 0 R]/ToUnicode " + QByteArray::number(toUnicode) + " 0 R>>");

    QByteArray widths("[");
    // Codes in the page content are glyph numbers (Identity-H), so widths are listed by glyph
    // number too. Glyphs not listed fall back to DW, the width of glyph 0.
    for (std::size_t g = 0; g < used_.size(); ++g)
        if (used_[g]) widths += QByteArray::number(qulonglong(g)) + "[" + QByteArray::number(face.widths[g]) + "]";
    widths += "]";
    out.Object(cid, "<</Type/Font/Subtype/CIDFontType2/BaseFont" + name +
                        "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor " +
                        QByteArray::number(descriptor) + " 0 R/CIDToGIDMap/Identity/DW " +
                        QByteArray::number(face.widths.empty() ? 0 : face.widths[0]) + "/W" + widths + ">>");

    const QByteArray head = raw_.fontTable("head");
    const double em = raw_.unitsPerEm();
    const auto scaled = [&](qsizetype at) { return QByteArray::number(qRound(qint16(u16(head, at)) * 1000.0 / em)); };
    // PDF counts the descent as negative below the baseline, while the face keeps it positive.
    const QByteArray ascent = QByteArray::number(qRound(face.ascent * 1000)), descent = QByteArray::number(-qRound(face.descent * 1000));
    out.Object(descriptor, "<</Type/FontDescriptor/FontName" + name + "/Flags 32/FontBBox[" + scaled(36) + " " +
                               scaled(38) + " " + scaled(40) + " " + scaled(42) + "]/ItalicAngle 0/Ascent " + ascent +
                               "/Descent " + descent + "/CapHeight " + ascent + "/StemV " +
                               (raw_.weight() >= QFont::DemiBold ? "120" : "80") + "/FontFile2 " +
                               QByteArray::number(file) + " 0 R>>");
    std::vector<bool> used(used_.size());
    for (std::size_t g = 0; g < used_.size(); ++g) used[g] = used_[g] != 0;
    // The prepared file is used only if its glyphs are exactly those used; one more or one fewer
    // has it built again here.
    if (!prepared_ || prepared_->glyphs != used) prepareFile(used);
    out.PackedStream(file, "/Length1 " + QByteArray::number(prepared_->length), prepared_->packed);

    // Text extraction maps each glyph back to the character it was drawn for.
    QByteArray cmap =
        "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)"
        "/Supplement 0>>def\n/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n<0000><FFFF>\n"
        "endcodespacerange\n";
    std::vector<std::size_t> glyphs;
    for (std::size_t g = 0; g < used_.size(); ++g)
        if (used_[g]) glyphs.push_back(g);
    // A bfchar section may hold at most 100 entries, so 250 glyphs make sections of 100, 100 and
    // 50.
    for (std::size_t from = 0; from < glyphs.size(); from += 100) {
        const std::size_t to = std::min(glyphs.size(), from + 100);
        cmap += QByteArray::number(qulonglong(to - from)) + " beginbfchar\n";
        for (std::size_t i = from; i < to; ++i) {
            char line[20];
            std::snprintf(line, sizeof line, "<%04X><%04X>\n", unsigned(glyphs[i]), unsigned(used_[glyphs[i]]));
            cmap += line;
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend";
    out.Stream(toUnicode, {}, cmap, 6);
}

} // namespace praxo::boleto::pdf

#include "PdfCanvas.h"

#include <Qt>

#include <algorithm>
#include <cmath>
#include <vector>

namespace praxo::boleto::pdf {

namespace {

constexpr double PointsPerPixel = 72.0 / 96.0;  // report pixels are 96 to the inch
constexpr double PixelsPerPoint = 96.0 / 72.0;

double px(double reportPixels) { return reportPixels * PointsPerPixel; }
double py(double reportPixels) { return PageHeightPoints - reportPixels * PointsPerPixel; }

void number(QByteArray& out, double v) {
    AppendNumber(out, v);
    out += ' ';
}

bool isSpace(QChar c) { return c == u' ' || c == u'\t'; }

constexpr char Hex[] = "0123456789ABCDEF";

// The painter sizes fonts in whole pixels of the 600 dpi the boleto is drawn at; texts
// keep the widths and line heights they have on paper by using the same sizes.
double effectiveSize(double points) {
    constexpr double PixelsPerPoint600 = 600.0 / 72.0;
    return std::max(1.0, std::round(points * PixelsPerPoint600)) / PixelsPerPoint600;
}

} // namespace

void PdfCanvas::Line(QPointF p1, QPointF p2, double penWidth, bool dashed) {
    QByteArray& c = content_;
    number(c, px(penWidth));
    c += "w ";
    if (dashed) {
        c += '[';
        number(c, px(2 * penWidth));
        AppendNumber(c, px(3 * penWidth));
        c += "]0 d ";
    }
    number(c, px(p1.x()));
    number(c, py(p1.y()));
    c += "m ";
    number(c, px(p2.x()));
    number(c, py(p2.y()));
    c += dashed ? "l S []0 d\n" : "l S\n";
}

void PdfCanvas::FillRect(const QRectF& r) {
    QByteArray& c = content_;
    number(c, px(r.left()));
    number(c, py(r.bottom()));
    number(c, px(r.width()));
    number(c, px(r.height()));
    c += "re f\n";
}

double PdfCanvas::TextWidth(QStringView text, double points, bool bold) {
    points = effectiveSize(points);
    return (bold ? bold_ : regular_).Width(text) * points * PixelsPerPoint;
}

double PdfCanvas::LineHeight(double points, bool bold) const {
    const PdfFont& f = bold ? bold_ : regular_;
    points = effectiveSize(points);
    return (f.Ascent() + f.Descent()) * points * PixelsPerPoint;
}

void PdfCanvas::appendRun(QStringView text, double x, double baseline, double points, bool bold) {
    PdfFont& font = bold ? bold_ : regular_;
    QByteArray& c = content_;
    c += bold ? "BT /F2 " : "BT /F1 ";
    number(c, points);
    c += "Tf ";
    number(c, px(x));
    number(c, py(baseline));
    c += "Td [<";
    quint16 previous = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const quint16 g = font.Glyph(text[i].unicode());
        // A kerned pair moves the next glyph by the pair's amount (TJ counts the other way).
        const int kerning = i > 0 ? font.Kerning(previous, g) : 0;
        if (kerning) {
            c += '>';
            c += QByteArray::number(-kerning);
            c += '<';
        }
        const char hex[4] = {Hex[g >> 12], Hex[(g >> 8) & 15], Hex[(g >> 4) & 15], Hex[g & 15]};
        c.append(hex, 4);
        previous = g;
    }
    c += ">] TJ ET\n";
}

double PdfCanvas::Text(const QRectF& rect, int flags, double points, bool bold, QStringView text) {
    PdfFont& font = bold ? bold_ : regular_;
    points = effectiveSize(points);
    const double scale = points * PixelsPerPoint;  // report pixels per unit of the font's em
    const bool wrap = flags & Qt::TextWordWrap;

    // Lines: a single one (trailing blanks included, as Qt does without wrapping), or the
    // words greedily packed to the box's width, trailing blanks left out.
    std::vector<Run> lines;
    if (!wrap) {
        lines.push_back({0, text.size(), font.Width(text) * scale});
    } else {
        qsizetype start = 0;
        while (start < text.size()) {
            qsizetype end = start;  // end of the line's last word
            double width = 0;
            qsizetype i = start;
            bool first = true;
            while (i < text.size()) {
                if (text[i] == u'\n') break;
                // The next word with the blanks before it; a break may follow a hyphen.
                qsizetype j = i;
                while (j < text.size() && isSpace(text[j])) ++j;
                while (j < text.size() && !isSpace(text[j]) && text[j] != u'\n') {
                    const bool hyphen = text[j] == u'-';
                    ++j;
                    if (hyphen) break;
                }
                const double w = font.Width(text.sliced(start, j - start)) * scale;
                // Trailing blanks do not count against the width.
                qsizetype k = j;
                while (k > start && isSpace(text[k - 1])) --k;
                const double inked = k == j ? w : font.Width(text.sliced(start, k - start)) * scale;
                if (!first && inked > rect.width()) break;
                end = k;
                width = inked;
                i = j;
                first = false;
            }
            lines.push_back({start, end, width});
            // The next line starts after the blanks (and one newline) that ended this one.
            while (i < text.size() && isSpace(text[i])) ++i;
            if (i < text.size() && text[i] == u'\n') ++i;
            if (i == start) ++i;
            start = i;
        }
        if (lines.empty()) lines.push_back({0, 0, 0});
    }

    const double ascent = font.Ascent() * scale;
    const double lineHeight = (font.Ascent() + font.Descent()) * scale;
    const double leading = font.Leading() * scale;
    const double height = double(lines.size()) * lineHeight + double(lines.size() - 1) * leading;
    double y = rect.top();
    if (flags & Qt::AlignBottom) y = rect.bottom() - height;
    else if (flags & Qt::AlignVCenter) y = rect.top() + (rect.height() - height) / 2;

    const bool clip = !(flags & Qt::TextDontClip);
    if (clip) {
        content_ += "q ";
        number(content_, px(rect.left()));
        number(content_, py(rect.bottom()));
        number(content_, px(rect.width()));
        number(content_, px(rect.height()));
        content_ += "re W n\n";
    }
    for (const Run& line : lines) {
        double x = rect.left();
        if (flags & Qt::AlignRight) x = rect.right() - line.width;
        else if (flags & Qt::AlignHCenter) x = rect.left() + (rect.width() - line.width) / 2;
        QStringView shown = text.sliced(line.from, line.to - line.from);
        if (!shown.isEmpty()) appendRun(shown, x, y + ascent, points, bold);
        y += lineHeight + leading;
    }
    if (clip) content_ += "Q\n";
    return height;
}

} // namespace praxo::boleto::pdf

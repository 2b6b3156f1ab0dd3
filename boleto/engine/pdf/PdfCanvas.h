// The drawing operations of a boleto page as PDF content: rules, filled bars and texts laid
// out as QPainter lays out the report's texts (alignment in the box, word wrap, clipping),
// from the font's own advances. Coordinates are report pixels from the paper's top left.
#pragma once

#include "PdfFont.h"

#include <QByteArray>
#include <QRectF>
#include <QStringView>

namespace praxo::boleto::pdf {

// A4 in PDF points, as the page size is given in whole points.
inline constexpr double PageWidthPoints = 595;
inline constexpr double PageHeightPoints = 842;

class PdfCanvas {
public:
    // Font resources: "/F1" regular and "/F2" bold.
    PdfCanvas(PdfFont& regular, PdfFont& bold) : regular_(regular), bold_(bold) {}

    QByteArray& Content() { return content_; }

    // A rule from p1 to p2; `dashed` draws 2 on, 3 off, in pen widths.
    void Line(QPointF p1, QPointF p2, double penWidth, bool dashed);
    void FillRect(const QRectF& rect);
    // A text in its box as QPainter::drawText(rect, flags, text) places it; `flags` are
    // Qt alignment and text flags (Qt::TextWordWrap, Qt::TextDontClip, Qt::TextSingleLine).
    // Answers the height of the laid-out lines, in report pixels.
    double Text(const QRectF& rect, int flags, double points, bool bold, QStringView text);
    // The width of a single-line text, in report pixels.
    double TextWidth(QStringView text, double points, bool bold);
    // The height of one line of the font, in report pixels.
    double LineHeight(double points, bool bold) const;

private:
    struct Run {
        qsizetype from, to;  // characters of the text
        double width;  // report pixels
    };
    void appendRun(QStringView text, double x, double baseline, double points, bool bold);

    PdfFont& regular_;
    PdfFont& bold_;
    QByteArray content_;
};

} // namespace praxo::boleto::pdf

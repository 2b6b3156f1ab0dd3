/*
 * Draws the elements of a band on the canvas, and hashes the nameless ones so that a fixed part
 * met before can be recognised. DesenharBandaPdf selects the elements of the requested part, moves
 * their rectangles from the band to the page and hands each one to the drawing for its kind. The
 * hash and the drawing tell fixed from filled by the same test, an empty name, and the two must
 * stay in step.
 */
#include "PdfReportPage.h"

#include "boleto/engine/layouts/ReportRenderer.h"

#include <QHashFunctions>
#include <Qt>

#include <algorithm>

namespace praxo::boleto::pdf {

namespace {

// Single-line texts shrink to their box rather than run over the next one, as on screen.
void drawText(PdfCanvas& canvas, const ReportElement& e, const QRectF& rect) {
    if (e.wordWrap) {
        canvas.Text(rect, e.alignment | Qt::TextWordWrap, e.fontSize, e.bold, e.text);
        return;
    }
    double size = e.fontSize;
    const double width = canvas.TextWidth(e.text, size, e.bold);
    // The size never falls below half. In a box 100 wide, a text of 150 is drawn at two thirds,
    // while one of 400 stops at half and runs past the edge, which TextDontClip allows.
    if (width > rect.width() && width > 0) size *= std::max(0.5, rect.width() / width);
    canvas.Text(rect, e.alignment | Qt::TextSingleLine | Qt::TextDontClip, size, e.bold, e.text);
}

void drawMemo(PdfCanvas& canvas, const ReportElement& e, const QRectF& rect) {
    const double lineHeight = canvas.LineHeight(e.fontSize, e.bold);
    const int horizontal = e.alignment & Qt::AlignHorizontal_Mask;
    double y = rect.top();
    for (const QString& line : e.lines) {
        // The half pixel keeps rounding from refusing a last line that just fits. Only one line
        // height is tested, though a line that wraps may need more.
        if (y + lineHeight > rect.bottom() + 0.5) {
            // The box clips what it cannot hold; a mark in its corner says that text is missing.
            canvas.Text(rect, Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine, e.fontSize, e.bold,
                        u"(instruções cortadas)");
            break;
        }
        // The line may wrap into all the space left below y, not just one row, so the height it
        // used decides where the next one starts.
        const QRectF room(rect.left(), y, rect.width(), rect.bottom() - y);
        const double used = canvas.Text(room, horizontal | Qt::AlignTop | Qt::TextWordWrap, e.fontSize, e.bold,
                                         line.isEmpty() ? QStringView(u" ") : QStringView(line));
        // An empty line, drawn as a single space, still moves down by a full line height.
        y += std::max(used, lineHeight);
    }
}

void drawBarcode(PdfCanvas& canvas, const ReportElement& e, const QRectF& rect) {
    const double narrow = LarguraBarraEstreita(e.barras, rect.width());
    // No positive bar width, nothing to draw.
    if (narrow <= 0) return;
    double x = rect.left();
    for (qsizetype i = 0; i < e.barras.size(); ++i) {
        // Bars and gaps alternate, beginning with a bar: even positions are painted, odd ones only
        // advance x. A '1' is three times as wide as the rest, so "101" with a narrow width of 2
        // paints 6, leaves 2 and paints 6.
        const double w = e.barras[i] == u'1' ? 3 * narrow : narrow;
        if (i % 2 == 0) canvas.FillRect(QRectF(x, rect.top(), w, rect.height()));
        x += w;
    }
}

// True when the label field the logo refers to exists, is visible and has text. The logo's own
// text is then left out, so that the name does not appear twice.
bool labelShowsName(const BoletoReport& report, const ReportElement& logo) {
    if (logo.nameLabel.isEmpty() || !report.TemCampo(logo.nameLabel)) return false;
    const ReportElement& label = report.Campo(logo.nameLabel);
    return label.visible && !label.text.isEmpty();
}

} // namespace

size_t ImpressaoDaParteFixa(const ReportBand& banda) {
    size_t seed = qHash(banda.elements.size());
    for (const ReportElement& e : banda.elements) {
        if (!e.name.isEmpty()) continue;
        // Each hash starts from the previous seed, so the order of the elements counts as well as
        // their values. PdfForms uses the result in its key to decide whether a drawing can be
        // reused.
        seed = qHashMulti(seed, int(e.kind), e.rect.x(), e.rect.y(), e.rect.width(), e.rect.height(), e.text,
                          e.fontSize, e.bold, e.alignment, e.visible, e.wordWrap, e.penWidth);
        for (const QString& line : e.lines) seed = qHashMulti(seed, line);
        seed = qHashMulti(seed, e.barras);
    }
    return seed;
}

void DesenharBandaPdf(PdfCanvas& canvas, const BoletoReport& relatorio, const ReportBand& banda, double top,
                      BandPart parte) {
    const QPointF origin(MargemEsquerda, MargemSuperior + top);
    for (const ReportElement& e : banda.elements) {
        // An equality of two conditions: nameless elements pass when Fixed is asked for, named
        // ones when Filled is. Hidden elements are drawn in neither part.
        if (!e.visible || e.name.isEmpty() != (parte == BandPart::Fixed)) continue;
        const QRectF rect = e.rect.translated(origin);
        switch (e.kind) {
        case ElementKind::Text:
            if (!e.text.isEmpty()) drawText(canvas, e, rect);
            break;
        case ElementKind::Memo: drawMemo(canvas, e, rect); break;
        case ElementKind::Line:
        case ElementKind::DottedLine:
            canvas.Line(rect.topLeft(), rect.bottomRight(), e.penWidth, e.kind == ElementKind::DottedLine);
            break;
        case ElementKind::Logo:
            if (!e.text.isEmpty() && !labelShowsName(relatorio, e)) drawText(canvas, e, rect);
            break;
        case ElementKind::Barcode: drawBarcode(canvas, e, rect); break;
        }
    }
}

} // namespace praxo::boleto::pdf

/*
 * Draws a report's pages by placing each visible element of a band, given in report pixels, on the
 * device. DesenharRelatorio walks the pages and DesenharPagina the bands of one, passing each
 * element by kind to a drawing helper. The helpers share one Page, which carries the font cache,
 * the scale and the band's moving origin. No scaling is set on the painter here, so a helper has
 * to map rectangles and pen widths itself.
 */
#include "ReportRenderer.h"

#include "platform/Errors.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>

#include <algorithm>

namespace praxo::boleto {

namespace {

// Report coordinates count 96 to the inch, so a 300 dpi device gets a scale of 300 / 96 = 3.125.
constexpr double ReportDpi = 96;

double deviceDpi(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    return device ? double(device->logicalDpiY()) : ReportDpi;
}

// Fonts for one page, by size and weight, at their true point size on the device: the
// page is drawn in device units (report pixels times `scale`), never through a scaled
// painter, so that glyph advances are those of the printed size.
class Fonts {
public:
    QFont get(double points, bool bold) {
        // The key holds hundredths of a point with the weight in the lowest bit: 8.5 bold gives
        // 850 * 2 + 1 = 1701. Sizes within the same hundredth share the font made first.
        const quint32 key = quint32(points * 100) << 1 | (bold ? 1u : 0u);
        auto it = cache_.constFind(key);
        if (it != cache_.constEnd()) return *it;
        QFont font(QStringLiteral("Arial"));
        font.setStyleHint(QFont::SansSerif);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setPointSizeF(points);
        font.setBold(bold);
        cache_.insert(key, font);
        return font;
    }

private:
    QHash<quint32, QFont> cache_;
};

struct Page {
    QPainter& painter;
    Fonts fonts;
    double scale;  // device units per report pixel
    QPointF origin;  // the band's corner, in report pixels

    QRectF map(const QRectF& r) const {
        // The origin is in report pixels too, so it is added before scaling: left 10 with origin
        // 20 at scale 2 lands on 60.
        return QRectF((r.left() + origin.x()) * scale, (r.top() + origin.y()) * scale, r.width() * scale,
                      r.height() * scale);
    }
    QPointF map(const QPointF& p) const { return (p + origin) * scale; }
};

// Single-line texts shrink to their box rather than run over the next one (the metrics of
// the font the system finds for "Arial" differ from machine to machine).
void drawText(Page& page, const ReportElement& e, const QString& text) {
    QPainter& painter = page.painter;
    const QRectF rect = page.map(e.rect);
    QFont font = page.fonts.get(e.fontSize, e.bold);
    painter.setFont(font);
    if (e.wordWrap) {
        painter.drawText(rect, e.alignment | Qt::TextWordWrap, text);
        return;
    }
    const double width = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
    if (width > rect.width() && width > 0) {
        // A text 100 wide in a box of 80 goes from 10 to 8 points. At half size the shrinking
        // stops, and TextDontClip lets what is left run past the box.
        const double shrink = std::max(0.5, rect.width() / width);
        painter.setFont(page.fonts.get(e.fontSize * shrink, e.bold));
    }
    painter.drawText(rect, e.alignment | Qt::TextSingleLine | Qt::TextDontClip, text);
}

void drawMemo(Page& page, const ReportElement& e) {
    QPainter& painter = page.painter;
    const QRectF rect = page.map(e.rect);
    const QFont font = page.fonts.get(e.fontSize, e.bold);
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    // Lines stack downwards from y, so only the horizontal part of the alignment can apply.
    const int horizontal = e.alignment & Qt::AlignHorizontal_Mask;
    double y = rect.top();
    for (const QString& line : e.lines) {
        // Half a report pixel of slack keeps rounding from dropping a last line that just fits.
        if (y + metrics.height() > rect.bottom() + 0.5 * page.scale) {
            // The box clips what it cannot hold; a mark in its corner says that text is missing.
            painter.drawText(rect, Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine,
                             QStringLiteral("(instruções cortadas)"));
            break;
        }
        const QRectF room(rect.left(), y, rect.width(), rect.bottom() - y);
        QRectF used;
        painter.drawText(room, horizontal | Qt::AlignTop | Qt::TextWordWrap, line.isEmpty() ? QStringLiteral(" ") : line,
                         &used);
        // A line whose wrapped rows use a height of 36 moves y by 36; an empty one, drawn as a
        // space, still takes a full row.
        y += std::max(used.height(), metrics.height());
    }
}

void drawBarcode(Page& page, const ReportElement& e) {
    const QRectF rect = page.map(e.rect);
    const double narrow = LarguraBarraEstreita(e.barras, rect.width());
    if (narrow <= 0) return;
    double x = rect.left();
    for (qsizetype i = 0; i < e.barras.size(); ++i) {
        const double w = e.barras[i] == u'1' ? 3 * narrow : narrow;
        // Even positions are bars and odd ones the spaces between them, which only advance x.
        if (i % 2 == 0) page.painter.fillRect(QRectF(x, rect.top(), w, rect.height()), Qt::black);
        x += w;
    }
}

void drawLine(Page& page, const ReportElement& e) {
    QPen pen(Qt::black, e.penWidth * page.scale, Qt::SolidLine, Qt::FlatCap);
    // Dash lengths count in pen widths: two drawn, three blank, at whatever scale.
    if (e.kind == ElementKind::DottedLine) pen.setDashPattern({2, 3});
    page.painter.setPen(pen);
    page.painter.drawLine(page.map(e.rect.topLeft()), page.map(e.rect.bottomRight()));
}

// Tells whether the label linked to a logo already prints something, in which case the logo's own
// text is left out. TemCampo is asked first, so Campo is only called for a field the report has.
bool labelShowsName(const BoletoReport& report, const ReportElement& logo) {
    if (logo.nameLabel.isEmpty() || !report.TemCampo(logo.nameLabel)) return false;
    const ReportElement& label = report.Campo(logo.nameLabel);
    return label.visible && !label.text.isEmpty();
}

} // namespace

// Counts 3 modules for a wide element and 1 for a narrow one: "1010" is 8 modules, so a width of
// 80 gives 10. The result is in the unit of `largura`, which drawBarcode passes in device units.
double LarguraBarraEstreita(const QString& barras, double largura) {
    int modules = 0;
    for (QChar c : barras) {
        if (c == u'1') modules += 3;
        else if (c == u'0') modules += 1;
        else return 0;  // "Erro" or nothing: no symbol
    }
    return modules > 0 ? largura / modules : 0;
}

void DesenharPagina(QPainter& painter, const BoletoReport& relatorio, const std::vector<int>& bandas) {
    // Without a GUI application Qt has no fonts and would abort the whole program.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw Error(QStringLiteral("O boleto só pode ser desenhado por um programa com interface gráfica "
                                   "(QGuiApplication)."));
    Page page{painter, Fonts(), deviceDpi(painter) / ReportDpi, QPointF(MargemEsquerda, MargemSuperior)};
    // Saved so that the caller gets back its own pen, font and hints after the page.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    for (int index : bandas) {
        const ReportBand& band = relatorio.Bands()[std::size_t(index)];
        for (const ReportElement& e : band.elements) {
            if (!e.visible) continue;
            switch (e.kind) {
            case ElementKind::Text:
                if (!e.text.isEmpty()) {
                    painter.setPen(Qt::black);
                    drawText(page, e, e.text);
                }
                break;
            case ElementKind::Memo:
                painter.setPen(Qt::black);
                drawMemo(page, e);
                break;
            case ElementKind::Line:
            case ElementKind::DottedLine:
                drawLine(page, e);
                break;
            case ElementKind::Logo:
                if (!e.text.isEmpty() && !labelShowsName(relatorio, e)) {
                    painter.setPen(Qt::black);
                    drawText(page, e, e.text);
                }
                break;
            case ElementKind::Barcode:
                drawBarcode(page, e);
                break;
            }
        }
        // Elements are placed relative to their band, so the origin moves down by its full height,
        // hidden elements or not, before the next one.
        page.origin.ry() += band.height;
    }
    painter.restore();
}

void DesenharRelatorio(QPainter& painter, QPagedPaintDevice& device, const BoletoReport& relatorio, bool novaPagina) {
    // Only the first page heeds the caller's flag: three pages starting with false open two new
    // device pages, starting with true three. A report without pages opens none.
    for (const std::vector<int>& pagina : relatorio.Paginas()) {
        if (novaPagina) device.newPage();
        novaPagina = true;
        DesenharPagina(painter, relatorio, pagina);
    }
}

} // namespace praxo::boleto

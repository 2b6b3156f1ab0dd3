// A boleto report as data: bands printed top to bottom, each holding named elements
// (captions, values, memos, lines, logo boxes, the barcode) at fixed positions. The fill
// methods write into the elements by name; the renderer draws them on any QPainter. The
// unit is the report's screen pixel, 96 to the inch, relative to the band's top left corner.
#pragma once

#include <QHash>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

namespace praxo::boleto {

enum class ElementKind : unsigned char {
    Text,        // one line (or wrapped lines when wordWrap) inside its rectangle
    Memo,        // the lines of `lines`, each wrapped to the width, clipped to the rectangle
    Line,        // from the rectangle's top left to its bottom right corner (a horizontal or vertical rule)
    DottedLine,  // the cut line across a band
    Logo,        // a bank's logo box: this system prints the bank's name there as text
    Barcode,     // the interleaved 2 of 5 symbol of `barras` stretched over the rectangle
};

struct ReportElement {
    ElementKind kind = ElementKind::Text;
    QString name;  // empty for fixed drawing (rules, design captions nobody changes)
    QRectF rect;
    QString text;
    QStringList lines;  // Memo
    double fontSize = 8;  // points
    bool bold = false;
    int alignment = 0x0001 | 0x0020;  // Qt::AlignLeft | Qt::AlignTop
    bool visible = true;
    bool wordWrap = false;
    double penWidth = 1;  // Line
    QString barras;  // Barcode: "0" narrow and "1" wide, bar and space alternately
    // Logo: the bank-name label of the same box; when that label shows a name, the logo
    // box stays blank so that the name is not printed twice.
    QString nameLabel;
};

struct ReportBand {
    QString name;
    double height = 0;
    bool enabled = true;
    std::vector<ReportElement> elements;
};

class BoletoReport {
public:
    virtual ~BoletoReport() = default;
    BoletoReport(const BoletoReport&) = delete;
    BoletoReport& operator=(const BoletoReport&) = delete;

    // The print job's and the preview's caption.
    QString Titulo;
    // The printer the report prints on; empty means the system's default printer.
    QString Impressora;
    // The preview opens as a normal 500 x 500 window zoomed to the page (false: the
    // platform's own preview defaults).
    bool PreviewAjustado = true;

    const std::vector<ReportBand>& Bands() const { return bands_; }
    ReportBand& Band(const QString& name);
    const ReportBand& Band(const QString& name) const;

    // The element of that name; raises praxo::Error for a name the layout lacks, which
    // is a fault of the fill method, not of the title.
    ReportElement& Campo(const QString& name);
    const ReportElement& Campo(const QString& name) const;
    bool TemCampo(const QString& name) const { return index_.contains(name); }
    // Shorthands of the fill methods.
    void SetText(const QString& name, const QString& text) { Campo(name).text = text; }
    QString Text(const QString& name) const { return Campo(name).text; }

    // Band indexes in print order, one list per page: a band that does not fit on the rest
    // of the page starts the next one.
    std::vector<std::vector<int>> Paginas() const;

protected:
    BoletoReport() = default;
    ReportBand& AddBand(const QString& name, double height);
    // Adds to the band added last.
    ReportElement& Add(ReportElement element);

private:
    std::vector<ReportBand> bands_;
    QHash<QString, std::pair<int, int>> index_;  // name -> band, element
};

// A4 portrait in report pixels and the report's margins (top 5 mm, sides 10 mm, bottom 0).
inline constexpr double PaginaLargura = 210.0 / 25.4 * 96;
inline constexpr double PaginaAltura = 297.0 / 25.4 * 96;
inline constexpr double MargemSuperior = 5.0 / 25.4 * 96;
inline constexpr double MargemEsquerda = 10.0 / 25.4 * 96;
inline constexpr double LarguraBanda = 718;

} // namespace praxo::boleto

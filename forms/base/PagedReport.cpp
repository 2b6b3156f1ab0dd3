/*
 * Paints a report's pages on a printer or PDF device in one 96 dpi layout, so the same page code
 * serves both. ExportaPdf sets up a PDF writer and hands it to Imprime, which paints the report's
 * pages in turn.
 */
#include "PagedReport.h"

#include "platform/AsideFile.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace praxo {

namespace {
constexpr double kDpi = 96;
// Rounded to whole pixels: 10 mm / 25.4 * 96 = 37.8, so 38.
int px(double mm) { return qRound(mm / 25.4 * kDpi); }
} // namespace

QPageSize PagedReport::Papel() const { return QPageSize(QPageSize::A4); }

QSize PagedReport::TamanhoPagina() const {
    const QSize a4 = Papel().sizePixels(int(kDpi));
    return Orientacao() == QPageLayout::Landscape ? a4.transposed() : a4;
}

int PagedReport::Margem() { return px(MargemMm); }

bool PagedReport::Imprime(QPagedPaintDevice& device) const {
    const int pages = Paginas();
    if (pages == 0)
        return false;
    // Set before the painter opens, so the first page already has this size and margins.
    device.setPageSize(Papel());
    device.setPageOrientation(Orientacao());
    device.setPageMargins(QMarginsF(MargemMm, MargemMm, MargemMm, MargemMm), QPageLayout::Millimeter);
    QPainter p(&device);
    // At 1200 dpi the scale is 12.5, so one report pixel covers 12.5 device units.
    const double scale = device.logicalDpiX() / kDpi;
    p.scale(scale, scale);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            device.newPage();
        p.save();
        PintaPagina(p, page);
        p.restore();
    }
    return true;
}

bool PagedReport::ExportaPdf(const QString& caminho) const {
    AsideFile arquivo(caminho);
    bool impresso = false;
    {
        QPdfWriter writer(&arquivo.Device());
        writer.setResolution(int(kDpi));
        writer.setTitle(Titulo());
        writer.setCreator(QStringLiteral("PRAXO - Sistemas Corporativos"));
        impresso = Imprime(writer);
    }
    // The writer is destroyed by now and no longer uses the device; a report without pages is not
    // moved into place.
    if (impresso)
        arquivo.MoveIntoPlace();
    return impresso;
}

} // namespace praxo

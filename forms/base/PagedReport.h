// A report laid out in pages: what the preview window shows, the printer prints and the
// PDF file receives. Units are report pixels (96 per inch) inside the page margins.
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace praxo {

class PagedReport {
public:
    virtual ~PagedReport() = default;

    virtual int Paginas() const = 0;
    virtual QPageLayout::Orientation Orientacao() const = 0;
    virtual QString Titulo() const = 0;
    // Paints page `pagina` (from 1) with the painter's origin at the printable area.
    virtual void PintaPagina(QPainter& p, int pagina) const = 0;

    static constexpr double MargemMm = 10;
    // The paper; A4 unless a report prints on a form of its own size.
    virtual QPageSize Papel() const;
    // The paper at 96 dpi in the report's orientation, and its margin.
    QSize TamanhoPagina() const;
    static int Margem();

    // Paints every page on the device; false when there is nothing to print.
    bool Imprime(QPagedPaintDevice& device) const;
    virtual bool ExportaPdf(const QString& caminho) const;
};

} // namespace praxo

// Draws boleto reports on any QPainter: an image, a PDF writer or a printer.
#pragma once

#include "ReportModel.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace praxo::boleto {

// Draws the bands of one page. The painter's origin is the paper's top left corner, in
// the device's own units (its resolution); report pixels are mapped onto them.
void DesenharPagina(QPainter& painter, const BoletoReport& relatorio, const std::vector<int>& bandas);

// Draws every page of the report on a paged device (PDF writer, printer) whose painter
// starts at the paper's corner; `novaPagina` tells whether the first page of this report
// must first open a new device page (false for the device's first page).
void DesenharRelatorio(QPainter& painter, QPagedPaintDevice& device, const BoletoReport& relatorio, bool novaPagina);

// The narrow bar width of the barcode, in report pixels, for a symbol stretched over the
// given width (wide bars are three narrow ones).
double LarguraBarraEstreita(const QString& barras, double largura);

} // namespace praxo::boleto

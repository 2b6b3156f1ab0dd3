// A boleto report's page drawn on a PDF canvas, element by element as the painter draws
// it; the fixed part of each band (rules and captions no fill method names) apart from the
// parts a title fills, so that a document draws the fixed part once and reuses it.
#pragma once

#include "PdfCanvas.h"

#include "boleto/engine/layouts/ReportModel.h"

namespace praxo::boleto::pdf {

enum class BandPart {
    Fixed,  // the elements without a name: nothing fills or hides them
    Filled,  // the named elements
};

// A fingerprint of the band's fixed part: two bands with the same one draw the same.
size_t ImpressaoDaParteFixa(const ReportBand& banda);

// Draws one part of the band whose top is `top` report pixels below the page's margin.
void DesenharBandaPdf(PdfCanvas& canvas, const BoletoReport& relatorio, const ReportBand& banda, double top,
                      BandPart parte);

} // namespace praxo::boleto::pdf

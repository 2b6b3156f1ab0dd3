// Boleto pages drawn into PDF content apart from the file they go into, so that several
// threads can draw the pages of one document: each thread has its own drawer (fonts and
// canvas), all share the document's table of fixed parts, and one writer puts the
// compressed pages in the file in order.
#pragma once

#include "PdfCanvas.h"
#include "PdfFont.h"

#include "boleto/engine/layouts/ReportModel.h"

#include <QByteArray>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace praxo::boleto::pdf {

// The fixed parts of a document's bands (per drawing and place on the page), each drawn
// once by whichever drawer meets it first; pages call them as "/X<index> Do".
class PdfForms {
public:
    // The index of the band's fixed part at `top`, drawing it with `draw` when first met.
    int Index(const ReportBand& band, double top, const std::function<QByteArray()>& draw);
    int Count() const;
    QByteArray Content(int index) const;

private:
    mutable std::mutex mutex_;
    std::map<std::pair<size_t, int>, int> index_;
    std::deque<QByteArray> contents_;  // by index, uncompressed
};

class PdfPageDrawer {
public:
    // Raises praxo::Error when the system has no usable font.
    PdfPageDrawer();
    // A drawer for another thread with this one's faces, sharing their measurements.
    std::unique_ptr<PdfPageDrawer> SameFaces() const;

    // Appends the report's pages to `pages`, each page's content Flate-compressed.
    void Draw(const BoletoReport& relatorio, PdfForms& forms, std::vector<QByteArray>& pages);

    PdfFont& Regular() { return regular_; }
    PdfFont& Bold() { return bold_; }
    const PdfFont& Regular() const { return regular_; }
    const PdfFont& Bold() const { return bold_; }

private:
    PdfPageDrawer(PdfFont regular, PdfFont bold);

    PdfFont regular_, bold_;
    PdfCanvas canvas_;
};

// Flate-compressed bytes (a zlib stream) at the given level.
QByteArray Pack(const QByteArray& data, int level = 1);

} // namespace praxo::boleto::pdf

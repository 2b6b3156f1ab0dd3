/*
 * Turns a report's pages into compressed PDF content. Draw walks the bands of a page twice: first
 * to get the index of each fixed part from the shared PdfForms, which has it drawn when it is new,
 * then to draw the filled parts over the calls to those forms. PdfForms guards its table with one
 * mutex because several drawers use it, while each drawer has its own fonts and canvas.
 */
#include "PdfPageDrawer.h"

#include "PdfReportPage.h"

#include <QtGlobal>

namespace praxo::boleto::pdf {

int PdfForms::Index(const ReportBand& band, double top, const std::function<QByteArray()>& draw) {
    // The place is part of the key because the content is drawn at its final position. It is
    // rounded to 1/64 of a report pixel: a top of 10.5 gives 672.
    const auto key = std::make_pair(ImpressaoDaParteFixa(band), qRound(top * 64));
    std::lock_guard lock(mutex_);
    const auto it = index_.find(key);
    if (it != index_.end()) return it->second;
    // Drawn under the lock: a fixed part is met a few times per document, and two
    // threads must not give it two indexes.
    contents_.push_back(draw());
    const int index = int(contents_.size()) - 1;
    index_.emplace(key, index);
    return index;
}

int PdfForms::Count() const {
    std::lock_guard lock(mutex_);
    return int(contents_.size());
}

QByteArray PdfForms::Content(int index) const {
    std::lock_guard lock(mutex_);
    return contents_[std::size_t(index)];
}

PdfPageDrawer::PdfPageDrawer() : regular_(false), bold_(true), canvas_(regular_, bold_) {}

// The canvas gets the members, not the parameters they were moved from; it is declared after both
// fonts, so they are already built.
PdfPageDrawer::PdfPageDrawer(PdfFont regular, PdfFont bold)
    : regular_(std::move(regular)), bold_(std::move(bold)), canvas_(regular_, bold_) {}

std::unique_ptr<PdfPageDrawer> PdfPageDrawer::SameFaces() const {
    return std::unique_ptr<PdfPageDrawer>(new PdfPageDrawer(PdfFont::SameFace(regular_), PdfFont::SameFace(bold_)));
}

void PdfPageDrawer::Draw(const BoletoReport& relatorio, PdfForms& forms, std::vector<QByteArray>& pages) {
    for (const std::vector<int>& bands : relatorio.Paginas()) {
        QByteArray calls;
        double top = 0;
        for (int index : bands) {
            const ReportBand& band = relatorio.Bands()[std::size_t(index)];
            const int form = forms.Index(band, top, [&] {
                QByteArray& content = canvas_.Content();
                content.resize(0);  // the canvas keeps its buffer from page to page
                DesenharBandaPdf(canvas_, relatorio, band, top, BandPart::Fixed);
                // A deep copy, since the canvas buffer is overwritten by the next part drawn.
                return QByteArray(content.constData(), content.size());
            });
            calls += "/X" + QByteArray::number(form) + " Do\n";
            top += band.height;
        }
        // New fixed parts were drawn in this same buffer, so the calls were gathered apart and go
        // in only now that the page has no more of them to draw.
        QByteArray& content = canvas_.Content();
        content.resize(0);
        content += calls;
        top = 0;
        for (int index : bands) {
            const ReportBand& band = relatorio.Bands()[std::size_t(index)];
            DesenharBandaPdf(canvas_, relatorio, band, top, BandPart::Filled);
            top += band.height;
        }
        pages.push_back(Pack(content));
    }
}

QByteArray Pack(const QByteArray& data, int level) {
    // qCompress puts the uncompressed size in front of the zlib stream.
    const QByteArray packed = qCompress(data, level);
    return packed.sliced(4);
}

} // namespace praxo::boleto::pdf

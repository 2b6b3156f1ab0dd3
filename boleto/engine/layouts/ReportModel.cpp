/*
 * Keeps a report's bands in print order, finds their elements by name and splits the bands into
 * pages. A layout adds a band and then its elements, which go to the band added last; the fill
 * methods later reach them through Campo. The index stores positions, not addresses, so it
 * survives the vectors' growth but not a reordering or removal.
 */
#include "ReportModel.h"

#include "platform/Errors.h"

namespace praxo::boleto {

ReportBand& BoletoReport::Band(const QString& name) {
    for (ReportBand& band : bands_)
        if (band.name == name) return band;
    throw Error(QStringLiteral("O relatório do boleto não tem a banda %1").arg(name));
}

const ReportBand& BoletoReport::Band(const QString& name) const {
    return const_cast<BoletoReport*>(this)->Band(name);
}

ReportElement& BoletoReport::Campo(const QString& name) {
    const auto it = index_.constFind(name);
    if (it == index_.constEnd()) throw Error(QStringLiteral("O relatório do boleto não tem o campo %1").arg(name));
    return bands_[std::size_t(it->first)].elements[std::size_t(it->second)];
}

const ReportElement& BoletoReport::Campo(const QString& name) const {
    return const_cast<BoletoReport*>(this)->Campo(name);
}

ReportBand& BoletoReport::AddBand(const QString& name, double height) {
    bands_.push_back(ReportBand{name, height, true, {}});
    return bands_.back();
}

ReportElement& BoletoReport::Add(ReportElement element) {
    ReportBand& band = bands_.back();
    if (!element.name.isEmpty()) {
        if (index_.contains(element.name))
            throw Error(QStringLiteral("O campo %1 se repete no relatório do boleto").arg(element.name));
        index_.insert(element.name, {int(bands_.size()) - 1, int(band.elements.size())});
    }
    // A later addition to the band may move its elements, so use the returned reference before
    // then.
    band.elements.push_back(std::move(element));
    return band.elements.back();
}

std::vector<std::vector<int>> BoletoReport::Paginas() const {
    const double usable = PaginaAltura - MargemSuperior;
    std::vector<std::vector<int>> pages(1);
    double used = 0;
    for (int i = 0; i < int(bands_.size()); ++i) {
        const ReportBand& band = bands_[std::size_t(i)];
        if (!band.enabled) continue;
        // About 1103.6 pixels are usable: two bands of 378 take 756, and a third would reach 1134,
        // so it opens page two. An oversized band on an empty page stays there.
        if (used > 0 && used + band.height > usable + 0.5) {
            pages.emplace_back();
            used = 0;
        }
        pages.back().push_back(i);
        used += band.height;
    }
    return pages;
}

} // namespace praxo::boleto

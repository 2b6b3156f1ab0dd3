// Banco Real's CNAB 240 payment records: the generic tables with Real's constants, its
// agreement, the item's net value in A, J, O and N, and Bradesco's tax blocks where Real
// shares them; the FGTS complement W is the generic one.
#pragma once

#include "records/RecordLayout.h"

#include <vector>

namespace praxo::pagamento {

struct RealRecords {
    const records::RecordLayout* fileHeader;
    const records::RecordLayout* batchHeader;
    const records::RecordLayout* segmentA;
    const records::RecordLayout* segmentB;
    const records::RecordLayout* segmentJ;
    const records::RecordLayout* segmentO;
    const records::RecordLayout* segmentW;
    const records::RecordLayout* segmentN16;
    const records::RecordLayout* segmentN17;
    const records::RecordLayout* segmentN18;
    const records::RecordLayout* segmentN22;  // 22, 23, 24
    const records::RecordLayout* segmentN25;  // 25, 26, 27
    const records::RecordLayout* batchTrailer;
    const records::RecordLayout* fileTrailer;

    std::vector<const records::RecordLayout*> All() const {
        return {fileHeader, batchHeader, segmentA, segmentB, segmentJ, segmentO, segmentW, segmentN16, segmentN17,
                segmentN18, segmentN22, segmentN25, batchTrailer, fileTrailer};
    }
};

const RealRecords& RealTables();

} // namespace praxo::pagamento

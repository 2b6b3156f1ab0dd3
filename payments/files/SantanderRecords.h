// Santander's CNAB 240 payment records: the generic headers, A, B and J-52 with Santander's
// agreement and fields, its own J, I (payment form 35), O and the tax blocks of segment N.
#pragma once

#include "records/RecordLayout.h"

#include <vector>

namespace praxo::pagamento {

struct SantanderRecords {
    const records::RecordLayout* fileHeader;
    const records::RecordLayout* batchHeader;
    const records::RecordLayout* segmentA;
    const records::RecordLayout* segmentB;
    const records::RecordLayout* segmentI;
    const records::RecordLayout* segmentJ;
    const records::RecordLayout* segmentJ52;
    const records::RecordLayout* segmentO;
    const records::RecordLayout* segmentN16;
    const records::RecordLayout* segmentN17;
    const records::RecordLayout* segmentN18;
    const records::RecordLayout* segmentN22;  // 22, 23, 24
    const records::RecordLayout* segmentN25;  // 25, 27
    const records::RecordLayout* segmentN26;
    const records::RecordLayout* batchTrailer;
    const records::RecordLayout* fileTrailer;

    std::vector<const records::RecordLayout*> All() const {
        return {fileHeader, batchHeader, segmentA,   segmentB,   segmentI,   segmentJ,   segmentJ52,   segmentO,
                segmentN16, segmentN17,  segmentN18, segmentN22, segmentN25, segmentN26, batchTrailer, fileTrailer};
    }
};

const SantanderRecords& SantanderTables();

} // namespace praxo::pagamento

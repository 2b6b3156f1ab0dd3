// The records of the CNAB 240 payment file, one table per record shared by the generic
// generator and Banco do Brasil's; Banco do Brasil's differences are overlays of them.
#pragma once

#include "records/RecordLayout.h"

#include <QString>

#include <vector>

namespace praxo::pagamento {

struct Cnab240Records {
    const records::RecordLayout* fileHeader;
    const records::RecordLayout* batchHeader;
    const records::RecordLayout* segmentA;
    const records::RecordLayout* segmentA03;  // batches of modality "03"
    const records::RecordLayout* segmentA10;  // batches of modality "10"
    const records::RecordLayout* segmentB;
    const records::RecordLayout* segmentJ;
    const records::RecordLayout* segmentJ52;
    const records::RecordLayout* segmentO;
    const records::RecordLayout* segmentW;
    const records::RecordLayout* segmentN16;
    const records::RecordLayout* segmentN17;
    const records::RecordLayout* segmentN18;
    const records::RecordLayout* segmentN21;  // DARJ
    const records::RecordLayout* segmentN22;  // GARE: modalities 22, 23 and 24
    const records::RecordLayout* batchTrailer;
    const records::RecordLayout* batchTrailerBoleto;  // batches of modality "30" and "31"
    const records::RecordLayout* fileTrailer;

    std::vector<const records::RecordLayout*> All() const;
};

const Cnab240Records& GenericRecords();
const Cnab240Records& BrasilRecords();

} // namespace praxo::pagamento

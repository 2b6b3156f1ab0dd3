// Unibanco's 320-character payment records: a header, one detail frame (the account block,
// the clearing and purpose characters, the net value, the dates, the control number and the
// sequence) overlaid per modality: credits and orders 01-04, taxes 05-07, bills 30 and 31;
// and a trailer.
#pragma once

#include "records/RecordLayout.h"

#include <vector>

namespace praxo::pagamento {

struct UnibancoRecords {
    const records::RecordLayout* header;
    const records::RecordLayout* detail01;
    const records::RecordLayout* detail02;
    const records::RecordLayout* detail03;
    const records::RecordLayout* detail04;
    const records::RecordLayout* detail05;
    const records::RecordLayout* detail06;
    const records::RecordLayout* detail07;
    const records::RecordLayout* detail30;
    const records::RecordLayout* detail31;
    const records::RecordLayout* trailer;

    std::vector<const records::RecordLayout*> All() const {
        return {header, detail01, detail02, detail03, detail04, detail05, detail06, detail07, detail30, detail31, trailer};
    }
};

const UnibancoRecords& UnibancoTables();

} // namespace praxo::pagamento

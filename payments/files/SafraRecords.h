// Safra's 400-character payment records: a header, one detail per item in one of three
// shapes (transfer, cheque, boleto: sub-tables of positions 143-394 in a common detail) and
// a trailer.
#pragma once

#include "records/RecordLayout.h"

#include <vector>

namespace praxo::pagamento {

struct SafraRecords {
    const records::RecordLayout* header;
    const records::RecordLayout* detailTransfer;
    const records::RecordLayout* detailCheque;
    const records::RecordLayout* detailBoleto;
    const records::RecordLayout* trailer;

    std::vector<const records::RecordLayout*> All() const { return {header, detailTransfer, detailCheque, detailBoleto, trailer}; }
};

const SafraRecords& SafraTables();

} // namespace praxo::pagamento

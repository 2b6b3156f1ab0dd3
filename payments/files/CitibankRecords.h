// Citibank's payment records: one 600-character PAY per item (the payee's bank block by
// whether the payee banks at Citibank) and a 100-character TRL; no header.
#pragma once

#include "records/RecordLayout.h"

#include <vector>

namespace praxo::pagamento {

struct CitibankRecords {
    const records::RecordLayout* pay;          // payee at another bank
    const records::RecordLayout* payCitibank;  // payee at 745
    const records::RecordLayout* trailer;

    std::vector<const records::RecordLayout*> All() const { return {pay, payCitibank, trailer}; }
};

const CitibankRecords& CitibankTables();

} // namespace praxo::pagamento

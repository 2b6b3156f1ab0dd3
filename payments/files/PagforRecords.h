// Bradesco PAGFOR's detail record (500 columns): the payment file writes one per item and
// the bank's return answers in the same record, so the generator and the return processor
// read one table.
#pragma once

#include "records/RecordLayout.h"

namespace praxo::pagamento {

const records::RecordLayout& PagforDetail();

} // namespace praxo::pagamento

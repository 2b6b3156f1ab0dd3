// Santander's own CNAB 400 records (bank 033): header, detail with the fine, the
// collecting agency and the account complement, and the trailer with the line count and the
// titles' total; line numbers from the query. The V2.0 writer changes the detail by overlay.
#pragma once

#include "TitleRecords.h"

namespace praxo::remessa::santander {

const RecordLayout& Header();
const RecordLayout& Detalhe();
const RecordLayout& Trailer();

// Positions 383-385: "I", the account's last digit and its check digit when account and
// digit have 9 characters or more together, else three blanks.
QString ComplementoConta(const Row& row);

} // namespace praxo::remessa::santander

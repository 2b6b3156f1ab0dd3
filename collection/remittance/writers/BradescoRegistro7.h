// The body shared by the Bradesco-layout writers that follow every title with the drawer's
// address (record "7"): the lookup is made once per file, before the header.
#pragma once

#include "BradescoLayouts.h"

namespace praxo::remessa::bradesco {

struct Registro7Records {
    const RecordLayout* header;
    const RecordLayout* detail;      // 400 characters
    const RecordLayout* detailNfe;   // 444 characters, with the invoice key
};

void EscreveComRegistro7(WriterRun& run, const Registro7Records& records);

// The records the four writers share, for their descriptions.
std::vector<const RecordLayout*> Registro7Tables(const Registro7Records& records);

} // namespace praxo::remessa::bradesco

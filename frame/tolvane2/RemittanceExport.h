// The shape of every remittance-writer export of Tolvane_2: it takes the address of the
// host's variable that holds its remittance form and hands the form to the writer registered
// under the export's own name, inside the export guard: 0 written, 1 failed (the error was
// shown), 2 refused after the writer's own message (a layout or a value it does not take).
#pragma once

#include "frame/common/Export.h"

namespace praxo {
class TF_ArquivoRemessaDetalhe;
}

namespace praxo::tolvane2 {

int GeraRemessaExportada(const char* exportName, TF_ArquivoRemessaDetalhe** form);

} // namespace praxo::tolvane2

#define PRAXO_REMITTANCE_EXPORT(name)                                                   \
    PRAXO_EXPORT int name(praxo::TF_ArquivoRemessaDetalhe** form) {                     \
        return praxo::tolvane2::GeraRemessaExportada(#name, form);                      \
    }

// The shape of every return-reader export of Tolvane_2: it takes the address of the caller's
// variable that holds the return form and hands the form to the reader registered under the
// export's own name, inside the export guard: 0 read, 1 failed (the error was shown), 2
// aborted after a message (a refused file name).
#pragma once

#include "frame/common/Export.h"

namespace praxo {
class TF_ArquivoRetornoDetalhe;
}

namespace praxo::tolvane2 {

int ImportaRetornoExportado(const char* exportName, TF_ArquivoRetornoDetalhe** form);

} // namespace praxo::tolvane2

#define PRAXO_READER_EXPORT(name)                                                       \
    PRAXO_EXPORT int name(praxo::TF_ArquivoRetornoDetalhe** form) {                     \
        return praxo::tolvane2::ImportaRetornoExportado(#name, form);                   \
    }

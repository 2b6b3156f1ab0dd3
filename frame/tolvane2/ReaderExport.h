// What every return-reader export of Tolvane_2 does: takes the address of the caller's
// variable that holds the return form and hands the form to the reader registered under the
// export's own name, inside the export guard: 0 read, 1 failed (the error was shown), 2
// aborted after a message (a refused file name).
#pragma once

#include "Tolvane2Library.h"
#include "collection/readers/ReaderRegistry.h"
#include "collection/returns/TF_ArquivoRetornoDetalhe.h"
#include "frame/common/Export.h"

namespace praxo {

inline int ImportaRetornoExportado(const char* exportName, TF_ArquivoRetornoDetalhe** form) {
    return Tolvane2().App.Guard([&] {
        if (!form || !*form)
            throw Error(QStringLiteral("Formulário de retorno não informado."));
        readers::ImportaRetorno(QString::fromLatin1(exportName), **form);
    });
}

} // namespace praxo

#define PRAXO_READER_EXPORT(name) \
    PRAXO_EXPORT int name(praxo::TF_ArquivoRetornoDetalhe** form) { return praxo::ImportaRetornoExportado(#name, form); }

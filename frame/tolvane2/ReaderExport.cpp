/*
 * Runs the return reader registered under an export's name on the host's form, inside the guard.
 */
#include "ReaderExport.h"

#include "Tolvane2Library.h"
#include "collection/readers/ReaderRegistry.h"
#include "collection/returns/TF_ArquivoRetornoDetalhe.h"

namespace praxo::tolvane2 {

int ImportaRetornoExportado(const char* exportName, TF_ArquivoRetornoDetalhe** form) {
    return Tolvane2().App.Guard([&] {
        // Both pointer levels are checked, as the form is dereferenced twice below.
        if (!form || !*form)
            throw Error(QStringLiteral("Formulário de retorno não informado."));
        readers::ImportaRetorno(QString::fromLatin1(exportName), **form);
    });
}

} // namespace praxo::tolvane2

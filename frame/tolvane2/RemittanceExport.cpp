#include "RemittanceExport.h"

#include "Tolvane2Library.h"
#include "collection/remittance/LibraryConnection.h"
#include "collection/remittance/TF_ArquivoRemessaDetalhe.h"
#include "collection/remittance/WriterRegistry.h"
#include "platform/Errors.h"

namespace praxo::tolvane2 {

int GeraRemessaExportada(const char* exportName, TF_ArquivoRemessaDetalhe** form) {
    return Tolvane2().App.Guard([&] {
        if (!form || !*form)
            throw Error(QStringLiteral("Formulário de remessa não informado."));
        // The writers that read the database themselves do it on the library's connection.
        remessa::SetLibraryConnection(Tolvane2().Global_Library ? &Tolvane2().Global_Library->DBXConnection : nullptr);
        remessa::GeraRemessaCobranca(QLatin1String(exportName), **form);
    });
}

} // namespace praxo::tolvane2

// Readers whose file-name refusal is worded their own way run the frame's steps themselves.
#include "ReaderEngine.h"
#include "ReaderTablesItauDaycoval.h"

#include "collection/returns/TF_ArquivoRetornoDetalhe.h"

namespace praxo::readers {

void RunWithFileNameMessage(const ReaderDescription& reader, TF_ArquivoRetornoDetalhe& form,
                            const QString& message) {
    form.LinhasRejeitadas.clear();
    form.LinhasArquivo = 0;
    if (!form.NomeArquivoPadraoBanco(reader.codes.fileName, form.ArquivoImportado)) {
        form.ExibeMensagem(message, TtipoMensagem::alerta);
        throw Abort();
    }
    ReadImportedFile(reader, form);
}

} // namespace praxo::readers

// The import's log of a return: one PRAXO_FIN.LOG_RETORNO row per return (the first import
// adds it, a later import overwrites it) with the file, "OK" and the number of lines read
// into cdsRetorno, and one PRAXO_FIN.LOG_RETORNO_ERRO row per detail line the reader could
// not take in, so that those lines stay on record with the return.
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace praxo {

class TF_ArquivoRetornoDetalhe;

// Writes the log of the form's header return on the form's session; answers its key.
qint64 GravaLogImportacao(TF_ArquivoRetornoDetalhe& form);

// A file whose every detail line was refused is no import: nothing of it is kept, and the
// import says so. The sentence saying so, or none when the import may be kept.
std::optional<QString> NenhumaLinhaImportada(const TF_ArquivoRetornoDetalhe& form);

} // namespace praxo

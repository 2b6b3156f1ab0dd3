// The imported file after a committed processing run: its bytes kept in the return, and the
// file renamed to ".BAK" beside it.
#pragma once

#include <QString>

namespace praxo {

class Session;

// Stores the file's bytes and name in the return (inside the run's transaction); false when
// there is no such file. Raises Error when the file cannot be read.
bool GuardaArquivoRetorno(Session& session, qint64 retorno, const QString& caminho);

// Renames the file to ".BAK" (extension replaced), never over an existing file; answers the
// new name, empty when it was not renamed (a failed rename is not reported).
QString RenomeiaArquivoBak(const QString& caminho);

} // namespace praxo

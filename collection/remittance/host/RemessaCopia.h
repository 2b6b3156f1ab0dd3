// The stored copy of a written remittance file: its lines go to the database in parts, read
// from the file a part at a time, so that neither the file nor its copy is ever held whole.
#pragma once

#include <QString>

#include "database/FileCopy.h"

namespace praxo {
class Session;
}

namespace praxo::remessa {

// Where the host keeps the copy of the remittance files it writes.
extern const FileCopyTable kCopiaRemessa;

// Replaces the remittance's stored copy with the file's lines (Windows-1252, each ended by
// CR LF), in the caller's transaction.
void GuardaCopiaRemessa(Session& session, qint64 sequencialRemessa, const QString& caminho);

} // namespace praxo::remessa

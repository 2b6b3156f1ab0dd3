// The stored copy of a file the system sent (a remittance, a payment file): its lines go to a
// table of parts of whole lines (key, parte, texto), read from the file a part at a time, so
// that neither the file nor its copy is ever held whole. The copy is what a run stopped
// between its sent mark and its file's move, or a file lost since, is written again from.
#pragma once

#include <QString>

namespace praxo {

class AsideFile;
class Session;

// A table of parts and the column of the key it is kept under (names of this program's own).
struct FileCopyTable {
    const char* table;  // "praxo_fin.remessa_arquivo_parte"
    const char* key;    // "sequencial_remessa"
};

// Replaces the stored copy under the key with the file's lines (Windows-1252, each ended by
// CR LF), in the caller's transaction.
void StoreFileCopy(Session& session, const FileCopyTable& table, qint64 key, const QString& path);

enum class FileCopyState {
    Same,     // the file at the path holds what was stored
    Missing,  // nothing is at the path
    Differs,  // another file is at the path
    NoCopy,   // nothing was stored under the key
};

// How the file at the path stands to the stored copy.
FileCopyState CompareWithFileCopy(Session& session, const FileCopyTable& table, qint64 key, const QString& path);

// Writes the stored copy into the aside file, a part at a time, in the file's code page; false
// when nothing was stored under the key.
bool WriteFileCopy(Session& session, const FileCopyTable& table, qint64 key, AsideFile& file);

} // namespace praxo

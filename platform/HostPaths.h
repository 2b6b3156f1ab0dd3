// Folders the libraries use: the host program's own folder (translation file, logs)
// and the temporary folder.
#pragma once

#include <QString>

namespace praxo {

// Folder of the running executable (the host program), without a trailing slash.
QString HostProgramDir();
// Lets tests and the host redirect the folder (empty restores the executable's folder).
void SetHostProgramDir(const QString& dir);
// A folder of this process's own under the user's temporary folder (TMPDIR), made with
// mkdtemp (mode 0700) on first use and kept for the files the user is told about. Raises
// praxo::Error when it cannot be made.
QString TemporaryDir();

} // namespace praxo

// The one way a file given to the system is read: it must be a regular file (a pipe, a
// device or a folder is refused before anything waits on it) of bounded size.
#pragma once

#include <QByteArray>
#include <QString>

namespace praxo {

// The largest input file, in bytes: the setting MAX_INPUT_MB (default 512).
qint64 InputSizeLimit();

// Raises praxo::Error, naming the path, when it is not a regular file or is larger than the
// limit.
void CheckInputFile(const QString& path, qint64 limit = InputSizeLimit());

// The file's bytes, after the checks above.
QByteArray ReadInputFile(const QString& path, qint64 limit = InputSizeLimit());
// A file name, or "-" for the standard input (read up to the limit).
QByteArray ReadInputOrStdin(const QString& name, qint64 limit = InputSizeLimit());

} // namespace praxo

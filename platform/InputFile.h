// The one way a file given to the system is read: it must be a regular file (a pipe, a
// device or a folder is refused before anything waits on it) of bounded size.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace praxo {

// The largest input file, in bytes: the setting MAX_INPUT_MB (default 512).
qint64 InputSizeLimit();

// Raises praxo::Error, naming the path, when it is not a regular file or is larger than the
// limit.
void CheckInputFile(const QString& path, qint64 limit = InputSizeLimit());

// The file's bytes after the checks above, copied into a temporary file of this process's
// own (readable by its user alone, its name gone once the copy is made): its descriptor (the
// caller closes it) and the bytes copied. The copy can be mapped safely: no other program
// writing the file can cut it short under the mapping. Stops at the limit when the file
// grows while it is copied, as ReadInputFile does.
int CopyInputFile(const QString& path, qint64& size, qint64 limit = InputSizeLimit());

// The file's bytes, after the checks above.
QByteArray ReadInputFile(const QString& path, qint64 limit = InputSizeLimit());
// The file's bytes after the same checks, a block at a time, for a file too large to hold
// whole: take(bytes, atEnd) gets what is held (the bytes it left last time, then the next
// block) and answers how many at the front it used; the rest is kept ahead of the next
// block. At the end of the file it gets what is left with atEnd set, and must use it all.
void ReadInputFileInBlocks(const QString& path, const std::function<qsizetype(QByteArrayView, bool)>& take,
                           qsizetype blockBytes = 1 << 20, qint64 limit = InputSizeLimit());
// The file's bytes after the same checks, pulled forward by the reader: for a reader that
// asks for the next bytes when it needs them rather than being handed each block.
class InputFileReader {
public:
    explicit InputFileReader(const QString& path, qint64 limit = InputSizeLimit());
    ~InputFileReader();
    InputFileReader(const InputFileReader&) = delete;
    InputFileReader& operator=(const InputFileReader&) = delete;

    // Up to `most` bytes into `into`; 0 at the end of the file (or at the limit, when the
    // file grows while it is read). Raises naming the path when the system cannot read it.
    qsizetype Read(char* into, qsizetype most);

private:
    QString path_;
    int fd_ = -1;
    qint64 left_ = 0;  // bytes the limit still allows
};

// A file name, or "-" for the standard input (read up to the limit).
QByteArray ReadInputOrStdin(const QString& name, qint64 limit = InputSizeLimit());

} // namespace praxo

/*
 * Opens input files through one gate, openChecked, which admits regular files within a byte limit
 * and hands back a descriptor. On top of it, callers can check a file, copy it to an unnamed
 * temporary file, load it whole, pull bytes through InputFileReader, or have blocks pushed to a
 * callback, which itself runs on that reader. Standard input bypasses the gate and has its own
 * limit check. The size seen at opening is only a snapshot, so the reading loops enforce the limit
 * again as bytes arrive.
 */
#include "InputFile.h"

#include "Errors.h"
#include "OsReason.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace praxo {

namespace {

QString kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return QStringLiteral("uma pasta");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("um dispositivo");
    if (S_ISFIFO(mode)) return QStringLiteral("um pipe");
    if (S_ISSOCK(mode)) return QStringLiteral("um socket");
    return QStringLiteral("um arquivo especial");
}

// Opened without waiting (a pipe with no writer would block the open itself) and checked
// on the descriptor, so that what is read is what was checked.
int openChecked(const QString& path, qint64 limit, qint64& size) {
    // O_CLOEXEC keeps the descriptor out of programs this process starts, and O_NOCTTY stops a
    // terminal's path from becoming the controlling terminal.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Saved at once, because building the message may itself change errno.
        const int code = errno;
        throw Error(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(path, OsReason(code)));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw Error(QStringLiteral("Não foi possível ler \"%1\": é %2, não um arquivo comum.").arg(path, kindOf(info.st_mode)));
    }
    size = info.st_size;
    // A file of exactly the limit passes.
    if (size > limit) {
        ::close(fd);
        throw Error(QStringLiteral("O arquivo \"%1\" tem %2 bytes, mais que o limite de %3 bytes (MAX_INPUT_MB).")
                        .arg(path)
                        .arg(size)
                        .arg(limit));
    }
    return fd;
}

} // namespace

// The setting is in mebibytes: the default 512 gives 536,870,912 bytes.
qint64 InputSizeLimit() { return IntegerSetting(QStringLiteral("MAX_INPUT_MB"), 512) * 1024 * 1024; }

namespace {

// Copies from the descriptor to the other up to the limit; answers the bytes copied. The
// kernel copies when it can, else a buffer does.
qint64 copyUpTo(int from, int to, qint64 limit) {
    qint64 done = 0;
    bool inKernel = true;
    std::vector<char> buffer;
    while (done < limit) {
        // At most 4 MiB per request: a 10 MiB limit asks for 4, 4 and then 2 MiB, if each request
        // is filled.
        const std::size_t want = std::size_t(std::min<qint64>(limit - done, 1 << 22));
        ssize_t n;
        if (inKernel) {
            // Null offsets make the kernel advance both descriptors' own positions, so the
            // buffered path can take over midway without repeating or skipping bytes.
            n = ::copy_file_range(from, nullptr, to, nullptr, want, 0);
            // These errors mean the kernel cannot copy between this pair of files, not that the
            // data is unreadable. The flag stays off for the rest of the copy.
            if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                inKernel = false;
                continue;
            }
        } else {
            buffer.resize(1 << 20);
            n = ::read(from, buffer.data(), std::min(want, buffer.size()));
            // write may accept only part of the block, so the loop continues from what was put. At
            // end of file or on a read error n is not positive and nothing is written.
            for (ssize_t put = 0; n > 0 && put < n;) {
                const ssize_t w = ::write(to, buffer.data() + put, std::size_t(n - put));
                if (w < 0 && errno == EINTR)
                    continue;
                if (w < 0)
                    return -1;
                put += w;
            }
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

} // namespace

int CopyInputFile(const QString& path, qint64& size, qint64 limit) {
    // Removed when this function ends: the descriptor answered keeps the copy until closed.
    const int fd = openChecked(path, limit, size);
    QTemporaryFile copy(QDir::temp().filePath(QStringLiteral("praxo-copia-XXXXXX")));
    if (!copy.open()) {
        ::close(fd);
        throw Error(QStringLiteral("Não foi possível criar um arquivo temporário em \"%1\": %2")
                        .arg(QDir::tempPath(), copy.errorString()));
    }
    const qint64 done = copyUpTo(fd, copy.handle(), limit);
    // Taken before close, which could overwrite the reason copyUpTo failed.
    const int code = errno;
    ::close(fd);
    if (done < 0)
        throw Error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(path, OsReason(code)));
    // The duplicate outlives the QTemporaryFile, whose destructor closes its own descriptor and
    // removes the name. Both share one file position, left at the end of the copy, so a caller
    // using plain read must seek back first.
    const int kept = ::fcntl(copy.handle(), F_DUPFD_CLOEXEC, 0);
    if (kept < 0)
        throw Error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(path, OsReason(errno)));
    size = done;
    return kept;
}

void CheckInputFile(const QString& path, qint64 limit) {
    qint64 size = 0;
    ::close(openChecked(path, limit, size));
}

QByteArray ReadInputFile(const QString& path, qint64 limit) {
    qint64 size = 0;
    const int fd = openChecked(path, limit, size);
    QByteArray bytes;
    // Sized from the snapshot so that a file that does not change is read without regrowing for
    // its content.
    bytes.resize(size);
    qint64 done = 0;
    // A file that grows while it is read stops at the limit.
    while (true) {
        // A full buffer does not prove the end of the file. A 10-byte file fills its 10 bytes,
        // grows by up to 64 KiB, and the next read answers 0. At the limit the loop ends without
        // that extra read.
        if (done == bytes.size()) {
            if (bytes.size() >= limit)
                break;
            bytes.resize(std::min<qint64>(limit, bytes.size() + 64 * 1024));
        }
        const ssize_t n = ::read(fd, bytes.data() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            throw Error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(path, OsReason(code)));
        }
        if (n == 0)
            break;
        done += n;
    }
    ::close(fd);
    // Drops the unused tail, including when the file shrank after it was measured.
    bytes.resize(done);
    return bytes;
}

InputFileReader::InputFileReader(const QString& path, qint64 limit) : path_(path) {
    qint64 size = 0;
    fd_ = openChecked(path, limit, size);
    // Counts down from the limit rather than the measured size, so bytes appended after opening
    // are still read.
    left_ = limit;
}

// Runs only for a fully constructed reader: when openChecked raises, there is no descriptor to
// close.
InputFileReader::~InputFileReader() { ::close(fd_); }

qsizetype InputFileReader::Read(char* into, qsizetype most) {
    // A file that grows while it is read stops at the limit, as ReadInputFile does.
    const qsizetype wanted = qsizetype(std::min<qint64>(most, left_));
    if (wanted <= 0)
        return 0;
    while (true) {
        const ssize_t n = ::read(fd_, into, std::size_t(wanted));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int code = errno;
            throw Error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(path_, OsReason(code)));
        }
        left_ -= n;
        return qsizetype(n);
    }
}

void ReadInputFileInBlocks(const QString& path, const std::function<qsizetype(QByteArrayView, bool)>& take,
                           qsizetype blockBytes, qint64 limit) {
    InputFileReader reader(path, limit);
    // At least one byte, since a zero-length request answers 0, which the loop below takes for the
    // end of the file.
    const qsizetype block = std::max<qsizetype>(blockBytes, 1);
    QByteArray buffer;
    qsizetype held = 0;
    while (true) {
        // Resizing keeps the held bytes at the front, and the new block lands after them. If take
        // uses nothing, the buffer grows by a block each turn.
        buffer.resize(held + block);
        const qsizetype n = reader.Read(buffer.data() + held, block);
        const qsizetype available = held + n;
        const bool atEnd = n == 0;
        const qsizetype used = take(QByteArrayView(buffer.constData(), available), atEnd);
        if (atEnd)
            return;
        // With blocks of 4, a take that uses 3 leaves 1 byte, moved to the front; after another
        // full read it sees 5. memmove is needed because the two ranges may overlap.
        held = available - used;
        if (used > 0 && held > 0)
            std::memmove(buffer.data(), buffer.constData() + used, std::size_t(held));
    }
}

QByteArray ReadInputOrStdin(const QString& name, qint64 limit) {
    if (name != QLatin1String("-"))
        return ReadInputFile(name, limit);
    QByteArray bytes;
    char buffer[64 * 1024];
    while (true) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int code = errno;
            throw Error(QStringLiteral("Não foi possível ler a entrada padrão: %1").arg(OsReason(code)));
        }
        if (n == 0)
            break;
        // Checked before appending, so input over the limit raises instead of being cut short;
        // exactly the limit is accepted.
        if (bytes.size() + n > limit)
            throw Error(QStringLiteral("A entrada padrão passa do limite de %1 bytes (MAX_INPUT_MB).").arg(limit));
        bytes.append(buffer, n);
    }
    return bytes;
}

} // namespace praxo

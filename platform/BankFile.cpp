#include "BankFile.h"

#include "Errors.h"
#include "Windows1252.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace praxo {

namespace {

constexpr qsizetype kBlock = 256 * 1024;

QString osReason(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

QString kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return QStringLiteral("uma pasta");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("um dispositivo");
    if (S_ISFIFO(mode)) return QStringLiteral("um pipe");
    if (S_ISSOCK(mode)) return QStringLiteral("um socket");
    return QStringLiteral("um arquivo especial");
}

} // namespace

void CheckOutputTarget(const QString& path) {
    if (path.trimmed().isEmpty())
        throw Error(QStringLiteral("O nome do arquivo a gravar não foi informado."));
    struct stat info {};
    // stat follows a symbolic link: what would be replaced is what it points at.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        const int code = errno;
        if (code == ENOENT)
            return;
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, osReason(code)));
    }
    if (!S_ISREG(info.st_mode))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": o destino existe e é %2, não um arquivo comum.")
                        .arg(path, kindOf(info.st_mode)));
}

QString FileErrorReason(const QFileDevice& file, int savedErrno) {
    const QString qt = file.errorString();
    if (savedErrno != 0 && (qt.isEmpty() || qt.contains(QLatin1String("Unknown error"), Qt::CaseInsensitive)))
        return osReason(savedErrno);
    return qt;
}

BankFileWriter::BankFileWriter(const QString& path) : path_(path), file_(std::make_unique<QSaveFile>(path)) {
    CheckOutputTarget(path);
    block_.reserve(kBlock + 1024);
    errno = 0;
    if (!file_->open(QIODevice::WriteOnly)) {
        const int code = errno;
        throw Error(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(path, FileErrorReason(*file_, code)));
    }
}

BankFileWriter::~BankFileWriter() {
    if (file_ && file_->isOpen())
        file_->cancelWriting();
}

void BankFileWriter::WriteLine(const QString& line) {
    appendWindows1252(block_, line);
    lineAdded();
}

void BankFileWriter::WriteBytes(QByteArrayView line) {
    block_.append(line);
    lineAdded();
}

void BankFileWriter::lineAdded() {
    block_.append("\r\n", 2);
    ++lines_;
    if (block_.size() >= kBlock)
        flush();
}

void BankFileWriter::flush() {
    if (block_.isEmpty())
        return;
    errno = 0;
    if (file_->write(block_) != block_.size()) {
        const int code = errno;
        throw Error(QStringLiteral("Erro ao gravar o arquivo \"%1\": %2").arg(path_, FileErrorReason(*file_, code)));
    }
    block_.resize(0);
}

void BankFileWriter::Commit() {
    flush();
    // The target may have been replaced by something else since the file was opened.
    CheckOutputTarget(path_);
    errno = 0;
    if (!file_->commit()) {
        const int code = errno;
        throw Error(QStringLiteral("Erro ao gravar o arquivo \"%1\": %2").arg(path_, FileErrorReason(*file_, code)));
    }
}

FileReplacement::FileReplacement(const QString& path) : path_(path) {
    CheckOutputTarget(path);
    const QByteArray target = QFile::encodeName(path);
    for (int attempt = 0; attempt < 100 && saved_.isEmpty(); ++attempt) {
        const QString candidate = QStringLiteral("%1.anterior-%2-%3").arg(path).arg(::getpid()).arg(attempt);
        if (::link(target.constData(), QFile::encodeName(candidate).constData()) == 0) {
            saved_ = candidate;
        } else if (errno == ENOENT) {
            return;  // nothing there yet
        } else if ((errno == EPERM || errno == EXDEV || errno == EOPNOTSUPP) && !QFile::exists(candidate)) {
            // A file system without hard links: a copy keeps the earlier bytes as well.
            if (!QFile::copy(path, candidate))
                throw Error(QStringLiteral("Não foi possível preservar o arquivo anterior \"%1\": a cópia falhou").arg(path));
            saved_ = candidate;
        } else if (errno != EEXIST) {
            const int code = errno;
            throw Error(QStringLiteral("Não foi possível preservar o arquivo anterior \"%1\": %2").arg(path, osReason(code)));
        }
    }
}

FileReplacement::~FileReplacement() {
    try {
        Undo();
    } catch (...) {
    }
}

void FileReplacement::Keep() {
    if (done_)
        return;
    done_ = true;
    if (!saved_.isEmpty())
        ::unlink(QFile::encodeName(saved_).constData());
}

void FileReplacement::Undo() {
    if (done_)
        return;
    done_ = true;
    const QByteArray target = QFile::encodeName(path_);
    if (saved_.isEmpty()) {
        ::unlink(target.constData());
        return;
    }
    if (::rename(QFile::encodeName(saved_).constData(), target.constData()) != 0) {
        const int code = errno;
        throw Error(QStringLiteral("Não foi possível restaurar o arquivo anterior \"%1\" (guardado em \"%2\"): %3")
                        .arg(path_, saved_, osReason(code)));
    }
}

QStringList SplitBankLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

namespace {

// Calls add(from, to) for every line of the bytes: CR LF, LF or a lone CR end a line; a final
// line without an end is kept.
template <typename Add>
void splitLines(const char* data, qsizetype n, Add&& add) {
    // The next CR and the next LF are found with memchr (lines are hundreds of bytes long),
    // each searched again only once the reading has passed it.
    const char* const end = data + n;
    const char* p = data;
    const char* cr = n > 0 ? static_cast<const char*>(std::memchr(p, '\r', std::size_t(n))) : nullptr;
    const char* lf = n > 0 ? static_cast<const char*>(std::memchr(p, '\n', std::size_t(n))) : nullptr;
    while (p < end) {
        if (cr && cr < p)
            cr = static_cast<const char*>(std::memchr(p, '\r', std::size_t(end - p)));
        if (lf && lf < p)
            lf = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
        const char* e = !cr ? lf : !lf ? cr : std::min(cr, lf);
        if (!e)
            break;
        add(p - data, e - data);
        p = e + 1;
        if (*e == '\r' && p < end && *p == '\n')
            ++p;
    }
    if (p < end)
        add(p - data, n);
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(path, file.errorString()));
    return file.readAll();
}

} // namespace

QStringList ReadBankFile(const QString& path) {
    // Split on the bytes and decode line by line: line breaks are the same in both encodings,
    // and the whole file never has to exist a second time as one text.
    const QByteArray bytes = readAll(path);
    const char* data = bytes.constData();
    QStringList lines;
    splitLines(data, bytes.size(), [&](qsizetype from, qsizetype to) {
        lines.append(fromWindows1252(QByteArray::fromRawData(data + from, to - from)));
    });
    return lines;
}

BankFileLines ReadBankFileLines(const QString& path) {
    BankFileLines lines;
    qsizetype size = 0;
    auto file = std::make_shared<QFile>(path);
    if (file->open(QIODevice::ReadOnly) && file->size() > 0) {
        size = file->size();
        if (uchar* map = file->map(0, size)) {
            lines.mapped_ = std::move(file);
            lines.data_ = reinterpret_cast<const char*>(map);
        }
    }
    if (!lines.data_) {
        lines.bytes_ = readAll(path);
        lines.data_ = lines.bytes_.constData();
        size = lines.bytes_.size();
    }
    // Bank files have lines of one width: the first one tells about how many there are.
    if (const void* end = std::memchr(lines.data_, '\n', std::size_t(std::min<qsizetype>(size, 4096))))
        lines.spans_.reserve(std::size_t(size / (static_cast<const char*>(end) - lines.data_ + 1) + 16));
    splitLines(lines.data_, size, [&](qsizetype from, qsizetype to) { lines.spans_.emplace_back(from, to); });
    return lines;
}

} // namespace praxo

#include "AsideFile.h"

#include "Errors.h"
#include "OsReason.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <climits>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <unistd.h>

namespace praxo {

namespace {

QString kindOf(mode_t mode) {
    if (S_ISLNK(mode)) return QStringLiteral("um link simbólico");
    if (S_ISDIR(mode)) return QStringLiteral("uma pasta");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("um dispositivo");
    if (S_ISFIFO(mode)) return QStringLiteral("um pipe");
    if (S_ISSOCK(mode)) return QStringLiteral("um socket");
    return QStringLiteral("um arquivo especial");
}

QString randomTag() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString tag;
    for (int i = 0; i < 8; ++i)
        tag += QLatin1Char(kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters) - 1)]);
    return tag;
}

} // namespace

} // namespace praxo

// Defined only by a module the host tests preload, to stop a run the moment before a file is
// moved into place, as a kill would; the shipped programs define nothing and nothing happens.
extern "C" void praxo_aside_before_move(const char* path) __attribute__((weak));

namespace praxo {

namespace {

void beforeMove(const QByteArray& path) {
    if (praxo_aside_before_move)
        praxo_aside_before_move(path.constData());
}

} // namespace

void CheckOutputTarget(const QString& path) {
    if (path.trimmed().isEmpty())
        throw Error(QStringLiteral("O nome do arquivo a gravar não foi informado."));
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        const int code = errno;
        if (code == ENOENT)
            return;
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, OsReason(code)));
    }
    if (!S_ISREG(info.st_mode))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": o destino existe e é %2, não um arquivo comum.")
                        .arg(path, kindOf(info.st_mode)));
}

qsizetype LongestNameWrittenAside(int levels) { return qsizetype(NAME_MAX) - levels * (int(sizeof "...parte") - 1 + 8); }

AsideFile::AsideFile(const QString& path) : path_(path) {
    CheckOutputTarget(path);
    const QFileInfo info(path);
    // The aside name is the file's with a dot before and a tag after: a name the file system
    // takes may still be too long for it, and that is the reason to give.
    const qsizetype bytes = QFile::encodeName(info.fileName()).size();
    if (bytes > LongestNameWrittenAside(1))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": o nome tem %2 bytes, e o arquivo provisório "
                                   "em que ele é escrito até ficar completo tem %3 a mais, além dos %4 que o sistema de "
                                   "arquivos aceita; use um nome de até %5 bytes.")
                        .arg(path)
                        .arg(bytes)
                        .arg(NAME_MAX - LongestNameWrittenAside(1))
                        .arg(NAME_MAX)
                        .arg(LongestNameWrittenAside(1)));
    const QString folder = info.path();
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        const QString candidate =
            QDir(folder).filePath(QStringLiteral(".%1.%2.parte").arg(info.fileName(), randomTag()));
        fd_ = ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                     0600);
        if (fd_ >= 0) {
            aside_ = candidate;
        } else if (errno != EEXIST) {
            const int code = errno;
            throw Error(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(path, OsReason(code)));
        }
    }
    if (fd_ < 0)
        throw Error(QStringLiteral("Não foi possível criar o arquivo \"%1\": nenhum nome livre ao lado dele.").arg(path));
    // The mode stays 0600 whatever the umask allowed at creation.
    ::fchmod(fd_, 0600);
}

AsideFile::~AsideFile() {
    close();
    if (!moved_ && !kept_ && !aside_.isEmpty())
        ::unlink(QFile::encodeName(aside_).constData());
}

QIODevice& AsideFile::Device() {
    if (!device_) {
        if (fd_ < 0)
            throw Error(QStringLiteral("O arquivo \"%1\" não está aberto para gravação.").arg(path_));
        device_ = std::make_unique<QFile>();
        if (!device_->open(fd_, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            throw Error(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(path_, device_->errorString()));
    }
    return *device_;
}

void AsideFile::StartWriteback() {
    if (fd_ < 0)
        return;
    if (device_)
        device_->flush();
    // Only a hint: a failure to write shows in the sync before the move.
    ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void AsideFile::close() {
    if (device_)
        device_->close();
    device_.reset();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void AsideFile::Write(QByteArrayView bytes) {
    if (fd_ < 0)
        throw Error(QStringLiteral("O arquivo \"%1\" não está aberto para gravação.").arg(path_));
    if (device_)
        device_->flush();
    const char* at = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, at, std::size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int code = errno;
            throw Error(QStringLiteral("Erro ao gravar o arquivo \"%1\": %2").arg(path_, OsReason(code)));
        }
        at += n;
        left -= n;
    }
}

// The aside file is opened again by its name, never followed through a link, and checked and
// set private through that descriptor: a library may have replaced it by writing aside itself,
// and nothing else may have taken its place.
int AsideFile::checkedAside() {
    if (device_ && !device_->flush())
        throw Error(QStringLiteral("Erro ao gravar o arquivo \"%1\": %2").arg(path_, device_->errorString()));
    close();
    const int fd = ::open(QFile::encodeName(aside_).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        if (fd >= 0)
            ::close(fd);
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": o arquivo provisório \"%2\" foi trocado.")
                        .arg(path_, aside_));
    }
    if (::fchmod(fd, 0600) != 0 || ::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        throw Error(QStringLiteral("Erro ao gravar o arquivo \"%1\": %2").arg(path_, OsReason(code)));
    }
    return fd;
}

void AsideFile::MoveIntoPlace() {
    if (moved_)
        return;
    const int fd = checkedAside();
    // The target may have been replaced by something else since the file was opened.
    try {
        CheckOutputTarget(path_);
    } catch (...) {
        ::close(fd);
        throw;
    }
    beforeMove(QFile::encodeName(path_));
    const int moved = ::rename(QFile::encodeName(aside_).constData(), QFile::encodeName(path_).constData());
    const int code = errno;
    ::close(fd);
    if (moved != 0)
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path_, OsReason(code)));
    moved_ = true;
}

bool AsideFile::MoveIntoFreePlace() {
    if (moved_)
        return true;
    const int fd = checkedAside();
    const QByteArray aside = QFile::encodeName(aside_);
    const QByteArray path = QFile::encodeName(path_);
    beforeMove(path);
    // One step that fails when the name is taken; where the file system cannot rename so, a
    // hard link claims the name just as atomically and the aside name is then let go.
    int claimed = int(::syscall(SYS_renameat2, AT_FDCWD, aside.constData(), AT_FDCWD, path.constData(), RENAME_NOREPLACE));
    int code = errno;
    bool linked = false;
    if (claimed != 0 && (code == EINVAL || code == ENOSYS)) {
        claimed = ::link(aside.constData(), path.constData());
        code = errno;
        linked = claimed == 0;
    }
    ::close(fd);
    if (claimed != 0) {
        if (code == EEXIST)
            return false;
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path_, OsReason(code)));
    }
    if (linked)
        ::unlink(aside.constData());
    moved_ = true;
    return true;
}

namespace {

// ".NAME.TAG.parte" -> "NAME": exactly the names the constructor makes, a tag of eight
// letters or digits.
QString asideOf(const QString& name) {
    if (!name.startsWith(u'.') || !name.endsWith(QLatin1String(".parte")))
        return {};
    const qsizetype tag = name.size() - int(sizeof ".parte") + 1 - 8;
    if (tag < 3 || name.at(tag - 1) != u'.')
        return {};
    for (qsizetype i = tag; i < tag + 8; ++i)
        if (!name.at(i).isLower() && !name.at(i).isDigit())
            return {};
    return name.mid(1, tag - 2);
}

} // namespace

QString AsideTargetName(const QString& name) {
    // A writer that writes aside itself makes an aside file of the aside file: it is one of
    // the same target.
    QString target = asideOf(name);
    for (QString inner = asideOf(target); !inner.isEmpty(); inner = asideOf(target))
        target = inner;
    return target;
}

QStringList AsideFilesLeftIn(const QString& folder, const QString& fileName) {
    QStringList left;
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    for (const QString& name : dir.entryList({QStringLiteral(".*.parte")}, QDir::Files | QDir::Hidden | QDir::System,
                                             QDir::Name)) {
        const QString target = AsideTargetName(name);
        if (!target.isEmpty() && (fileName.isEmpty() || target == fileName))
            left << dir.filePath(name);
    }
    return left;
}

void WriteFileAside(const QString& path, QByteArrayView bytes) {
    AsideFile file(path);
    file.Write(bytes);
    file.MoveIntoPlace();
}

} // namespace praxo

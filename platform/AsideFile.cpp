#include "AsideFile.h"

#include "Errors.h"
#include "OsReason.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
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

// Tests stop a run at the moment before a file is moved into place, as a kill would:
// PRAXO_TEST_KILL_BEFORE_MOVE names the file.
void killPointBeforeMove(const QString& path) {
    const char* name = std::getenv("PRAXO_TEST_KILL_BEFORE_MOVE");
    if (name && *name && QFileInfo(path).fileName() == QString::fromLocal8Bit(name))
        ::raise(SIGKILL);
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

AsideFile::AsideFile(const QString& path) : path_(path) {
    CheckOutputTarget(path);
    const QFileInfo info(path);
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
    if (!moved_ && !aside_.isEmpty())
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

void AsideFile::MoveIntoPlace() {
    if (moved_)
        return;
    if (device_ && !device_->flush())
        throw Error(QStringLiteral("Erro ao gravar o arquivo \"%1\": %2").arg(path_, device_->errorString()));
    if (fd_ >= 0 && ::fsync(fd_) != 0) {
        const int code = errno;
        throw Error(QStringLiteral("Erro ao gravar o arquivo \"%1\": %2").arg(path_, OsReason(code)));
    }
    close();
    const QByteArray aside = QFile::encodeName(aside_);
    struct stat info {};
    if (::lstat(aside.constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": o arquivo provisório \"%2\" foi trocado.")
                        .arg(path_, aside_));
    ::chmod(aside.constData(), 0600);
    // The target may have been replaced by something else since the file was opened.
    CheckOutputTarget(path_);
    killPointBeforeMove(path_);
    if (::rename(aside.constData(), QFile::encodeName(path_).constData()) != 0) {
        const int code = errno;
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path_, OsReason(code)));
    }
    moved_ = true;
}

void WriteFileAside(const QString& path, QByteArrayView bytes) {
    AsideFile file(path);
    file.Write(bytes);
    file.MoveIntoPlace();
}

} // namespace praxo

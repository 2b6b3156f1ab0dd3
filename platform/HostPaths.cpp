/*
 * Resolves the executable's folder, unless one was set to replace it, and creates private
 * temporary folders on demand. Both answers rest on process-wide statics; a mutex guards the
 * record of folders made.
 */
#include "HostPaths.h"

#include "Errors.h"
#include "OsReason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace praxo {
namespace {
// A function-local static is built on first use, so it is ready even for calls made during static
// initialisation.
QString& overrideDir() {
    static QString dir;
    return dir;
}
} // namespace

QString HostProgramDir() {
    if (!overrideDir().isEmpty())
        return overrideDir();
    // /proc works before (and without) a QCoreApplication.
    QFileInfo exe(QStringLiteral("/proc/self/exe"));
    return QFileInfo(exe.symLinkTarget()).absolutePath();
}

void SetHostProgramDir(const QString& dir) { overrideDir() = dir; }

QString TemporaryDir() {
    // One folder per temporary folder: a test may point TMPDIR elsewhere between runs.
    static std::mutex mutex;
    static QHash<QString, QString> made;
    const QString base = QDir::tempPath();
    const std::lock_guard<std::mutex> lock(mutex);
    const auto it = made.constFind(base);
    // A folder deleted since it was made fails this test, and a new one replaces its entry.
    if (it != made.constEnd() && QFileInfo(*it).isDir())
        return *it;
    // mkdtemp overwrites the six X's in place, so it needs this writable buffer, which then holds
    // the real name.
    QByteArray name = QFile::encodeName(base + QStringLiteral("/praxo-XXXXXX"));
    if (!::mkdtemp(name.data())) {
        const int code = errno;
        throw Error(QStringLiteral("Não foi possível criar uma pasta temporária em \"%1\" (TMPDIR): %2")
                        .arg(base, OsReason(code)));
    }
    return made[base] = QFile::decodeName(name);
}

} // namespace praxo

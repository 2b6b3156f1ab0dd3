#include "HostPaths.h"

#include <QDir>
#include <QFileInfo>

namespace praxo {
namespace {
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

QString TemporaryDir() { return QDir::tempPath(); }

} // namespace praxo

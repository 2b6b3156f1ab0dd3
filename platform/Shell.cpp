/*
 * Passes open and print requests to one replaceable backend; the default starts xdg-open or lp
 * detached and reports whether it started, not whether it succeeded.
 */
#include "Shell.h"

#include "Settings.h"

#include <QProcess>
#include <QStringList>

namespace praxo {
namespace {
std::shared_ptr<ShellBackend>& slot() {
    static std::shared_ptr<ShellBackend> backend = std::make_shared<DesktopShell>();
    return backend;
}
} // namespace

bool DesktopShell::Open(const QString& path) {
    return QProcess::startDetached(QStringLiteral("xdg-open"), {path});
}

bool DesktopShell::Print(const QString& path) {
    QStringList args;
    const QString printer = Setting(QStringLiteral("PRINTER"));
    if (!printer.isEmpty())
        args << QStringLiteral("-d") << printer;
    // Ends lp's options, so a path starting with a dash is still a file.
    args << QStringLiteral("--") << path;
    return QProcess::startDetached(QStringLiteral("lp"), args);
}

ShellBackend& Shell() { return *slot(); }

void SetShellBackend(std::shared_ptr<ShellBackend> backend) {
    // A null backend restores the desktop one.
    slot() = backend ? std::move(backend) : std::make_shared<DesktopShell>();
}

} // namespace praxo

/*
 * Starts the connection first, then gives Tolvane that live handle and Tolvane_2 a text of
 * settings. A non-zero code from either binding call ends the construction with an Error. Teardown
 * runs the other way round, so the handle lent to Tolvane outlives the library.
 */
#include "HostRuntime.h"

#include "platform/Errors.h"

#include <vector>

namespace praxo::host {
namespace {

void check(int rc, const QString& what) {
    if (rc != 0)
        throw Error(QStringLiteral("%1 falhou (código %2).").arg(what).arg(rc));
}

// One KEY=value per line, parted by CRLF. The password line is left out altogether when there is
// no password.
QString connectionText(const HostSettings& s) {
    QStringList lines;
    lines << QStringLiteral("SERVER NAME=") + s.ServerName();
    lines << QStringLiteral("USER NAME=") + s.user;
    if (!s.password.isEmpty())
        lines << QStringLiteral("PASSWORD=") + s.password;
    lines << QStringLiteral("DEFAULT COMPANY=") + QString::number(s.company);
    lines << QStringLiteral("LANGUAGE=") + QString::number(s.language);
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

HostRuntime::HostRuntime(HostSettings settings) : settings_(std::move(settings)) {
    connection_ = std::make_unique<HostConnection>(settings_);
    connection_->WriteSessionRows(settings_);

    tolvane_ = std::make_unique<LoadedLibrary>(settings_.libraryDir, QStringLiteral("Tolvane"));
    check(tolvane_->Bind<DBSyncFn>(QStringLiteral("DBSync"))(nullptr, connection_->Handle(), nullptr),
          QStringLiteral("DBSync"));

    tolvane2_ = std::make_unique<LoadedLibrary>(settings_.libraryDir, QStringLiteral("Tolvane_2"));
    // Kept in a named variable so that the bytes behind constData() live through the call.
    const QByteArray text = connectionText(settings_).toUtf8();
    check(tolvane2_->Bind<DBSyncXEFn>(QStringLiteral("DBSyncXE"))(nullptr, nullptr, text.constData()),
          QStringLiteral("DBSyncXE"));
}

HostRuntime::~HostRuntime() {
    // A library that exports no LibExit is simply passed over.
    for (auto* library : {tolvane2_.get(), tolvane_.get()})
        if (library)
            if (auto exit = reinterpret_cast<LibExitFn>(library->Find(QStringLiteral("LibExit"))))
                exit();
    tolvane2_.reset();
    tolvane_.reset();
    connection_.reset();
}

// Resolving is not enough, since DBSyncXE is an export too: the library's own `question` function
// must also answer exactly 1. If Tolvane_2 lacks that function, no name is accepted.
void* HostRuntime::registeredExport(const QString& name, const char* question) const {
    using IsRegisteredFn = int (*)(const char*);
    const auto isRegistered = reinterpret_cast<IsRegisteredFn>(tolvane2_->FindOwn(QLatin1String(question)));
    if (!isRegistered || name.trimmed().isEmpty())
        return nullptr;
    void* address = tolvane2_->FindOwn(name);
    return address && isRegistered(name.toLatin1().constData()) == 1 ? address : nullptr;
}

QString HostRuntime::SessionReport(LoadedLibrary& library) {
    auto report = library.Bind<SessionReportFn>(QStringLiteral("PraxoSessionReport"));
    std::vector<char> buffer(512);
    // The return value is the size needed, terminating zero included, because the text is read up
    // to that zero. A 300-byte report takes one call; one of 700 grows the buffer to 700 and asks
    // again.
    int needed = report(buffer.data(), int(buffer.size()));
    if (needed > int(buffer.size())) {
        buffer.resize(size_t(needed));
        needed = report(buffer.data(), int(buffer.size()));
    }
    if (needed <= 0)
        throw Error(QStringLiteral("%1 não informou a sessão.").arg(library.Name()));
    return QString::fromUtf8(buffer.data());
}

} // namespace praxo::host

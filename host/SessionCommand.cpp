// "session": loads both libraries, binds them to the database and shows what each sees.
#include "Commands.h"
#include "HostRuntime.h"

#include <cstdio>

namespace praxo::host {
namespace {

int runSession(const CommandContext&) {
    HostRuntime runtime(HostSettings::Load());
    std::printf("Tolvane\n%s\n\nTolvane_2\n%s\n",
                HostRuntime::SessionReport(runtime.Tolvane()).toUtf8().constData(),
                HostRuntime::SessionReport(runtime.Tolvane2()).toUtf8().constData());
    return ExitOk;
}

const RegisterCommand registration(
    QStringLiteral("session"),
    QStringLiteral("carrega as duas bibliotecas, mostra usuário, empresa, idioma e hora do servidor das sessões, descarrega"),
    runSession, CommandHelp{QString(), {}, QStringLiteral("praxo-host session"), {}});

} // namespace
} // namespace praxo::host

// praxo-host: the stand-in for the host ERP program. Opens the database, loads both
// libraries, binds their exports by name and runs the export a command names.
#include "Commands.h"
#include "HostSettings.h"
#include "UserErrorText.h"

#include "database/DatabaseError.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Settings.h"
#include "platform/widgets/GuardedApplication.h"
#include "platform/widgets/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

using namespace praxo;
using namespace praxo::host;

namespace {

bool isHelp(const QString& a) {
    return a == QLatin1String("--help") || a == QLatin1String("-h");
}

// Qt aborts the process when its platform cannot open a display; say so before it tries.
bool displayAvailable() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return true;  // offscreen, minimal, vnc... need no display
    if (platform.startsWith("wayland"))
        return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The runtime folder Qt asks for when XDG_RUNTIME_DIR is unset: made with mkdtemp under
// the user's temporary folder and removed at the end of the run.
struct RuntimeFolder {
    QString made;
    RuntimeFolder() {
        if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            return;
        QByteArray name = QFile::encodeName(QDir::tempPath() + QStringLiteral("/praxo-runtime-XXXXXX"));
        if (!::mkdtemp(name.data()))
            return;  // Qt then warns and goes on without one
        made = QFile::decodeName(name);
        qputenv("XDG_RUNTIME_DIR", name);
    }
    ~RuntimeFolder() {
        if (!made.isEmpty())
            QDir(made).removeRecursively();
    }
};

} // namespace

int main(int argc, char** argv) {
    bool gui = false, yes = false;
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gui") == 0) gui = true;
        else if (std::strcmp(argv[i], "--yes") == 0) yes = true;
        else args << QString::fromLocal8Bit(argv[i]);
    }

    // Help needs neither the application nor a display.
    if (args.isEmpty()) {
        std::fputs(GeneralHelpText().toUtf8().constData(), stderr);
        return ExitUsage;
    }
    if (isHelp(args.first()) || args.first() == QLatin1String("help")) {
        const QString topic = args.value(1);
        if (topic.isEmpty()) {
            std::fputs(GeneralHelpText().toUtf8().constData(), stdout);
            return ExitOk;
        }
        const auto it = CommandRegistry().find(topic);
        if (it == CommandRegistry().end()) {
            PrintMessage({}, QStringLiteral("comando desconhecido: %1 (veja praxo-host help)").arg(topic));
            return ExitUsage;
        }
        std::fputs(CommandHelpText(topic, it->second).toUtf8().constData(), stdout);
        return ExitOk;
    }
    const QString name = args.takeFirst();
    const auto it = CommandRegistry().find(name);
    if (it == CommandRegistry().end()) {
        PrintMessage({}, QStringLiteral("comando desconhecido: %1 (veja praxo-host help)").arg(name));
        return ExitUsage;
    }
    args = RenameOldSpellings(name, it->second, args);
    if (std::any_of(args.begin(), args.end(), isHelp)) {
        std::fputs(CommandHelpText(name, it->second).toUtf8().constData(), stdout);
        return ExitOk;
    }

    // Settings are checked before any work, whether the command reaches the database or not.
    try {
        CheckSettings();
    } catch (const Error& e) {
        PrintMessage(name, e.message());
        return ExitEnvironment;
    }

    // Headless runs need no display; the libraries' widgets still have an application.
    if (!gui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (gui && !displayAvailable()) {
        PrintMessage({}, QStringLiteral("--gui precisa de uma tela: defina DISPLAY (ou WAYLAND_DISPLAY) ou rode sem --gui"));
        return ExitEnvironment;
    }
    // Qt wants a private runtime folder; a root shell or a CI job often has none. It is made
    // afresh (never a name in the temporary folder that someone else could have made first)
    // and removed when the run ends.
    const RuntimeFolder runtimeFolder;
    GuardedApplication app(argc, argv);

    if (gui) {
        SetDialogBackend(std::make_shared<QtDialogs>());
    } else {
        auto scripted = std::make_shared<ScriptedDialogs>(true);
        scripted->SetDefaultConfirmation(yes);
        SetDialogBackend(scripted);
    }

    // A connection lost on the way ends every command alike, whatever the step that met it
    // made of it (a library answers only that it failed).
    const auto ended = [&name](int code) {
        if (code != ExitFailed || !ConnectionWasLost())
            return code;
        PrintMessage(name, LostConnectionText());
        return int(ExitEnvironment);
    };
    try {
        return ended(it->second.run(CommandContext{args}));
    } catch (const ConfigurationError& e) {
        PrintMessage(name, e.message());
        return ExitEnvironment;
    } catch (const DatabaseError& e) {
        // The server's own text goes after the sentence, never into it.
        PrintMessage(name, UserErrorText(e));
        // A database the settings cannot reach is a settings problem.
        return IsUnreachableDatabase(e) ? ExitEnvironment : ended(ExitFailed);
    } catch (const Error& e) {
        PrintMessage(name, e.message());
        return ended(ExitFailed);
    } catch (const std::exception& e) {
        PrintMessage(name, QStringLiteral("erro inesperado: %1").arg(QString::fromLocal8Bit(e.what())));
        return ended(ExitFailed);
    }
}

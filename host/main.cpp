// praxo-host: the stand-in for the host ERP program. Opens the database, loads both
// libraries, binds their exports by name and runs the export a command names.
#include "Commands.h"

#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/ScriptedDialogs.h"
#include "platform/widgets/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <unistd.h>

using namespace praxo;
using namespace praxo::host;

namespace {

void printHelp() {
    std::printf("Usage: praxo-host [--gui] [--yes] COMMAND [ARGS]\n\n"
                "Options:\n"
                "  --gui    show Qt dialogs and screens (default: headless, boxes on stderr)\n"
                "  --yes    headless: answer Yes to confirmations\n\n"
                "Settings come from PRAXO_* variables or the file named by PRAXO_CONFIG:\n"
                "  PRAXO_DB_HOST, PRAXO_DB_PORT, PRAXO_DB_NAME (praxo_dev), PRAXO_DB_USER (praxo_app),\n"
                "  PRAXO_DB_PASSWORD, PRAXO_COMPANY (1), PRAXO_LANGUAGE (1), PRAXO_LIB_DIR\n"
                "  (default: the local cluster of scripts/db.sh)\n\n"
                "Commands:\n");
    for (const auto& [name, command] : CommandRegistry())
        std::printf("  %-10s %s\n", name.toUtf8().constData(), command.summary.toUtf8().constData());
}

} // namespace

int main(int argc, char** argv) {
    bool gui = false, yes = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gui") == 0) gui = true;
        if (std::strcmp(argv[i], "--yes") == 0) yes = true;
    }
    // Headless runs need no display; the libraries' widgets still have an application.
    if (!gui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Qt wants a private runtime folder; a root shell or a CI job often has none.
        const QString dir = QDir::tempPath() + QStringLiteral("/praxo-runtime-") + QString::number(getuid());
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir.toLocal8Bit());
    }
    QApplication app(argc, argv);

    QStringList args = app.arguments().mid(1);
    args.removeAll(QStringLiteral("--gui"));
    args.removeAll(QStringLiteral("--yes"));
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h") ||
        args.first() == QLatin1String("help")) {
        printHelp();
        return args.isEmpty() ? 2 : 0;
    }

    if (gui) {
        SetDialogBackend(std::make_shared<QtDialogs>());
    } else {
        auto scripted = std::make_shared<ScriptedDialogs>(true);
        scripted->SetDefaultConfirmation(yes);
        SetDialogBackend(scripted);
    }

    const QString name = args.takeFirst();
    auto it = CommandRegistry().find(name);
    if (it == CommandRegistry().end()) {
        std::fprintf(stderr, "praxo-host: unknown command \"%s\" (see --help)\n", name.toUtf8().constData());
        return 2;
    }
    try {
        return it->second.run(CommandContext{args});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "praxo-host: %s\n", e.what());
        return 1;
    }
}

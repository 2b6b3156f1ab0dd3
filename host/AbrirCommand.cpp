// "abrir": opens a screen a library exports, by its export name, the way the ERP's menu
// does. Only names in the library's own list of screen exports are bound.
#include "Commands.h"
#include "HostRuntime.h"

#include "platform/Errors.h"

#include <QCoreApplication>

#include <cstdio>

namespace praxo::host {
namespace {

using ScreenExportFn = int (*)(void*, bool);
using ScreenListFn = int (*)(char*, int);

const char* const kUsage =
    "Uso: praxo-host [--gui] abrir EXPORTACAO [--modal]\n"
    "\n"
    "Abre uma tela exportada por Tolvane ou Tolvane_2 pelo nome da exportação.\n"
    "\n"
    "Opções:\n"
    "  --modal   mostra a tela modal e retorna quando ela for fechada\n"
    "            (sem ela, a tela fica aberta até a janela ser fechada)\n"
    "  --help    mostra esta ajuda\n"
    "\n"
    "Exemplo:\n"
    "  praxo-host --gui abrir Ex_F_Moeda --modal\n";

QStringList screenExports(LoadedLibrary& library) {
    auto list = reinterpret_cast<ScreenListFn>(library.Find(QStringLiteral("PraxoScreenExports")));
    if (!list)
        return {};
    QByteArray buffer(list(nullptr, 0), '\0');
    list(buffer.data(), int(buffer.size()));
    return QString::fromUtf8(buffer.constData()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

int runAbrir(const CommandContext& context) {
    QStringList args = context.arguments;
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        std::printf("%s", kUsage);
        return 0;
    }
    const bool modal = args.removeAll(QStringLiteral("--modal")) > 0;
    if (args.size() != 1 || args.first().startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    const QString name = args.first();
    HostRuntime runtime(HostSettings::Load());
    for (LoadedLibrary* library : {&runtime.Tolvane(), &runtime.Tolvane2()}) {
        if (!screenExports(*library).contains(name))
            continue;
        auto open = library->Bind<ScreenExportFn>(name);
        const int result = open(nullptr, modal);
        if (!modal && result == 0 && QCoreApplication::instance())
            QCoreApplication::exec();  // the screen stays until its window is closed
        return result == 0 ? 0 : 1;
    }
    QStringList known = screenExports(runtime.Tolvane()) + screenExports(runtime.Tolvane2());
    std::fprintf(stderr, "praxo-host: \"%s\" não é uma tela exportada (telas: %s)\n", name.toUtf8().constData(),
                 known.join(QStringLiteral(", ")).toUtf8().constData());
    return 2;
}

const RegisterCommand registration(QStringLiteral("abrir"),
                                   QStringLiteral("abrir EXPORTACAO [--modal]: open a screen a library exports"),
                                   runAbrir);

} // namespace
} // namespace praxo::host

// "abrir": opens a screen a library exports, by its export name, the way the ERP's menu
// does. Only names in the library's own list of screen exports are bound.
#include "CommandOptions.h"
#include "Commands.h"
#include "HostRuntime.h"
#include "Screens.h"

#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

namespace praxo::host {
namespace {

using ScreenExportFn = int (*)(void*, bool);
using ScreenListFn = int (*)(char*, int);

const QString kName = QStringLiteral("abrir");

// A library that lacks the list export gives an empty list, so its screens count as unknown
// instead of failing the command.
QStringList screenExports(LoadedLibrary& library) {
    auto list = reinterpret_cast<ScreenListFn>(library.Find(QStringLiteral("PraxoScreenExports")));
    if (!list)
        return {};
    // The first call passes no buffer and returns the size needed, and the second fills a buffer
    // of that size. The text is then read up to its first zero byte and split into one name per
    // line.
    QByteArray buffer(list(nullptr, 0), '\0');
    list(buffer.data(), int(buffer.size()));
    return QString::fromUtf8(buffer.constData()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

struct Options {
    QStringList exportacoes;
    bool modal = false;
};

const OptionTable<Options> kOptions = OptionTable<Options>{
    {
        Argument<Options>(QStringLiteral("EXPORTACAO"), QStringLiteral("nome da exportação da tela (Tolvane ou Tolvane_2; veja abaixo)")),
        Flag(QStringLiteral("--modal"), &Options::modal,
             QStringLiteral("mostra a tela modal e retorna quando ela for fechada (sem ela, a tela fica aberta até a janela ser "
                            "fechada)")),
    },
    InvalidArgumentTexts()}
    .Arguments([](Options& o, const QString& a, QString&) {
        // Every positional argument is accepted here, so that runAbrir can count them and quote
        // surplus ones back in its message.
        o.exportacoes << a;
        return true;
    });

// Checks the command line before building the runtime, then looks for the name in each library's
// list and opens the screen from the first that has it. Exit is 0 when the export returns 0, 1
// when it returns anything else, and a usage code for a bad command line, an unknown name or a run
// without a display.
int runAbrir(const CommandContext& context) {
    Options o;
    QString problem;
    if (!kOptions.Parse(context.arguments, o, problem)) return UsageError(kName, problem);
    if (o.exportacoes.size() != 1)
        return UsageError(kName, o.exportacoes.isEmpty()
                                     ? QStringLiteral("informe a exportação da tela")
                                     : QStringLiteral("argumento inválido: %1").arg(o.exportacoes.join(QLatin1Char(' '))));
    const bool modal = o.modal;
    const QString name = o.exportacoes.first();
    HostRuntime runtime(HostSettings::Load());
    // Tolvane is asked before Tolvane_2, so a name listed by both opens from Tolvane. Bind is
    // reached only for a name found in the list.
    for (LoadedLibrary* library : {&runtime.Tolvane(), &runtime.Tolvane2()}) {
        if (!screenExports(*library).contains(name))
            continue;
        // Without a display the window would wait for a click that never comes.
        if (!Dialogs().Interactive())
            return UsageError(kName, QStringLiteral("a tela precisa de --gui"));
        auto open = library->Bind<ScreenExportFn>(name);
        const int result = open(nullptr, modal);
        // A modeless export returns while its window is still open, so the event loop has to run
        // here or the process would end and take the window with it. A failed open skips the loop,
        // which would have no window to wait for.
        if (!modal && result == 0 && QCoreApplication::instance())
            QCoreApplication::exec();  // the screen stays until its window is closed
        return result == 0 ? 0 : 1;
    }
    QStringList known = screenExports(runtime.Tolvane()) + screenExports(runtime.Tolvane2());
    PrintMessage(kName, QStringLiteral("\"%1\" não é uma tela exportada (telas: %2)").arg(name, known.join(QStringLiteral(", "))));
    return ExitUsage;
}

// Every screen of both libraries, with its caption and what it is for.
QString screenList() {
    // The longest export name sets the column width, and the negative width passed to arg pads on
    // the right. With a longest name of 12 characters, "Ex_F_Moeda" (10) gets two extra spaces.
    qsizetype width = 0;
    for (const Screen& s : KnownScreens())
        width = std::max(width, qsizetype(qstrlen(s.exportName)));
    QString text = QStringLiteral("Telas (exportação, título da janela, para quê):\n");
    for (const Screen& s : KnownScreens())
        text += QStringLiteral("  %1  %2 — %3\n")
                    .arg(QString::fromUtf8(s.exportName), -int(width))
                    .arg(QString::fromUtf8(s.caption), QString::fromUtf8(s.what));
    return text + QStringLiteral("Sem --gui a tela é recusada (saída 2).");
}

// Built during static initialisation from kName and kOptions, so it has to stay below both:
// objects of one source file are initialised in the order they are defined.
const RegisterCommand registration(
    kName, QStringLiteral("abre uma tela exportada por uma das bibliotecas, pelo nome da exportação"), runAbrir,
    CommandHelp{QStringLiteral("EXPORTACAO [--modal]"),
                kOptions.Help(),
                QStringLiteral("praxo-host --gui abrir Ex_F_Moeda --modal"),
                screenList()});

} // namespace
} // namespace praxo::host

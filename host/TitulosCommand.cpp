// "titulos": opens the receivable-title list of the Tolvane library (the export
// Ex_F_Titulo_Receber_Novo), the same as "abrir Ex_F_Titulo_Receber_Novo".
#include "Commands.h"

#include "platform/Dialogs.h"

namespace praxo::host {
namespace {

const QString kName = QStringLiteral("titulos");

int runTitulos(const CommandContext& context) {
    QStringList args = context.arguments;
    for (const QString& a : args)
        if (a != QLatin1String("--modal"))
            return UsageError(kName, QStringLiteral("argumento inválido: %1").arg(a));
    // Without a display the list would wait for a click that never comes.
    if (!Dialogs().Interactive())
        return UsageError(kName, QStringLiteral("a tela precisa de --gui"));
    args.prepend(QStringLiteral("Ex_F_Titulo_Receber_Novo"));
    return CommandRegistry().at(QStringLiteral("abrir")).run(CommandContext{args});
}

const RegisterCommand registration(
    kName, QStringLiteral("abre a lista de títulos a receber com seu editor"), runTitulos,
    CommandHelp{QStringLiteral("[--modal]"),
                {{QStringLiteral("--modal"), QStringLiteral("mostra a lista modal e retorna quando ela for fechada")}},
                QStringLiteral("praxo-host --gui titulos"),
                {}});

} // namespace
} // namespace praxo::host

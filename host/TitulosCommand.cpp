// "titulos": opens the receivable-title list of the Tolvane library (the export
// Ex_F_Titulo_Receber_Novo), the same as "abrir Ex_F_Titulo_Receber_Novo". --standin
// serves the boletos of the web-service accounts ("PM", "PA") from the loopback stand-in
// of the service while the list is open.
#include "Commands.h"
#include "ServicoBoletosLocal.h"

#include "platform/Dialogs.h"

namespace praxo::host {
namespace {

const QString kName = QStringLiteral("titulos");

int runTitulos(const CommandContext& context) {
    QStringList args;
    bool standin = false;
    for (const QString& a : context.arguments) {
        if (a == QLatin1String("--standin"))
            standin = true;
        else if (a == QLatin1String("--modal"))
            args << a;
        else
            return UsageError(kName, QStringLiteral("argumento inválido: %1").arg(a));
    }
    // Without a display the list would wait for a click that never comes.
    if (!Dialogs().Interactive())
        return UsageError(kName, QStringLiteral("a tela precisa de --gui"));
    std::unique_ptr<standin::PlugBoletoStandIn> servico;
    if (standin) {
        servico = IniciaServicoBoletosLocal();
        PrintMessage(kName, QStringLiteral("serviço de boletos local em %1").arg(QString::fromStdString(servico->Endereco())));
    }
    args.prepend(QStringLiteral("Ex_F_Titulo_Receber_Novo"));
    return CommandRegistry().at(QStringLiteral("abrir")).run(CommandContext{args});
}

const RegisterCommand registration(
    kName, QStringLiteral("abre a lista de títulos a receber com seu editor"), runTitulos,
    CommandHelp{QStringLiteral("[--modal] [--standin]"),
                {{QStringLiteral("--modal"), QStringLiteral("mostra a lista modal e retorna quando ela for fechada")},
                 {QStringLiteral("--standin"),
                  QStringLiteral("atende os boletos das contas do serviço de boletos (PM, PA) pelo serviço local (127.0.0.1)")}},
                QStringLiteral("praxo-host --gui titulos"),
                {}});

} // namespace
} // namespace praxo::host

// "titulos": opens the receivable-title list of the Tolvane library (the export
// Ex_F_Titulo_Receber_Novo), the same as "abrir Ex_F_Titulo_Receber_Novo". --standin
// serves the boletos of the web-service accounts ("PM", "PA") from the loopback stand-in
// of the service while the list is open.
#include "CommandOptions.h"
#include "Commands.h"
#include "ServicoBoletosLocal.h"

#include "platform/Dialogs.h"

namespace praxo::host {
namespace {

const QString kName = QStringLiteral("titulos");

struct Options {
    bool modal = false;
    bool standin = false;
};

const OptionTable<Options> kOptions{
    {
        Flag(QStringLiteral("--modal"), &Options::modal, QStringLiteral("mostra a lista modal e retorna quando ela for fechada")),
        Flag(QStringLiteral("--standin"), &Options::standin,
             QStringLiteral("atende os boletos das contas do serviço de boletos (PM, PA) pelo serviço local (127.0.0.1)")),
    },
    InvalidArgumentTexts()};

int runTitulos(const CommandContext& context) {
    Options o;
    QString problem;
    if (!kOptions.Parse(context.arguments, o, problem)) return UsageError(kName, problem);
    QStringList args;
    if (o.modal) args << QStringLiteral("--modal");
    const bool standin = o.standin;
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
                kOptions.Help(),
                QStringLiteral("praxo-host --gui titulos"),
                {}});

} // namespace
} // namespace praxo::host

// "devolucao": the host's returns list for one order: every item of the order is returned
// (its quantity, no discount) with the kind given, and the return wizard is shown on it.
#include "Commands.h"

#include "HostConnection.h"

#include "database/Session.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "merchandise_returns/TF_DevolucaoMercadoria.h"
#include "merchandise_returns/TF_DevolucaoMercadoriaAssistente.h"

namespace praxo::host {
namespace {

const QString kName = QStringLiteral("devolucao");

int runDevolucao(const CommandContext& context) {
    qint64 pedido = 0;
    int tipo = 0;
    const QStringList& args = context.arguments;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString option = args[i];
        if ((option == QLatin1String("--pedido") || option == QLatin1String("--tipo")) && i + 1 < args.size()) {
            bool ok = false;
            const qint64 value = args[++i].toLongLong(&ok);
            if (!ok || value < 0 || (option == QLatin1String("--tipo") && value > 8))
                return UsageError(kName, QStringLiteral("%1 \"%2\" não é válido").arg(option, args[i]));
            if (option == QLatin1String("--pedido"))
                pedido = value;
            else
                tipo = int(value);
        } else {
            return UsageError(kName, QStringLiteral("argumento inválido: %1").arg(option));
        }
    }
    if (pedido == 0) return UsageError(kName, QStringLiteral("informe o pedido devolvido (--pedido)"));
    if (!Dialogs().Interactive()) return UsageError(kName, QStringLiteral("a tela precisa de --gui"));

    HostConnection connection(HostSettings::Load());
    Session session(QStringLiteral("Data_Base"));
    session.Adopt(connection.Handle());
    TF_DevolucaoMercadoria lista;
    if (!lista.DevolveTodoPedido(session, double(pedido), tipo)) {
        PrintMessage(kName, QStringLiteral("o pedido %1 não existe").arg(pedido));
        return ExitFailed;
    }
    F_DevolucaoMercadoria() = &lista;
    TF_DevolucaoMercadoriaAssistente assistente(session);
    assistente.exec();
    F_DevolucaoMercadoria() = nullptr;
    PrintMessage(kName, lista.assistente_concluido
                            ? QStringLiteral("devolução concluída (%1)").arg(qint64(lista.id_devolucao_pedido))
                            : QStringLiteral("devolução cancelada"));
    return lista.assistente_concluido ? ExitOk : ExitFailed;
}

const RegisterCommand registration(
    kName, QStringLiteral("abre o assistente de devolução de mercadoria de um pedido (com --gui)"), runDevolucao,
    CommandHelp{QStringLiteral("--pedido N [--tipo K]"),
                {{QStringLiteral("--pedido N"), QStringLiteral("o pedido devolvido; todos os seus itens voltam")},
                 {QStringLiteral("--tipo K"), QStringLiteral("tipo da devolução, 0 a 8 (0 Devolução, 1 Refaturamento, "
                                                             "2 Instruções, 3 Bonificação, ...)")}},
                QStringLiteral("praxo-host --gui devolucao --pedido 7801 --tipo 1"),
                {}});

} // namespace
} // namespace praxo::host

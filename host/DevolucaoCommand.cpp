// "devolucao": the host's returns list for one order: every item of the order is returned
// (its quantity, no discount) with the kind given, and the return wizard is shown on it.
#include "CommandOptions.h"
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

struct Options {
    qint64 pedido = 0;
    int tipo = 0;
};

const OptionTable<Options> kOptions{
    {
        Number(QStringLiteral("--pedido"), QStringLiteral("N"), &Options::pedido,
               QStringLiteral("o pedido devolvido; todos os seus itens voltam"), 0),
        Number(QStringLiteral("--tipo"), QStringLiteral("K"), &Options::tipo,
               QStringLiteral("tipo da devolução, 0 a 8 (0 Devolução, 1 Refaturamento, 2 Instruções, 3 Bonificação, ...)"), 0, 8),
    },
    InvalidArgumentTexts().NotNumber(QStringLiteral("%1 \"%2\" não é válido"))};

int runDevolucao(const CommandContext& context) {
    Options o;
    QString problem;
    // Parse fills o and answers false with the text in problem when an argument is wrong, for
    // instance a --tipo of 9, past the 0 to 8 the table allows.
    if (!kOptions.Parse(context.arguments, o, problem)) return UsageError(kName, problem);
    const qint64 pedido = o.pedido;
    const int tipo = o.tipo;
    // Zero is the default of Options::pedido and also passes the table's minimum, so a missing
    // --pedido and "--pedido 0" both end here.
    if (pedido == 0) return UsageError(kName, QStringLiteral("informe o pedido devolvido (--pedido)"));
    // Checked before the database is opened, so a run without a display ends with ExitUsage and no
    // connection made.
    if (!Dialogs().Interactive()) return UsageError(kName, QStringLiteral("a tela precisa de --gui"));

    HostConnection connection(HostSettings::Load());
    Session session(QStringLiteral("Data_Base"));
    // The session works on the connection's handle instead of logging in again. It is declared
    // after the connection and so is destroyed before it.
    session.Adopt(connection.Handle());
    TF_DevolucaoMercadoria lista;
    if (!lista.DevolveTodoPedido(session, double(pedido), tipo)) {
        PrintMessage(kName, QStringLiteral("o pedido %1 não existe").arg(pedido));
        return ExitFailed;
    }
    // The assistant is given only the session, so the list is published through this global before
    // the assistant is constructed. It is set back to null after exec because lista is local and
    // ends with this function.
    F_DevolucaoMercadoria() = &lista;
    TF_DevolucaoMercadoriaAssistente assistente(session);
    assistente.exec();
    F_DevolucaoMercadoria() = nullptr;
    // The outcome is read from the list's fields, not from what exec returns. A cancelled
    // assistant exits with ExitFailed.
    PrintMessage(kName, lista.assistente_concluido
                            ? QStringLiteral("devolução concluída (%1)").arg(qint64(lista.id_devolucao_pedido))
                            : QStringLiteral("devolução cancelada"));
    return lista.assistente_concluido ? ExitOk : ExitFailed;
}

const RegisterCommand registration(
    kName, QStringLiteral("abre o assistente de devolução de mercadoria de um pedido (com --gui)"), runDevolucao,
    CommandHelp{QStringLiteral("--pedido N [--tipo K]"),
                kOptions.Help(),
                QStringLiteral("praxo-host --gui devolucao --pedido 7801 --tipo 1"),
                {}});

} // namespace
} // namespace praxo::host

#include "Commands.h"

#include "platform/EscapedText.h"

#include <cstdio>

namespace praxo::host {

std::map<QString, Command>& CommandRegistry() {
    static std::map<QString, Command> registry;
    return registry;
}

QString CommandHelpText(const QString& name, const Command& command) {
    // A command registered without its help still shows that it may take arguments.
    const bool described = !command.help.usage.isEmpty() || !command.help.example.isEmpty();
    const QString usage = described ? command.help.usage : QStringLiteral("[ARGUMENTOS]");
    QString text = QStringLiteral("Uso: praxo-host [--gui] [--yes] %1%2\n\n%3\n")
                       .arg(name, usage.isEmpty() ? QString() : QLatin1Char(' ') + usage, command.summary);
    text += QStringLiteral("\nOpções:\n");
    for (const auto& [option, what] : command.help.options)
        text += QStringLiteral("  %1 %2\n").arg(option, -22).arg(what);
    text += QStringLiteral("  %1 %2\n").arg(QStringLiteral("--help"), -22).arg(QStringLiteral("mostra esta ajuda"));
    if (!command.help.example.isEmpty())
        text += QStringLiteral("\nExemplo:\n  %1\n").arg(command.help.example);
    if (!command.help.notes.isEmpty())
        text += QStringLiteral("\n%1\n").arg(command.help.notes);
    return text;
}

int UsageError(const QString& name, const QString& problem) {
    PrintMessage(name, problem);
    const auto it = CommandRegistry().find(name);
    if (it != CommandRegistry().end())
        std::fputs(("\n" + CommandHelpText(name, it->second)).toUtf8().constData(), stderr);
    return ExitUsage;
}

QString GeneralHelpText() {
    QString text = QStringLiteral(
        "Uso: praxo-host [--gui] [--yes] COMANDO [ARGUMENTOS]\n"
        "     praxo-host COMANDO --help\n\n"
        "Opções gerais:\n"
        "  --gui    mostra as caixas e telas do Qt (padrão: sem tela, caixas na saída de erro)\n"
        "  --yes    sem tela: responde Sim às confirmações\n\n"
        "Configurações: variáveis PRAXO_* ou o arquivo chave=valor indicado por PRAXO_CONFIG:\n"
        "  PRAXO_DB_HOST, PRAXO_DB_PORT, PRAXO_DB_NAME (praxo_dev), PRAXO_DB_USER (praxo_app),\n"
        "  PRAXO_DB_PASSWORD, PRAXO_COMPANY (1), PRAXO_LANGUAGE (1), PRAXO_LIB_DIR,\n"
        "  PRAXO_LOCK_TIMEOUT (10000 ms), PRAXO_STATEMENT_TIMEOUT (600000 ms)\n"
        "  (padrão: o banco local de scripts/db.sh)\n\n"
        "Comandos:\n");
    for (const auto& [name, command] : CommandRegistry())
        text += QStringLiteral("  %1 %2\n").arg(name, -10).arg(command.summary);
    text += QStringLiteral(
        "\nCódigos de saída:\n"
        "  0  concluído\n"
        "  1  recusado ou falhou (a mensagem diz por quê; nada foi gravado)\n"
        "  2  linha de comando errada (segue o uso do comando)\n"
        "  3  configuração (PRAXO_*, PRAXO_CONFIG) ou tela (--gui) indisponível\n");
    return text;
}

void PrintMessage(const QString& name, const QString& message) {
    const QString prefix = name.isEmpty() ? QStringLiteral("praxo-host") : QStringLiteral("praxo-host ") + name;
    // A message may quote the input: its control bytes are shown, never sent to the terminal.
    std::fprintf(stderr, "%s: %s\n", prefix.toUtf8().constData(), EscapedText(message).toUtf8().constData());
}

} // namespace praxo::host

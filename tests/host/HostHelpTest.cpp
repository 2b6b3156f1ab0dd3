// praxo-host explains itself: "help" lists every registered command with the exit codes,
// "COMMAND --help" gives each command's usage, every option it takes and an example, and
// the README's command table says the same as "help".
#include "HostProcess.h"
#include "host/ProgressLine.h"

#include <QFile>
#include <QRegularExpression>

#include <map>
#include <set>

#include <gtest/gtest.h>

using namespace praxo::test;

namespace {

// name → summary, as "praxo-host help" lists them.
std::map<QString, QString> listedCommands(const QString& help) {
    std::map<QString, QString> commands;
    const QString section = help.section(QStringLiteral("Comandos:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    for (const QString& line : section.split(u'\n', Qt::SkipEmptyParts))
        commands[line.trimmed().section(u' ', 0, 0)] = line.trimmed().section(u' ', 1).trimmed();
    return commands;
}

TEST(HostHelp, EveryCommandExplainsItsOptionsWithAnExample) {
    PRAXO_REQUIRE_HOST_BINARY();
    const auto env = HostEnvironment(QStringLiteral("praxo_none"));
    const HostRun help = RunHost({"help"}, env);
    ASSERT_EQ(help.exitCode, 0) << help.err.toStdString();
    for (const char* code : {"0  concluído", "1  recusado", "2  linha de comando", "3  configuração"})
        EXPECT_TRUE(help.out.contains(QString::fromUtf8(code))) << code;
    const auto commands = listedCommands(help.out);
    for (const char* name : {"boleto", "remessa", "retorno", "session"})
        EXPECT_TRUE(commands.count(name)) << name;

    static const QRegularExpression option(QStringLiteral("--[a-z]+"));
    for (const auto& [name, summary] : commands) {
        SCOPED_TRACE(name.toStdString());
        for (const QStringList& form : {QStringList{name, "--help"}, QStringList{"help", name}, QStringList{name, "-h"}}) {
            const HostRun run = RunHost(form, env);
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
            EXPECT_TRUE(run.out.startsWith("Uso: praxo-host")) << run.out.toStdString();
            EXPECT_TRUE(run.out.contains(summary)) << run.out.toStdString();
        }
        const HostRun run = RunHost({name, "--help"}, env);
        // The example may put the host's own options (--gui) before the command.
        const QString example = run.out.section(QStringLiteral("Exemplo:\n  "), 1).section(QLatin1Char('\n'), 0, 0);
        EXPECT_TRUE(example.startsWith("praxo-host ") && example.split(' ').contains(name)) << run.out.toStdString();
        // Every option of the usage line is explained in the list below it.
        const QString usage = run.out.section(QStringLiteral("\n\n"), 0, 0);
        const QString options = run.out.section(QStringLiteral("Opções:\n"), 1);
        for (auto it = option.globalMatch(usage); it.hasNext();) {
            const QString o = it.next().captured();
            if (o != "--gui" && o != "--yes" && o != "--help")
                EXPECT_TRUE(options.contains("  " + o)) << o.toStdString() << "\n" << run.out.toStdString();
        }
    }
}

TEST(HostHelp, ReadmeCommandTableMatchesHelp) {
    PRAXO_REQUIRE_HOST_BINARY();
    const HostRun help = RunHost({"help"}, HostEnvironment(QStringLiteral("praxo_none")));
    ASSERT_EQ(help.exitCode, 0);
    QFile readme(QStringLiteral(PRAXO_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    std::map<QString, QString> table;
    static const QRegularExpression row(QStringLiteral("^\\| `([a-z-]+)` \\| (.+) \\|$"), QRegularExpression::MultilineOption);
    const QString section = text.section(QStringLiteral("| command | what it does |"), 1).section(QStringLiteral("\n\n"), 0, 0);
    for (auto it = row.globalMatch(section); it.hasNext();) {
        const auto m = it.next();
        table[m.captured(1)] = m.captured(2);
    }
    EXPECT_EQ(table, listedCommands(help.out));
}


// The first thing a refused run says, without the "praxo-host COMMAND: " before it.
QString problemOf(const HostRun& run) {
    return run.err.section(u'\n', 0, 0).section(QStringLiteral(": "), 1);
}

TEST(HostHelp, EveryCommandTakesExactlyTheOptionsItsHelpLists) {
    PRAXO_REQUIRE_HOST_BINARY();
    const auto env = HostEnvironment(QStringLiteral("praxo_none"));
    const auto commands = listedCommands(RunHost({"help"}, env).out);
    // The words a command's options follow.
    const std::map<QString, std::vector<QStringList>> before = {
        {"imprime", {{"boletos"}, {"duplicatas"}}}, {"cobranca", {{"remessa"}, {"retorno"}}}};
    std::map<QString, QString> helps;
    std::set<QString> vocabulary = {"--nada", "--pdf", "--texto"};
    for (const auto& [name, summary] : commands) {
        helps[name] = RunHost({name, "--help"}, env).out;
        for (const QString& o : ListedOptions(helps[name])) vocabulary.insert(o);
    }
    // The option and then one no command takes: an option taken stops the run only at what
    // follows it (its missing value, or the unknown one); one refused stops it at itself.
    static const QString kAfter = QStringLiteral("--depois");
    for (const auto& [name, help] : helps) {
        SCOPED_TRACE(name.toStdString());
        const std::set<QString> listed = ListedOptions(help);
        const auto forms = before.count(name) ? before.at(name) : std::vector<QStringList>{{}};
        std::vector<QStringList> runs;
        std::vector<QString> tried;
        for (const QString& option : vocabulary)
            for (const QStringList& form : forms) {
                runs.push_back(QStringList{name} + form + QStringList{option, kAfter});
                tried.push_back(option);
            }
        const std::vector<HostRun> results = RunHostsAtOnce(runs, env);
        std::map<QString, bool> taken;
        for (std::size_t i = 0; i < results.size(); ++i) {
            EXPECT_EQ(results[i].exitCode, 2) << runs[i].join(u' ').toStdString() << "\n" << results[i].err.toStdString();
            taken[tried[i]] = taken[tried[i]] || !problemOf(results[i]).endsWith(QStringLiteral(": ") + tried[i]);
        }
        for (const auto& [option, byParser] : taken) {
            // Other spellings and old ones are named in the help's text ("--pdf ARQUIVO é o
            // mesmo", "--jobs (use --tarefas)"), not in its list; they are taken all the same.
            const bool named = help.contains(option + u' ') || help.contains(option + u')');
            if (listed.count(option) || named)
                EXPECT_TRUE(byParser) << option.toStdString() << " está na ajuda e não é aceita";
            else
                EXPECT_FALSE(byParser) << option.toStdString() << " é aceita e não está na ajuda";
        }
    }
}

TEST(HostHelp, NoArgumentsPrintsHelpAndFails) {
    PRAXO_REQUIRE_HOST_BINARY();
    const HostRun run = RunHost({}, HostEnvironment(QStringLiteral("praxo_none")));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("Comandos:"));
}

TEST(ProgressLine, ShowsDoneRateAndTimeLeft) {
    using praxo::host::ProgressLine;
    EXPECT_EQ(ProgressLine::Text("Retorno CB.RET", "linhas", 25000, 100000, 5000),
              QString::fromUtf8("Retorno CB.RET: 25.000/100.000 linhas, 5.000/s, faltam 0:15"));
    EXPECT_EQ(ProgressLine::Text("Boletos", "títulos", 0, 10, 0), QString::fromUtf8("Boletos: 0/10 títulos"));
    EXPECT_EQ(ProgressLine::Text("Remessa 1", "instruções", 10, 10, 2000),
              QString::fromUtf8("Remessa 1: 10/10 instruções, 5/s"));
}

} // namespace

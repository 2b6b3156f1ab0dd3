// praxo-host speaks one vocabulary: one spelling per meaning in every command's options,
// --json that parses on every command that reports, old spellings still taken with a note,
// and every line a typical day prints in Portuguese, free of the screens' object names.
#include "HostProcess.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace praxo::test;

namespace {

// Taken from the build, so the fixtures and README.md are found whatever folder the tests run
// from. QStringLiteral needs the macro to expand to a quoted literal.
const QString kSource = QStringLiteral(PRAXO_SOURCE_DIR);

// Reads the names from the program's own help, so a new command comes under the spelling test
// without an edit here. It takes what follows "Comandos:", stops at the first blank line and keeps
// the first word of each line. If that heading changes, the list comes back empty; the caller has
// to check its size.
QStringList commandNames() {
    const HostRun help = RunHost({"help"}, HostEnvironment(QStringLiteral("praxo_none")));
    QStringList names;
    const QString section = help.out.section(QStringLiteral("Comandos:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    for (const QString& line : section.split(u'\n', Qt::SkipEmptyParts))
        names << line.trimmed().section(u' ', 0, 0);
    return names;
}


// One meaning, its one spelling, and the spellings it must not have anywhere.
struct Meaning {
    const char* what;
    const char* spelling;
    std::vector<const char*> others;
};

// Only the spellings in others are searched for; the accepted one appears just in the failure
// message, since not every command has to offer the option. A newly found synonym belongs in
// others of its meaning.
const Meaning kMeanings[] = {
    {"arquivo ou pasta gravados", "--saida", {"--pdf", "--texto", "--pasta", "--output", "--destino", "--out"}},
    {"leiaute", "--leiaute", {"--layout"}},
    {"núcleos", "--tarefas", {"--jobs", "--threads"}},
    {"primeiro número", "--inicial", {"--primeiro", "--first"}},
    {"saída em JSON", "--json", {"--formato-json", "--format"}},
};

// Kept by hand. A command added here must list --json in its help, and it also needs a run in
// JsonOfEveryReportingCommandParses, which is where its output is really parsed.
const char* const kReporting[] = {"remessa", "pagamento", "retorno-pagamento", "codbar", "cheques",
                                  "boletos", "session", "retorno", "plugboleto"};

// Asks each command for its help and looks at the set of options listed there. It needs the
// program but no database.
TEST(HostVocabulary, EveryHelpUsesOneSpellingPerMeaning) {
    PRAXO_REQUIRE_HOST_BINARY();
    const auto env = HostEnvironment(QStringLiteral("praxo_none"));
    const QStringList names = commandNames();
    // A floor against an empty pass: if the help's layout changed and no names were read, the loop
    // below would check nothing and still succeed.
    ASSERT_GE(names.size(), 18);
    int withTipo = 0;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const HostRun run = RunHost({name, "--help"}, env);
        ASSERT_EQ(run.exitCode, 0);
        const std::set<QString> options = ListedOptions(run.out);
        for (const Meaning& m : kMeanings)
            for (const char* other : m.others)
                EXPECT_FALSE(options.count(QLatin1String(other))) << other << " em vez de " << m.spelling;
        // Counts commands, not occurrences, because options is a set. The total is judged after
        // the loop.
        withTipo += options.count(QStringLiteral("--tipo")) ? 1 : 0;
        // An old spelling named in the help is never also offered as an option.
        const QString old = run.out.section(QStringLiteral("Grafias antigas, aceitas só nesta versão: "), 1);
        // Group 1 is the old spelling, group 2 the one to use: "--layout (use --leiaute)" gives
        // --layout and --leiaute. A help without the note leaves old empty, so the loop below
        // doesn't run.
        static const QRegularExpression oldOption(QStringLiteral("(--[a-z-]+) \\(use (--[a-z-]+)\\)"));
        for (auto it = oldOption.globalMatch(old); it.hasNext();) {
            const auto match = it.next();
            EXPECT_FALSE(options.count(match.captured(1))) << match.captured(1).toStdString();
            // The replacement has to be an option of this same command, or the note would send the
            // user to something it doesn't take.
            EXPECT_TRUE(options.count(match.captured(2))) << match.captured(2).toStdString();
        }
    }
    // One command at most may list --tipo; with two, the same word could mean different things in
    // different places.
    EXPECT_LE(withTipo, 1) << "--tipo tem um só sentido";
    for (const char* name : kReporting) {
        const HostRun run = RunHost({name, "--help"}, env);
        EXPECT_TRUE(ListedOptions(run.out).count(QStringLiteral("--json"))) << name;
    }
}

// Every case is refused on purpose while its arguments are checked. The note shows that the old
// spelling was recognised, and the refusal that follows shows that its value went on to the check
// of the new one, or that another argument was judged as usual.
TEST(HostVocabulary, OldSpellingsStillWorkWithANote) {
    PRAXO_REQUIRE_HOST_BINARY();
    const auto env = HostEnvironment(QStringLiteral("praxo_none"));
    struct Case {
        QStringList args;
        const char* note;
        const char* message;  // what the new spelling's check says
    };
    // In the first case 9 lies outside 0 to 3, so the complaint must come from the layout check
    // and name --leiaute though --layout was typed. In the second, 0 is no valid number of tasks.
    // The third fails on its model, not on --primeiro, and the last on the absent --saida.
    const Case cases[] = {
        {{"remessa", "--conta", "1", "--remessa", "1", "--saida", "x.rem", "--layout", "9"},
         "a opção --layout passou a se chamar --leiaute", "a opção --leiaute vai de 0 a 3"},
        {{"boleto", "-", "--pdf", "x.pdf", "--jobs", "0"}, "a opção --jobs passou a se chamar --tarefas",
         "a opção --tarefas precisa de um número"},
        {{"imprime", "boletos", "--modelo", "nenhum", "--primeiro", "2"},
         "a opção --primeiro passou a se chamar --inicial", "--modelo deve ser"},
        {{"retorno-de-remessa", "--remessa", "x.rem"}, "a opção --remessa passou a se chamar --arquivo",
         "informe --arquivo (a remessa) e --saida"},
    };
    for (const Case& c : cases) {
        const HostRun run = RunHost(c.args, env);
        // These tests expect 2 when the arguments are refused, 1 when the work itself fails, 3 for
        // a settings problem and 4 for work done in part.
        EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
        // The literals hold accented letters as UTF-8 bytes; read as Latin-1 they would never
        // match the program's text.
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.note))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    }
}

TEST(HostVocabulary, ScreensWithoutGuiAreRefused) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    DemoDatabase demo;
    // Three ways to ask for a screen: by a command of its own, by its export name through abrir,
    // and by a command that carries an argument. All must get the same refusal.
    for (const QStringList& args : {QStringList{"titulos"}, QStringList{"abrir", "Ex_F_Moeda"},
                                    QStringList{"modalidade", "--titulo", "6001"}}) {
        const HostRun run = demo.Run(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("a tela precisa de --gui"))) << run.err.toStdString();
    }
    // The help lists every screen the libraries export, no more and no fewer, with its caption.
    const HostRun help = RunHost({"abrir", "--help"}, HostEnvironment(QStringLiteral("praxo_none")));
    for (const char* line : {"Arquivo de Retorno", "Liquidação de Títulos", "Impressão dos Cheques"})
        EXPECT_TRUE(help.out.contains(QString::fromUtf8(line))) << line;
    // Asking for a screen that doesn't exist makes the program print the ones it knows, which
    // gives the test a list that doesn't come from the help text.
    const HostRun unknown = demo.Run({"abrir", "Nenhuma"});
    // From "(telas: A, B)" this keeps "A, B" and splits it into A and B.
    QStringList exported = unknown.err.section(QStringLiteral("(telas: "), 1).section(u')', 0, 0).split(QStringLiteral(", "));
    QStringList listed;
    // A screen's line starts with exactly two spaces, and at least two more follow the name.
    // Without the multiline option ^ would match only at the start of the text.
    static const QRegularExpression screen(QStringLiteral("^  (\\S+)  "), QRegularExpression::MultilineOption);
    for (auto it = screen.globalMatch(help.out.section(QStringLiteral("Telas ("), 1)); it.hasNext();)
        listed << it.next().captured(1);
    // List comparison depends on order, and the two sources may order the screens differently.
    // Sorting keeps duplicates, so a screen listed twice in one place still fails.
    exported.sort();
    listed.sort();
    EXPECT_EQ(listed, exported) << unknown.err.toStdString();
}

// Builds the same map from the help and from the README's table, export name to "caption |
// purpose", and compares them whole. A screen added, removed or reworded in one place only makes
// the test fail.
TEST(HostVocabulary, ReadmeListsTheScreensAsAbrirDoes) {
    PRAXO_REQUIRE_HOST_BINARY();
    const HostRun help = RunHost({"abrir", "--help"}, HostEnvironment(QStringLiteral("praxo_none")));
    std::map<QString, QString> listed;
    // The caption is matched lazily and so ends at the first " — "; a later dash stays in the
    // purpose. Lines without that dash are passed over.
    static const QRegularExpression helpLine(QStringLiteral("^  (\\S+)\\s+(.+?) — (.+)$"), QRegularExpression::MultilineOption);
    const QString section = help.out.section(QStringLiteral("Telas (exportação, título da janela, para quê):\n"), 1);
    for (auto it = helpLine.globalMatch(section); it.hasNext();) {
        const auto m = it.next();
        // Joined with the table's own separator, so that both maps hold strings of the same form.
        listed[m.captured(1)] = m.captured(2) + " | " + m.captured(3);
    }
    QFile readme(kSource + "/README.md");
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    // Cuts the table from after its header row to the first blank line. The header text must stay
    // as written here, or nothing is found.
    const QString table = QString::fromUtf8(readme.readAll()).section(QStringLiteral("| export | caption | what for |"), 1)
                              .section(QStringLiteral("\n\n"), 0, 0);
    std::map<QString, QString> documented;
    // The name must stand in backquotes, which also keeps out the row of dashes under the header.
    static const QRegularExpression row(QStringLiteral("^\\| `(\\S+)` \\| (.+) \\| (.+) \\|$"), QRegularExpression::MultilineOption);
    for (auto it = row.globalMatch(table); it.hasNext();) {
        const auto m = it.next();
        documented[m.captured(1)] = m.captured(2) + " | " + m.captured(3);
    }
    // Two empty maps would be equal, so a minimum is asked for before the comparison means
    // anything.
    EXPECT_GE(listed.size(), 9u);
    EXPECT_EQ(documented, listed);
}

// A scene for the runs below: the demo database, a folder for the files, the demo payment
// folder pointed into it.
struct Day {
    DemoDatabase demo;
    QTemporaryDir dir;
    Day() {
        // The folder has to exist before a payment is written: a missing one makes the command
        // fail, as SentPaymentNamesWhenAndWhichFile shows.
        QDir().mkpath(dir.filePath("pagamentos"));
        // There is no WHERE, so every row of the parameters gets the temporary folder and no
        // payment file of these runs lands elsewhere.
        demo.Db().AdminExec(QStringLiteral("UPDATE praxo_fin.parametro_pagamento_eletronico SET diretorio_arquivo_remessa = '%1'")
                                .arg(dir.filePath("pagamentos")));
    }
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
};

// Holds four spaces, so PrintedCodesAreReadByTheirDigits can pass it as one argument or split it
// into five.
const QString kCode = QStringLiteral("34191.09123 34567.800056 71234.570001 5 97120000123456");

// The keys of a JSON value that are not camelCase, at any depth.
QStringList keysOutOfStyle(const QJsonValue& value) {
    // "nossoNumero" passes; "NossoNumero" and "nosso_numero" don't. Runs of capitals after the
    // first letter are allowed.
    static const QRegularExpression camel(QStringLiteral("^[a-z][a-zA-Z0-9]*$"));
    QStringList wrong;
    if (value.isObject()) {
        // Held in a local because the loop's begin and end must come from one object that outlives
        // it; two calls of toObject() would give iterators of different temporaries.
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!camel.match(it.key()).hasMatch())
                wrong << it.key();
            // Goes down even when the key itself was wrong, so one failure reports all the bad
            // keys. Plain values add nothing and end the recursion.
            wrong << keysOutOfStyle(it.value());
        }
    }
    else if (value.isArray())
        for (const QJsonValue& element : value.toArray())
            wrong << keysOutOfStyle(element);
    return wrong;
}

// The dates of a JSON value not in the one form of every command's JSON ("2026-01-15").
QStringList datesOutOfStyle(const QJsonValue& value) {
    // Tied to the start but not to the end, so "15/01/2026 10:30:00" is caught as well as the bare
    // date. A date further into a sentence is left alone, since that is text for people.
    static const QRegularExpression brazilian(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}"));
    QStringList wrong;
    if (value.isString() && brazilian.match(value.toString()).hasMatch())
        wrong << value.toString();
    else if (value.isObject())
        for (const QJsonValue& member : value.toObject())
            wrong << datesOutOfStyle(member);
    else if (value.isArray())
        for (const QJsonValue& element : value.toArray())
            wrong << datesOutOfStyle(element);
    return wrong;
}

TEST(HostVocabulary, JsonOfEveryReportingCommandParses) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    Day day;
    // The order matters for cb.rem: the remittance written here is what the bank's answer is made
    // from after the loop.
    const QStringList runs[] = {
        {"session", "--json"},
        {"remessa", "--listar", "--json"},
        {"remessa", "--conta", "12345", "--banco", "237", "--remessa", "1", "--saida", day.Path("cb.rem"), "--json"},
        {"pagamento", "--listar", "--json"},
        {"pagamento", "--pagamento", "60001", "--json"},
        {"retorno-pagamento", "--banco", "1", "--arquivo", kSource + "/tests/data/payments/returns/brasil-cnab240.ret",
         "--json"},
        {"retorno", "--conta", "12345", "--banco", "237", "--arquivo",
         kSource + "/tests/data/returns/bradesco-400-two-titles.ret", "--simular", "--json"},
        {"codbar", kCode, "--json"},
        {"cheques", "--banco", "237", "--agencia", "01234", "--conta", "12345", "--saida", day.Path("cheques.pdf"), "--json"},
        {"boletos", "--titulos", "8201,8202", "--json"},
        {"plugboleto", "registrar", "imprimir", "retorno", "--titulos", "4201,4202", "--conta", "42001", "--arquivo",
         kSource + "/tests/data/plugboleto/demo-retorno.txt", "--standin", "--json"},
    };
    // Uses checks that don't stop the test, so one bad command doesn't hide the results of the
    // others.
    const auto check = [&day](const QStringList& args) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const HostRun run = day.demo.Run(args);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        QJsonParseError error;
        // The whole standard output must be a single JSON document. A note or progress line
        // printed there, before or after it, is a parse error; such text belongs on stderr.
        const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << run.out.toStdString();
        // One key style and one date form in every command.
        const QJsonValue root = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
        // Joined into one string so that a failure shows the offending keys. If parsing failed,
        // root is an empty object and these two checks pass, leaving the parse error as the one
        // report.
        EXPECT_EQ(keysOutOfStyle(root).join(u' '), QString()) << run.out.toStdString();
        EXPECT_EQ(datesOutOfStyle(root).join(u' ').toStdString(), "") << run.out.toStdString();
    };
    for (const QStringList& args : runs)
        check(args);
    // The bank's answer to the remittance written above, imported and processed.
    const HostRun resposta =
        day.demo.Run({"retorno-de-remessa", "--arquivo", day.Path("cb.rem"), "--saida", day.Path("CB0101.RET")});
    // Stops here on failure, because the last check reads the file this run writes.
    ASSERT_EQ(resposta.exitCode, 0) << resposta.err.toStdString();
    check({"retorno", "--conta", "12345", "--banco", "237", "--arquivo", day.Path("CB0101.RET"), "--processar", "--json"});
}

// What a user must never read: the screens' object names, key=value dumps, English words.
QString foreignWord(const QString& line) {
    // The server's own text follows our sentence in brackets; it is not ours to translate.
    QString ours = line.section(QStringLiteral("(servidor: "), 0, 0);
    // The first part lists forms of object names, with case respected. The second catches dumps
    // such as "total=5", where a lower-case name, the sign and the value touch; "total = 5"
    // doesn't match.
    static const QRegularExpression objectName(QStringLiteral(
        "\\b(Label\\d+|Edit\\d+|b_[a-z]\\w*|B_[A-Z]\\w*|TF_\\w+|Q_[A-Z]\\w*|LumbraSpinEdit\\d*|TipoRetorno|IR\\d)\\b"
        "|\\b[a-z_]+=\\S"));
    // Whole words only, in any case: "Error" is caught, while the Portuguese "erro" is not.
    static const QRegularExpression english(QStringLiteral(
        "\\b(written|user|company|error|failed|warning|not found|done|file|server|saved|skipped|rows?)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // Paths name files as they are on disk.
    static const QRegularExpression path(QStringLiteral("\\S*/\\S*"));
    // Must come before both searches, or a folder or file called "user" or "file" would count as
    // English. Any run of non-blanks with a slash goes, so a date like 10/05/2024 is dropped too.
    ours.remove(path);
    // Returns the matched text rather than a yes or no, so the failure shows which word was wrong.
    // An empty result means the line passed.
    if (auto m = objectName.match(ours); m.hasMatch()) return m.captured();
    if (auto m = english.match(ours); m.hasMatch()) return m.captured();
    return {};
}

TEST(HostVocabulary, TypicalRunsSpeakPortuguese) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    Day day;
    // Run in order against one database. The answer is built from cb.rem and then processed, so
    // those three depend on each other. The remittance and the payment are each asked for twice,
    // so the lines printed on a repeat are read as well; the second payment is one the program
    // refuses.
    const QStringList runs[] = {
        {"session"},
        {"remessa", "--listar"},
        {"remessa", "--conta", "12345", "--banco", "237", "--remessa", "1", "--saida", day.Path("cb.rem")},
        {"remessa", "--conta", "12345", "--banco", "237", "--remessa", "1", "--saida", day.Path("cb2.rem")},
        {"retorno-de-remessa", "--arquivo", day.Path("cb.rem"), "--saida", day.Path("CB0101.RET")},
        {"retorno", "--conta", "12345", "--banco", "237", "--arquivo", day.Path("CB0101.RET"), "--processar"},
        {"pagamento", "--listar"},
        {"pagamento", "--pagamento", "60001"},
        {"pagamento", "--pagamento", "60001"},
        {"retorno-pagamento", "--banco", "1", "--arquivo", kSource + "/tests/data/payments/returns/brasil-cnab240.ret"},
        {"codbar", kCode},
        {"cheques", "--banco", "237", "--agencia", "01234", "--conta", "12345", "--saida", day.Path("cheques.txt")},
        {"boletos", "--titulos", "8201,8202"},
    };
    for (const QStringList& args : runs) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const HostRun run = day.demo.Run(args);
        // Exit codes are not compared here, as some runs are meant to be refused. A crash still
        // fails, since its cut-off output might hold no foreign word.
        EXPECT_FALSE(run.crashed);
        for (const QString& line : (run.out + run.err).split(u'\n', Qt::SkipEmptyParts))
            EXPECT_EQ(foreignWord(line), QString()) << line.toStdString();
    }
}

TEST(HostVocabulary, SentPaymentNamesWhenAndWhichFile) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    Day day;
    // The first run must succeed: it marks the payment as sent, which the rest of the test relies
    // on.
    ASSERT_EQ(day.demo.Run({"pagamento", "--pagamento", "60001"}).exitCode, 0);
    // The name is read from the database, not fixed here, so the message is compared with what was
    // really recorded.
    const QString file = day.demo.Value(QStringLiteral("SELECT nome_arquivo FROM praxo_fin.pagamento_eletronico"
                                                       " WHERE sequencial_pagamento = 60001"));
    const HostRun again = day.demo.Run({"pagamento", "--pagamento", "60001"});
    EXPECT_EQ(again.exitCode, 1);
    // In a sentence for people the moment is written day first, with seconds, unlike the dates in
    // the JSON output.
    static const QRegularExpression when(QStringLiteral("já foi enviado ao banco em \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d"));
    EXPECT_TRUE(when.match(again.err).hasMatch()) << again.err.toStdString();
    EXPECT_TRUE(again.err.contains(QStringLiteral("(arquivo %1)").arg(file))) << again.err.toStdString();

    // A missing payment folder is named with the setting that holds it.
    day.demo.Db().AdminExec(QStringLiteral("UPDATE praxo_fin.parametro_pagamento_eletronico"
                                           " SET diretorio_arquivo_remessa = '%1'").arg(day.Path("sumiu")));
    // Uses 60002 because 60001 is already sent and would be refused for that reason before the
    // folder mattered. The folder "sumiu" is never created.
    const HostRun missing = day.demo.Run({"pagamento", "--pagamento", "60002"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("DIRETORIO_ARQUIVO_REMESSA"))) << missing.err.toStdString();
}

TEST(HostVocabulary, RemittanceListNamesBankTitlesAndTotal) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    DemoDatabase demo;
    const HostRun run = demo.Run({"remessa", "--listar"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Each line opens with the very options that select the remittance, ready to be copied into a
    // command. The total needs its thousands grouped: "1.234,56" matches and "1234,56" doesn't.
    static const QRegularExpression line(QStringLiteral("^--conta 12345 --banco 237 --remessa 1  \\(.+, \\d+ título\\(s\\), "
                                                        "total \\d{1,3}(\\.\\d{3})*,\\d\\d\\)$"),
                                         QRegularExpression::MultilineOption);
    EXPECT_TRUE(line.match(run.out).hasMatch()) << run.out.toStdString();
}

// The lines a clerk reads name the bank, not the library's export, show amounts as a
// Brazilian clerk reads them, and echo the answers given to questions in Portuguese.
TEST(HostVocabulary, ClerksLinesNameTheBankWithBrazilianAmountsAndAnswers) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    Day day;
    struct Case {
        QStringList args;
        const char* out;  // a pattern the standard output holds
        const char* err;  // a pattern stderr holds, or null
    };
    // The amounts follow the same rule in each pattern, with points between groups of three and
    // two digits after the comma. The cheque run is the one that asks a question, so only it
    // expects an echoed answer on stderr.
    const Case cases[] = {
        {{"remessa", "--conta", "12345", "--banco", "237", "--remessa", "1", "--saida", day.Path("cb.rem")},
         "^remessa 1 da conta 12345 do banco 237 \\(BANCO BRADESCO S\\.A\\.\\) \\(\\d+ instruções\\) gravada em ", nullptr},
        {{"pagamento", "--pagamento", "60001"},
         "^pagamento 60001 do banco 237 \\(.+\\) gravado em .+ \\(\\d+ linhas, total \\d{1,3}(\\.\\d{3})*,\\d\\d\\)$", nullptr},
        {{"cheques", "--banco", "237", "--agencia", "01234", "--conta", "12345", "--saida", day.Path("cheques.txt")},
         "^movimento \\d+  cheque \\S+  .+  \\d{1,3}(\\.\\d{3})*,\\d\\d$", "^\\[.:: Confirmação ::.\\] .+ -> (Sim|Não)$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const HostRun run = day.demo.Run(c.args);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // Multiline, because ^ and $ have to hold for one line among several.
        const QRegularExpression out(QString::fromUtf8(c.out), QRegularExpression::MultilineOption);
        EXPECT_TRUE(out.match(run.out).hasMatch()) << run.out.toStdString();
        EXPECT_FALSE(run.out.contains(QStringLiteral("ex_gera_"))) << run.out.toStdString();
        // A null pattern only means that no particular line is required on stderr; the search for
        // English answers below is made for every case.
        if (c.err) {
            const QRegularExpression err(QString::fromUtf8(c.err), QRegularExpression::MultilineOption);
            EXPECT_TRUE(err.match(run.err).hasMatch()) << run.err.toStdString();
        }
        EXPECT_FALSE(QRegularExpression(QStringLiteral(" -> (Yes|No|Cancel)$"), QRegularExpression::MultilineOption)
                         .match(run.err)
                         .hasMatch())
            << run.err.toStdString();
    }
}

TEST(HostVocabulary, BoletosIssuedInPartExitWithFour) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    DemoDatabase demo;
    // A due date before the barcode's first day: that title alone is refused.
    demo.Db().AdminExec(QStringLiteral("UPDATE praxo_fin.titulo_receber SET data_vencimento = DATE '1990-01-01'"
                                       " WHERE sequencial_titulo_receber = 8202"));
    // Title 8201 is still good, so this run has one success and one refusal. The exit code must
    // tell that apart from both full success and total failure.
    const HostRun part = demo.Run({"boletos", "--titulos", "8201,8202", "--json"});
    EXPECT_EQ(part.exitCode, 4) << part.err.toStdString();
    const QJsonObject out = QJsonDocument::fromJson(part.out.toUtf8()).object();
    EXPECT_EQ(out["emitidos"].toArray().size(), 1) << part.out.toStdString();
    // On an empty list at(0) gives an undefined value and the chain ends in an empty string, so
    // the check fails without a crash. The number must be a JSON string: toString() on a numeric
    // value is empty.
    EXPECT_EQ(out["recusados"].toArray().at(0).toObject()["titulo"].toString(), QStringLiteral("8202"));
    EXPECT_TRUE(part.err.contains(QStringLiteral("título 8202 não emitido"))) << part.err.toStdString();
    // The refused title alone leaves nothing issued, which is a plain failure, 1, and not the
    // partial 4.
    const HostRun none = demo.Run({"boletos", "--titulos", "8202"});
    EXPECT_EQ(none.exitCode, 1) << none.err.toStdString();
}

TEST(HostVocabulary, DatabaseErrorsSayWhatToChange) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    DemoDatabase demo;
    // A copy of the working environment with a single setting changed, so the error can only come
    // from that setting. RunHost is called directly to pass it in.
    QProcessEnvironment env = demo.Environment();
    env.insert(QStringLiteral("PRAXO_ROLE"), QStringLiteral("papel_inexistente"));
    const HostRun role = RunHost({"remessa", "--listar"}, env);
    EXPECT_EQ(role.exitCode, 1);
    EXPECT_TRUE(role.err.contains(QStringLiteral("confira PRAXO_ROLE"))) << role.err.toStdString();
    // The server's own words come after ours, never alone.
    EXPECT_TRUE(role.err.contains(QStringLiteral("(servidor: "))) << role.err.toStdString();
    // Starts again from the working settings; with the bad role still in place, the second error
    // could be about the wrong thing.
    env = demo.Environment();
    env.insert(QStringLiteral("PRAXO_DB_NAME"), QStringLiteral("banco_inexistente"));
    const HostRun name = RunHost({"remessa", "--listar"}, env);
    // A database the settings cannot reach ends as a settings problem.
    EXPECT_EQ(name.exitCode, 3);
    EXPECT_TRUE(name.err.contains(QStringLiteral("confira PRAXO_DB_HOST, PRAXO_DB_PORT e PRAXO_DB_NAME"))) << name.err.toStdString();
}

TEST(HostVocabulary, OneTitleObjectFeedsBothBoletoAndCobranca) {
    PRAXO_REQUIRE_HOST_BINARY();
    QTemporaryDir dir;
    // The same bytes go to both commands, first as input for "-" and then as a file, so a key that
    // only one of them understands would show up here.
    const QByteArray title = R"({"NossoNumero": "12345678", "Carteira": "109", "DataVencimento": "10/05/2024",
      "ValorDocumento": 1234.56, "Cedente": {"ContaBancaria": {"Banco": {"Codigo": "341"},
      "CodigoAgencia": "0057", "NumeroConta": "12345"}}})";
    const auto env = HostEnvironment(QStringLiteral("praxo_none"));
    const HostRun boleto = RunHost({"boleto", "-"}, env, title);
    EXPECT_EQ(boleto.exitCode, 0) << boleto.err.toStdString();
    QFile file(dir.filePath("titulo.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(title);
    // Closing writes out what is still buffered; the other process might otherwise read a short or
    // empty file.
    file.close();
    const HostRun remessa = RunHost({"cobranca", "remessa", file.fileName(), "--saida", dir.filePath("cb.rem")}, env);
    EXPECT_EQ(remessa.exitCode, 0) << remessa.err.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath("cb.rem")));
    // A batch's key without "Titulos" is named as the missing list.
    file.open(QIODevice::WriteOnly);
    // Opening for writing has emptied the file, so the earlier title is gone. NumeroArquivo
    // belongs to a batch, so the object is taken as one although NossoNumero beside it belongs to
    // a title.
    file.write(R"({"NumeroArquivo": 1, "NossoNumero": "12345678"})");
    file.close();
    const HostRun lote = RunHost({"cobranca", "remessa", file.fileName(), "--saida", dir.filePath("cb2.rem")}, env);
    // Refused as bad input, with 2, and the message names the absent list instead of complaining
    // about the title's fields.
    EXPECT_EQ(lote.exitCode, 2);
    EXPECT_TRUE(lote.err.contains(QStringLiteral("falta a lista \"Titulos\""))) << lote.err.toStdString();
}

TEST(HostVocabulary, PrintedCodesAreReadByTheirDigits) {
    PRAXO_REQUIRE_HOST_BINARY();
    const auto env = HostEnvironment(QStringLiteral("praxo_none"));
    // The five groups of kCode without points and spaces: 10, 11, 11, 1 and 14 digits, 47 in all.
    const QString digits = QStringLiteral("34191091233456780005671234570001597120000123456");
    // The code as one quoted argument, as five arguments when the quotes are forgotten, and with
    // hyphens for separators. All three must print the same digits.
    for (const QStringList& args : {QStringList{"codbar", kCode}, QStringList{"codbar"} + kCode.split(u' '),
                                    QStringList{"codbar", QStringLiteral("34191-09123-34567-800056-71234-570001-5-97120000123456")}}) {
        const HostRun run = RunHost(args, env);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("linha digitável: ") + digits)) << run.out.toStdString();
    }
    // A letter is still refused by the check, with its position.
    const HostRun letter = RunHost({"codbar", QStringLiteral("34191.09123 34567.8000X6 71234.570001 5 97120000123456")}, env);
    // The X stands where kCode has a 5. Dropping it like a separator would leave 46 digits, so
    // letters must not be skipped. The exit code is 1 because the code is wrong, not the options.
    EXPECT_EQ(letter.exitCode, 1);
}

} // namespace

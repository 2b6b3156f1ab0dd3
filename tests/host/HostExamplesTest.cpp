// Every example the help texts give, and the README's typical day, run as written on a
// fresh demo database, from a folder laid out as the repository is (its tests/ and docs/ at
// hand, the demo's payment folders made as scripts/db.sh create --demo makes them). A
// screen example is left by the clerk (clerk/), as a person would leave it.
#include "HostProcess.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace praxo::test;

namespace {

const QString kSource = QStringLiteral(PRAXO_SOURCE_DIR);

QStringList words(const QString& line) {
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return line.trimmed().split(space, Qt::SkipEmptyParts);
}

// "praxo-host ..." lines under "Exemplo:" of every command's help, in the order "help"
// lists the commands.
QStringList helpExamples() {
    const auto env = HostEnvironment(QStringLiteral("praxo_none"));
    QStringList examples;
    const HostRun help = RunHost({"help"}, env);
    const QString section = help.out.section(QStringLiteral("Comandos:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    for (const QString& line : section.split(u'\n', Qt::SkipEmptyParts)) {
        const HostRun command = RunHost({line.trimmed().section(u' ', 0, 0), "--help"}, env);
        const QString block = command.out.section(QStringLiteral("Exemplo:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
        for (const QString& example : block.split(u'\n', Qt::SkipEmptyParts))
            if (example.trimmed().startsWith(QLatin1String("praxo-host ")))
                examples << example.trimmed();
    }
    return examples;
}

// The command lines of the README's typical day, comments dropped.
QStringList readmeDay() {
    QFile readme(kSource + QStringLiteral("/README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    const QString day = QString::fromUtf8(readme.readAll())
                            .section(QStringLiteral("### A typical day"), 1)
                            .section(QStringLiteral("```sh\n"), 1)
                            .section(QStringLiteral("```"), 0, 0);
    QStringList lines;
    for (const QString& line : day.split(u'\n', Qt::SkipEmptyParts))
        if (const QString command = line.section(QStringLiteral(" #"), 0, 0).trimmed(); !command.isEmpty())
            lines << command;
    return lines;
}

class HostExamples : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        PRAXO_REQUIRE_HOST_BINARY();
        ASSERT_TRUE(folder.isValid());
        const QDir here(folder.path());
        for (const char* part : {"tests", "docs"})
            ASSERT_TRUE(QFile::link(kSource + u'/' + QLatin1String(part), here.filePath(QLatin1String(part))));
        for (const char* payments : {".praxo/out/pagamentos", ".praxo/in/pagamentos"})
            ASSERT_TRUE(here.mkpath(QLatin1String(payments)));
    }

    // One line as a user types it: praxo-host (as praxo-host or ./build/bin/praxo-host) or
    // the folder it writes into.
    void run(DemoDatabase& demo, const QString& line) {
        SCOPED_TRACE(line.toStdString());
        QStringList args = words(line);
        ASSERT_FALSE(args.isEmpty());
        const QString program = args.takeFirst();
        if (program == QLatin1String("mkdir")) {
            ASSERT_TRUE(QDir(folder.path()).mkpath(args.last()));
            return;
        }
        ASSERT_TRUE(program == QLatin1String("praxo-host") || program == QLatin1String("./build/bin/praxo-host"))
            << "a line that is not praxo-host";
        QProcessEnvironment env = demo.Environment();
        const bool screen = args.contains(QStringLiteral("--gui"));
        if (screen)
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(PRAXO_HOST_CLERK));
        const HostRun r = RunHost(args, env, {}, folder.path());
        EXPECT_FALSE(r.crashed);
        if (screen) {
            // The clerk leaves the screen; a wizard left on its Cancelar says it was cancelled.
            EXPECT_TRUE(r.err.contains(QStringLiteral("driver: Sair on "))) << r.err.toStdString();
            EXPECT_TRUE(r.exitCode == 0 || r.err.contains(QStringLiteral("cancelada"))) << r.err.toStdString();
        } else {
            EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
        }
    }

    QTemporaryDir folder;
};

TEST_F(HostExamples, EveryHelpExampleRunsAsWritten) {
    const QStringList examples = helpExamples();
    ASSERT_TRUE(examples.contains(QStringLiteral("praxo-host session")) && !examples.filter(QStringLiteral("--gui")).isEmpty())
        << examples.join(u'\n').toStdString();
    DemoDatabase demo;
    for (const QString& example : examples)
        run(demo, example);
}

TEST_F(HostExamples, TheReadmesTypicalDayRunsAsWritten) {
    const QStringList day = readmeDay();
    ASSERT_FALSE(day.filter(QStringLiteral("--processar")).isEmpty()) << day.join(u'\n').toStdString();
    DemoDatabase demo;
    for (const QString& line : day)
        run(demo, line);
}

} // namespace

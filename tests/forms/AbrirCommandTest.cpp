// praxo-host's abrir command: its usage, and that only exported screens are opened.
#include "support/TestDatabase.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

#ifdef PRAXO_BIN_DIR
struct HostRun {
    int code;
    QString out;
    QString err;
};

// Runs the real program with the test server's address in its environment and waits up to 60
// seconds. With no database given, PRAXO_DB_NAME is left empty, which is enough for the help.
HostRun runHost(const QStringList& args, const QString& database = {}) {
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PRAXO_DB_HOST", qEnvironmentVariable("PRAXO_TEST_PGHOST"));
    env.insert("PRAXO_DB_PORT", qEnvironmentVariable("PRAXO_TEST_PGPORT"));
    env.insert("PRAXO_DB_NAME", database);
    env.insert("PRAXO_LIB_DIR", PRAXO_BIN_DIR);
    // Lets Qt start on a machine with no display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Has to be set before start, as the process takes its environment then.
    host.setProcessEnvironment(env);
    host.start(QString(PRAXO_BIN_DIR) + "/praxo-host", args);
    host.waitForFinished(60000);
    return {host.exitCode(), QString::fromUtf8(host.readAllStandardOutput()),
            QString::fromUtf8(host.readAllStandardError())};
}

TEST(AbrirCommandTest, HelpListsTheOptionsAndAnExampleInPortuguese) {
    // PRAXO_BIN_DIR only says where the program would be; the build may have left it out.
    if (!QFileInfo::exists(QString(PRAXO_BIN_DIR) + "/praxo-host"))
        GTEST_SKIP() << "praxo-host not built";
    const HostRun run = runHost({"abrir", "--help"});
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(run.out.startsWith("Uso: praxo-host [--gui] [--yes] abrir EXPORTACAO [--modal]"));
    EXPECT_TRUE(run.out.contains("--modal"));
    EXPECT_TRUE(run.out.contains("Exemplo:\n  praxo-host --gui abrir Ex_F_Moeda --modal"));
}

TEST(AbrirCommandTest, OnlyTheLibrariesScreenExportsAreOpened) {
    PRAXO_REQUIRE_DATABASE();
    if (!QFileInfo::exists(QString(PRAXO_BIN_DIR) + "/praxo-host"))
        GTEST_SKIP() << "praxo-host not built";
    praxo::test::TestDatabase db;
    // A real export of the library that is not a screen is refused, never called.
    const HostRun run = runHost({"abrir", "LibExit"}, db.Name());
    // Exit code 2 tells a refusal from the 0 of a normal run. The message also has to list names
    // that would have worked, such as Ex_F_Moeda, which the help gives as its example.
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.err.contains("\"LibExit\" não é uma tela exportada")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("Ex_F_Moeda"));
    EXPECT_TRUE(run.err.contains("Ex_F_ArquivoRetorno"));  // Tolvane_2's screens are listed too
}
#endif

} // namespace

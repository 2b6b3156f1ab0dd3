/*
 * Starts praxo-host as a child process whose environment points it at the given database, waits up
 * to a minute for it, and hands back both output streams and the exit code.
 */
#include "HostRunner.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace praxo::test {

int RunPraxoHost(const QString& databaseName, const QStringList& args, QByteArray* out, QByteArray* err) {
    QProcess host;
    // Copied from the test's own environment, so the child keeps settings such as PATH; the
    // insertions below replace variables of the same name.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PRAXO_DB_HOST", qEnvironmentVariable("PRAXO_TEST_PGHOST"));
    env.insert("PRAXO_DB_PORT", qEnvironmentVariable("PRAXO_TEST_PGPORT"));
    env.insert("PRAXO_DB_NAME", databaseName);
    env.insert("PRAXO_DB_USER", "praxo_app");
    env.insert("PRAXO_COMPANY", "1");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(PRAXO_BIN_DIR "/praxo-host"), args);
    EXPECT_TRUE(host.waitForFinished(60000));
    *out = host.readAllStandardOutput();
    *err = host.readAllStandardError();
    return host.exitCode();
}

} // namespace praxo::test

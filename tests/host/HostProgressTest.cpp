// On a terminal the host shows the reader's progress as one line redrawn in place on
// stderr; piped, stderr stays free of it.
#include "HostProcess.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace praxo::test;

namespace {

QString shellQuote(const QString& text) {
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

TEST(HostProgress, ReturnLinesShowOnATerminalOnly) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
    if (script.isEmpty())
        GTEST_SKIP() << "script (bsdutils) is not installed";
    DemoDatabase demo;
    const QStringList args{"retorno", "--conta", "12345", "--banco", "237", "--simular", "--arquivo",
                           QStringLiteral(PRAXO_SOURCE_DIR "/tests/data/returns/bradesco-400-two-titles.ret")};

    QStringList command{shellQuote(QStringLiteral(PRAXO_BIN_DIR "/praxo-host"))};
    for (const QString& a : args)
        command << shellQuote(a);
    QProcess terminal;
    terminal.setProcessEnvironment(demo.Environment());
    // stdout goes away; the terminal that script gives the host is its stderr.
    terminal.start(script, {"-qec", command.join(u' ') + " >/dev/null", "/dev/null"});
    ASSERT_TRUE(terminal.waitForFinished(120000));
    const QString shown = QString::fromUtf8(terminal.readAllStandardOutput());
    EXPECT_EQ(terminal.exitCode(), 0) << shown.toStdString();
    EXPECT_TRUE(shown.contains("\r\033[KRetorno bradesco-400-two-titles.ret: 5/5 linhas")) << shown.toStdString();

    const HostRun piped = demo.Run(args);
    EXPECT_EQ(piped.exitCode, 0) << piped.err.toStdString();
    EXPECT_FALSE(piped.err.contains("linhas")) << piped.err.toStdString();
}

} // namespace

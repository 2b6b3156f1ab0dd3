// "praxo-host boleto" prints exactly the bytes it printed before its reading and writing were
// made faster. The expected files were produced by the command as it stood then, from inputs
// that mix the banks, both key spellings, nulls, refusals of every kind and texts that need
// escaping; they are kept as they were so that any change of a byte shows here.
#include "HostProcess.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace praxo::test;

namespace {

QByteArray dataFile(const char* name) {
    QFile f(QStringLiteral(PRAXO_SOURCE_DIR "/tests/data/boleto/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(HostBoletoOutput, TheSameBytesAsBefore) {
    if (!QFile::exists(QStringLiteral(PRAXO_BIN_DIR "/praxo-host"))) GTEST_SKIP() << "praxo-host is not built";
    const auto environment = HostEnvironment(QStringLiteral("praxo_none"));
    const struct {
        const char* input;
        const char* expected;
        int exitCode;  // 1 when a title was answered with "erro"
    } cases[] = {
        {"boletos-variados.json", "boletos-variados.saida.json", 1},
        {"boleto-um.json", "boleto-um.saida.json", 0},
    };
    for (const auto& c : cases) {
        const QByteArray expected = dataFile(c.expected);
        ASSERT_FALSE(expected.isEmpty()) << c.expected;
        const QString input = QStringLiteral(PRAXO_SOURCE_DIR "/tests/data/boleto/") + QLatin1String(c.input);
        // Named as a file, and the same text through standard input.
        for (const HostRun& run : {RunHost({"boleto", input}, environment), RunHost({"boleto", "-"}, environment, dataFile(c.input))}) {
            EXPECT_EQ(run.exitCode, c.exitCode) << c.input << run.err.toStdString();
            EXPECT_EQ(run.out.toUtf8(), expected) << c.input;
        }
    }
    const HostRun empty = RunHost({"boleto", "-"}, environment, "  [ ]  ");
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_EQ(empty.out, QStringLiteral("[]\n"));
}

} // namespace

// "praxo-host boleto" prints exactly the bytes it printed before its reading and writing were
// made faster. The expected files were produced by the command as it stood then, from inputs
// that mix the banks, both key spellings, nulls, refusals of every kind and texts that need
// escaping; they are kept as they were so that any change of a byte shows here.
#include "HostProcess.h"

#include <QFile>
#include <QTemporaryDir>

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

// The inside of a list's text: between its first "[" and its last "]", less the line breaks
// that open and close it.
QByteArray insideOfList(const QByteArray& list) {
    const qsizetype open = list.indexOf('['), close = list.lastIndexOf(']');
    QByteArray inside = list.mid(open + 1, close - open - 1);
    while (inside.startsWith('\n')) inside.remove(0, 1);
    while (inside.endsWith('\n')) inside.chop(1);
    return inside;
}

QByteArray repeated(const QByteArray& inside, int times, const char* separator) {
    QList<QByteArray> parts;
    for (int i = 0; i < times; ++i) parts << inside;
    return parts.join(separator);
}

// A long list is computed in batches, some at the same time: the answers still come back one
// per title in the order given, and a fault after many titles still prints nothing.
TEST(HostBoletoOutput, ALongListAnswersInOrderAndAFaultAfterItPrintsNothing) {
    if (!QFile::exists(QStringLiteral(PRAXO_BIN_DIR "/praxo-host"))) GTEST_SKIP() << "praxo-host is not built";
    const auto environment = HostEnvironment(QStringLiteral("praxo_none"));
    const QByteArray titulos = insideOfList(dataFile("boletos-variados.json"));
    const QByteArray respostas = insideOfList(dataFile("boletos-variados.saida.json"));
    ASSERT_FALSE(titulos.isEmpty());
    ASSERT_FALSE(respostas.isEmpty());
    constexpr int Vezes = 13;  // past a dozen batches of titles, each of every kind
    const struct {
        const char* caso;
        QByteArray input;
        int exitCode;
        QByteArray out;
        const char* err;  // a part of the message, when refused
    } cases[] = {
        {"long list", "[" + repeated(titulos, Vezes, ",") + "]", 1, "[\n" + repeated(respostas, Vezes, ",\n") + "\n]\n", ""},
        {"repeated key after many titles",
         "[" + repeated(titulos, Vezes, ",") + R"(, {"NossoNumero": "1", "NossoNumero": "2"}, )" + titulos + "]", 2, "",
         "a chave \"NossoNumero\" se repete no mesmo objeto"},
        {"cut after many titles", "[" + repeated(titulos, Vezes, ",") + ", {\"NossoNumero\": ", 2, "", "JSON inválido na posição"},
        {"text after the list", "[" + repeated(titulos, Vezes, ",") + "] x", 2, "", "JSON inválido na posição"},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto& c : cases) {
        const QString path = folder.filePath(QStringLiteral("titulos.json"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.input);
        file.close();
        for (const HostRun& run : {RunHost({"boleto", path}, environment), RunHost({"boleto", "-"}, environment, c.input)}) {
            EXPECT_EQ(run.exitCode, c.exitCode) << c.caso << run.err.toStdString();
            const QByteArray out = run.out.toUtf8();
            qsizetype differs = 0;
            while (differs < out.size() && differs < c.out.size() && out[differs] == c.out[differs]) ++differs;
            EXPECT_TRUE(out == c.out) << c.caso << ": differs from byte " << differs << " of " << c.out.size();
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.err))) << c.caso << run.err.toStdString();
        }
    }
}

} // namespace

// `retorno-pagamento` as a clerk reads it: the kind of return named as the processor set it,
// and "—" where a payment has no account of the payee.
#include "HostProcess.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace praxo::test;

namespace {

// The demo's PAGFOR return with its header's return kind (68) replaced.
QString pagforDeTipo(const QTemporaryDir& dir, char tipo) {
    QByteArray bytes = FileBytes(QStringLiteral(PRAXO_SOURCE_DIR "/tests/data/payments/returns/bradesco-pagfor.ret"));
    bytes[67] = tipo;
    const QString path = dir.filePath(QStringLiteral("pagfor-%1.ret").arg(QLatin1Char(tipo)));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

TEST(HostPaymentReturn, TheKindOfReturnIsNamedAsTheProcessorSetIt) {
    PRAXO_REQUIRE_HOST_BINARY();
    PRAXO_REQUIRE_DATABASE();
    DemoDatabase demo;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        char tipo;
        const char* nome;
    } cases[] = {{'0', "confirmação de pagamento"}, {'1', "confirmação de agendamento"}, {'2', "confirmação de pagamento"}};
    for (const auto& c : cases) {
        const HostRun run = demo.Run({"retorno-pagamento", "--banco", "237", "--arquivo", pagforDeTipo(dir, c.tipo)});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("tipo de retorno: ") + QString::fromUtf8(c.nome))) << c.tipo << run.out.toStdString();
    }
}

TEST(HostPaymentReturn, APaymentWithoutAnAccountShowsADash) {
    PRAXO_REQUIRE_HOST_BINARY();
    PRAXO_REQUIRE_DATABASE();
    DemoDatabase demo;
    const HostRun run = demo.Run({"retorno-pagamento", "--banco", "237", "--arquivo",
                                  QStringLiteral(PRAXO_SOURCE_DIR "/tests/data/payments/returns/bradesco-pagfor.ret")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QString boleto, credito;
    for (const QString& line : run.out.split(QLatin1Char('\n'))) {
        if (line.contains(QStringLiteral("item 61002 ")))
            boleto = line;
        if (line.contains(QStringLiteral("item 61001 ")))
            credito = line;
    }
    EXPECT_TRUE(boleto.contains(QStringLiteral("  —  "))) << run.out.toStdString();
    EXPECT_FALSE(boleto.contains(QStringLiteral("341/"))) << boleto.toStdString();
    EXPECT_TRUE(credito.contains(QStringLiteral("237/02345-6/12345-8"))) << credito.toStdString();
}

} // namespace

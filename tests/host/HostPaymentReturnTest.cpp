// `retorno-pagamento` as a clerk reads it: the kind of return named as the processor set it,
// and "—" where a payment has no account of the payee.
#include "HostProcess.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace praxo::test;

namespace {

// A demo return with its header's return kind (at `coluna`) replaced.
QString comTipo(const QTemporaryDir& dir, const char* arquivo, int coluna, char tipo) {
    QByteArray bytes = FileBytes(QStringLiteral(PRAXO_SOURCE_DIR "/tests/data/payments/returns/") + QLatin1String(arquivo));
    bytes[coluna - 1] = tipo;
    const QString path = dir.filePath(QStringLiteral("%1-%2").arg(QLatin1Char(tipo)).arg(QLatin1String(arquivo)));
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
        const char* arquivo;
        const char* banco;
        int coluna;
        char tipo;
        const char* nome;
    } cases[] = {{"bradesco-pagfor.ret", "237", 68, '0', "confirmação de pagamento"},
                 {"bradesco-pagfor.ret", "237", 68, '1', "confirmação de agendamento"},
                 {"bradesco-pagfor.ret", "237", 68, '2', "confirmação de pagamento"},
                 {"hsbc.ret", "399", 181, '1', "consistência de arquivo"},
                 {"hsbc.ret", "399", 181, '2', "confirmação de pagamento"}};
    for (const auto& c : cases) {
        const HostRun run =
            demo.Run({"retorno-pagamento", "--banco", c.banco, "--arquivo", comTipo(dir, c.arquivo, c.coluna, c.tipo)});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("tipo de retorno: ") + QString::fromUtf8(c.nome)))
            << c.arquivo << " " << c.tipo << run.out.toStdString();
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

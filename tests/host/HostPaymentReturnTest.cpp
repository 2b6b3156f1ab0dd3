// `retorno-pagamento` as a clerk reads it: the kind of return named as the processor set it,
// and "—" where a payment has no account of the payee.
#include "HostProcess.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

// A return that arrived without its trailer is read to its last payment and the clerk is
// warned, on stderr and in the JSON; a whole file warns nothing.
TEST(HostPaymentReturn, AReturnWithoutItsTrailerIsReadWholeWithAWarning) {
    PRAXO_REQUIRE_HOST_BINARY();
    PRAXO_REQUIRE_DATABASE();
    DemoDatabase demo;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString inteiro = QStringLiteral(PRAXO_SOURCE_DIR "/tests/data/payments/returns/bradesco-pagfor.ret");
    QByteArray bytes = FileBytes(inteiro);
    bytes.chop(1);                                        // the last line's line break
    bytes.truncate(bytes.lastIndexOf('\n') + 1);          // and the trailer
    const QString cortado = dir.filePath(QStringLiteral("cortado.ret"));
    QFile f(cortado);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    const QString aviso = QString::fromUtf8("O arquivo não termina no trailer de arquivo");
    const HostRun todo = demo.Run({"retorno-pagamento", "--banco", "237", "--arquivo", inteiro, "--json"});
    const HostRun semTrailer = demo.Run({"retorno-pagamento", "--banco", "237", "--arquivo", cortado, "--json"});
    ASSERT_EQ(todo.exitCode, 0) << todo.err.toStdString();
    ASSERT_EQ(semTrailer.exitCode, 0) << semTrailer.err.toStdString();
    EXPECT_FALSE(todo.err.contains(aviso)) << todo.err.toStdString();
    EXPECT_TRUE(semTrailer.err.contains(aviso)) << semTrailer.err.toStdString();
    const auto le = [](const HostRun& run) {
        const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QStringList pagamentos;
        for (const QJsonValue& l : o[QStringLiteral("linhas")].toArray())
            pagamentos << l.toObject()[QStringLiteral("NUMERO_PAGAMENTO")].toString();
        return std::pair{pagamentos, o[QStringLiteral("avisos")].toArray()};
    };
    const auto [pagamentos, avisos] = le(todo);
    const auto [pagamentosSemTrailer, avisosSemTrailer] = le(semTrailer);
    EXPECT_FALSE(pagamentos.isEmpty()) << todo.out.toStdString();
    EXPECT_EQ(pagamentosSemTrailer, pagamentos);  // the last one too
    EXPECT_TRUE(avisos.isEmpty());
    ASSERT_EQ(avisosSemTrailer.size(), 1);
    EXPECT_TRUE(avisosSemTrailer.at(0).toString().startsWith(aviso));
}

// The rows of a return go out only once the whole file was read: a payment after many good
// ones that cannot be read fails the command naming its line and field, with no row
// printed, as a table or as JSON; read whole, the same file prints every row.
TEST(HostPaymentReturn, AReturnThatFailsAtItsLastPaymentPrintsNoRow) {
    PRAXO_REQUIRE_HOST_BINARY();
    PRAXO_REQUIRE_DATABASE();
    DemoDatabase demo;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QList<QByteArray> linhas =
        FileBytes(QStringLiteral(PRAXO_SOURCE_DIR "/tests/data/payments/returns/brasil-cnab240.ret")).split('\n');
    ASSERT_GE(linhas.size(), 5);
    // Header, batch header, the first payment 300 times, the batch trailer, the file trailer.
    const QByteArray detalhe = linhas[2];
    QByteArray errado = detalhe;
    errado.replace(20, 3, "0X1");  // the payee's bank, letters in a number
    const auto arquivo = [&](const char* nome, const QByteArray& ultimo) {
        QByteArray bytes = linhas[0] + '\n' + linhas[1] + '\n';
        for (int i = 0; i < 300; ++i)
            bytes += detalhe + '\n';
        bytes += ultimo + '\n' + linhas[3] + '\n' + linhas[linhas.size() - 2] + '\n';
        const QString path = dir.filePath(QLatin1String(nome));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return path;
    };
    const QString bom = arquivo("bom.ret", detalhe);
    const QString ruim = arquivo("ruim.ret", errado);
    for (const char* json : {"", "--json"}) {
        const auto argumentos = [&](const QString& path) {
            QStringList a{QStringLiteral("retorno-pagamento"), QStringLiteral("--banco"), QStringLiteral("1"),
                          QStringLiteral("--arquivo"), path};
            if (*json)
                a << QLatin1String(json);
            return a;
        };
        const HostRun inteiro = demo.Run(argumentos(bom));
        ASSERT_EQ(inteiro.exitCode, 0) << inteiro.err.toStdString();
        EXPECT_EQ(inteiro.out.count(QStringLiteral("62001")), 301) << json;
        const HostRun falha = demo.Run(argumentos(ruim));
        EXPECT_NE(falha.exitCode, 0) << json;
        EXPECT_EQ(falha.out.toStdString(), "") << json;
        EXPECT_TRUE(falha.err.contains(QString::fromUtf8("Linha 303, campo banco (posições 21 a 23 do segmento A): "
                                                         "\"0X1\" não é um número.")))
            << falha.err.toStdString();
    }
}

} // namespace

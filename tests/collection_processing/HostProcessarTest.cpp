// praxo-host retorno --processar over the demo registers: the bank's answer to a remittance
// of two demo titles is imported through the account's reader and settles both titles.
#include "support/CnabRecords.h"
#include "HostRetornoSupport.h"
#include "HostRunner.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace praxo::test {
namespace {

class HostProcessar : public ::testing::Test, protected HostRetornoDatabase {
protected:
    // The bank's answer to the demo remittance of titles 1001 and 1002, written in the folder
    // by retorno-de-remessa with the options given; its path.
    QString respostaDoBanco(const QTemporaryDir& pasta, const QStringList& opcoes) {
        const QString remessa = pasta.filePath(QStringLiteral("remessa.rem"));
        QFile f(remessa);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(RemessaDemoTitulos1001e1002());
        f.close();
        const QString retorno = pasta.filePath(QStringLiteral("CB050201.RET"));
        QByteArray out, err;
        EXPECT_EQ(RunPraxoHost(db->Name(),
                               QStringList{"retorno-de-remessa", "--remessa", remessa, "--saida", retorno, "--data",
                                           "05/02/2026"} + opcoes,
                               &out, &err),
                  0)
            << err.constData();
        return retorno;
    }
};

TEST_F(HostProcessar, ImportsTheBanksAnswerAndSettlesTheTitles) {
    PRAXO_REQUIRE_DATABASE();
    LoadDemo({"200_financeiro.sql"});
    QTemporaryDir pasta;
    const QString retorno = respostaDoBanco(pasta, {"--pago", "2=795,00"});
    ASSERT_FALSE(HasFailure());
    QByteArray out, err;
    ASSERT_EQ(RunHost({"--conta", "12345", "--banco", "237", "--arquivo", retorno, "--processar"}, &out, &err), 0)
        << out.constData() << err.constData();
    EXPECT_TRUE(out.contains("Processadas: 2  Liquidadas: 2  Já liquidadas: 0  Recusadas: 0  Rejeitadas: 0  Excluídas: 0"))
        << out.constData();
    const QRegularExpression gravado(QStringLiteral("Retorno \\d+ gravado\\."));
    EXPECT_TRUE(QString::fromUtf8(out).contains(gravado)) << out.constData();
    EXPECT_EQ(Value("SELECT string_agg(concat_ws('/', sequencial_titulo_receber, valor_bruto, valor_liquido, desconto1), ','"
                    " ORDER BY sequencial_titulo_receber) FROM praxo_fin.recebimento_titulo"),
              QStringLiteral("1001/1500.00/1500.00/0.00,1002/800.00/795.00/5.00"));
    EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber IN (1001, 1002)"
                    " AND data_baixa = DATE '2026-02-05'"),
              QStringLiteral("2"));
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("CB050201.BAK"))));

    // The same answer imported and processed again settles nothing more, says so and keeps
    // nothing of its import.
    const QString copia = pasta.filePath(QStringLiteral("CB050202.RET"));
    ASSERT_TRUE(QFile::copy(pasta.filePath(QStringLiteral("CB050201.BAK")), copia));
    EXPECT_EQ(RunPraxoHost(db->Name(), {"--yes", "retorno", "--conta", "12345", "--banco", "237", "--arquivo", copia,
                                        "--processar"},
                           &out, &err),
              1)
        << out.constData() << err.constData();
    EXPECT_TRUE(out.contains("Já baixada pelo retorno")) << out.constData();
    // Its lines were booked before: counted as already settled, and the import is not
    // said to be kept.
    EXPECT_TRUE(out.contains("Processadas: 0  Liquidadas: 0  Já liquidadas: 2  Recusadas: 0")) << out.constData();
    EXPECT_FALSE(QString::fromUtf8(out).contains(gravado)) << out.constData();
    EXPECT_TRUE(out.contains("não foi gravado")) << out.constData();
    EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.recebimento_titulo"), QStringLiteral("2"));
    EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.retorno"), QStringLiteral("1"));
}

// The server ends the command's session while the second title is booked: the command stops,
// says so in Portuguese with the server's text, and keeps neither the import nor a receipt.
TEST_F(HostProcessar, ALostConnectionStopsTheRunAndKeepsNothing) {
    PRAXO_REQUIRE_DATABASE();
    LoadDemo({"200_financeiro.sql"});
    QTemporaryDir pasta;
    const QString retorno = respostaDoBanco(pasta, {});
    ASSERT_FALSE(HasFailure());
    QByteArray out, err;
    db->AdminExec(QStringLiteral(R"SQL(
CREATE FUNCTION public.derruba_conexao() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$
BEGIN
  PERFORM pg_terminate_backend(pg_backend_pid());
  RETURN NEW;
END $$;
CREATE TRIGGER derruba_conexao BEFORE INSERT ON praxo_fin.recebimento_titulo
  FOR EACH ROW WHEN (NEW.sequencial_titulo_receber = 1002) EXECUTE FUNCTION public.derruba_conexao();
)SQL"));
    EXPECT_NE(RunHost({"--conta", "12345", "--banco", "237", "--arquivo", retorno, "--processar"}, &out, &err), 0)
        << out.constData();
    EXPECT_TRUE(err.contains("A conexão com o banco de dados caiu durante o processamento do retorno"))
        << err.constData();
    EXPECT_TRUE(err.contains("nada foi gravado")) << err.constData();
    EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.retorno"), QStringLiteral("0"));
    EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.recebimento_titulo"), QStringLiteral("0"));
    EXPECT_TRUE(QFile::exists(retorno));
}

TEST_F(HostProcessar, ProcessingIsNoSimulation) {
    PRAXO_REQUIRE_DATABASE();
    LoadDemo({"200_financeiro.sql"});
    QByteArray out, err;
    EXPECT_EQ(RunHost({"--conta", "12345", "--arquivo", "x.ret", "--processar", "--simular"}, &out, &err), 2);
    EXPECT_TRUE(err.contains("--processar")) << err.constData();
}

} // namespace
} // namespace praxo::test

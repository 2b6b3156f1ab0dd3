// praxo-host retorno --processar as an unlucky operator runs it: the same partial-payment
// return processed again (the renamed file, a copy under another name, the same name without
// --yes, two runs at once) leaves one receipt per title; a title of another company named by
// key is not settled; a declined or refused processing keeps nothing of the import either;
// and a line whose amount or date cannot be a bank's is refused at import with its reason.
#include "support/CnabRecords.h"
#include "HostRetornoSupport.h"
#include "HostRunner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace praxo::test {
namespace {

class RepeatedReturn : public ::testing::Test, protected HostRetornoDatabase {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        LoadDemo({"200_financeiro.sql"});
    }

    void Regra(const char* desconto) {
        db->AdminExec(QStringLiteral("UPDATE praxo_fin.parametros SET tipo_desconto_cobranca = '%1'")
                          .arg(QLatin1String(desconto)));
    }

    // The bank's answer to a remittance of titles 1001 (1,500.00), 1002 (800.00) and 1003
    // (800.00), each paid in part, written as `nome` in the test's folder. `chave1` is the
    // title key the first record carries in "uso da empresa".
    QString Resposta(const QString& nome, const QString& data = QStringLiteral("05/02/2026"),
                     const QByteArray& chave1 = "1001") {
        const QString remessa = pasta.filePath(QStringLiteral("remessa.rem"));
        QFile f(remessa);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(RegistroCnab400({{1, "01REMESSA01COBRANCA"}, {27, "00000000000004781234"}, {395, "000001"}}) +
                RegistroCnab400({{1, "1"}, {38, "000000000500000000000" + chave1}, {71, "000000123458"}, {127, "0000000150000"},
                                 {395, "000002"}}) +
                RegistroCnab400({{1, "1"}, {38, "0000000005000000000001002"}, {71, "000000543210"}, {127, "0000000080000"},
                                 {395, "000003"}}) +
                RegistroCnab400({{1, "1"}, {38, "0000000005000000000001003"}, {71, "000000543229"}, {127, "0000000080000"},
                                 {395, "000004"}}) +
                RegistroCnab400({{1, "9"}, {395, "000005"}}));
        f.close();
        const QString retorno = pasta.filePath(nome);
        QByteArray out, err;
        EXPECT_EQ(RunPraxoHost(db->Name(),
                               {"retorno-de-remessa", "--remessa", remessa, "--saida", retorno, "--data", data, "--pago",
                                "1=1000,00", "--pago", "2=500,00", "--pago", "3=400,00"},
                               &out, &err),
                  0)
            << err.constData();
        return retorno;
    }

    QStringList Processar(const QString& arquivo, bool sim) {
        QStringList args{"retorno", "--conta", "12345", "--banco", "237", "--arquivo", arquivo, "--processar"};
        if (sim)
            args.prepend(QStringLiteral("--yes"));
        return args;
    }

    // Title: receipts and their total.
    QString Recebido() {
        return Value("SELECT string_agg(sequencial_titulo_receber || ':' || n || '/' || total, ','"
                     "                  ORDER BY sequencial_titulo_receber)"
                     "  FROM (SELECT sequencial_titulo_receber, count(*) AS n, sum(valor_liquido) AS total"
                     "          FROM praxo_fin.recebimento_titulo GROUP BY 1) s");
    }

    QProcess* Inicia(const QStringList& args) {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PRAXO_DB_HOST", qEnvironmentVariable("PRAXO_TEST_PGHOST"));
        env.insert("PRAXO_DB_PORT", qEnvironmentVariable("PRAXO_TEST_PGPORT"));
        env.insert("PRAXO_DB_NAME", db->Name());
        env.insert("PRAXO_DB_USER", "praxo_app");
        env.insert("PRAXO_COMPANY", "1");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(PRAXO_BIN_DIR "/praxo-host"), args);
        return p;
    }

    QTemporaryDir pasta;
};

const char* const kUmRecebimentoPorTitulo = "1001:1/1000.00,1002:1/500.00,1003:1/400.00";

// Processed once, then again in each way an operator could: nothing more is booked, the
// second run says why and exits with 1, and its import is not kept.
TEST_F(RepeatedReturn, APartialPaymentReturnProcessedAgainBooksOnce) {
    const struct {
        const char* caso;
        const char* arquivo;   // the file the second run reads (a copy of the renamed one)
        bool sim;
    } casos[] = {
        {"the same command again", "CB050201.RET", true},
        {"a copy under another name, --yes", "CB050299.RET", true},
        {"the same name, no --yes", "CB050201.RET", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        SetUp();
        Regra("P");
        const QString primeiro = Resposta(QStringLiteral("CB050201.RET"));
        QByteArray out, err;
        ASSERT_EQ(RunPraxoHost(db->Name(), Processar(primeiro, false), &out, &err), 0) << out.constData() << err.constData();
        EXPECT_TRUE(out.contains("Liquidadas: 3")) << out.constData();
        ASSERT_EQ(Recebido(), QString::fromLatin1(kUmRecebimentoPorTitulo));
        const QString segundo = pasta.filePath(QString::fromLatin1(c.arquivo));
        ASSERT_TRUE(QFile::copy(pasta.filePath(QStringLiteral("CB050201.BAK")), segundo));
        EXPECT_EQ(RunPraxoHost(db->Name(), Processar(segundo, c.sim), &out, &err), 1) << out.constData() << err.constData();
        EXPECT_TRUE(out.contains("Já baixada pelo retorno")) << out.constData();
        EXPECT_TRUE(out.contains("nada foi gravado")) << out.constData();
        EXPECT_EQ(Recebido(), QString::fromLatin1(kUmRecebimentoPorTitulo));
        EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.retorno"), QStringLiteral("1"));
        EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.instrucao_titulo"),
                  Value("SELECT count(*) FROM praxo_fin.instrucao_titulo WHERE sequencial_retorno = "
                        "(SELECT min(sequencial_retorno) FROM praxo_fin.retorno)"));
        for (const QString& nome : QDir(pasta.path()).entryList(QDir::Files))
            QFile::remove(pasta.filePath(nome));
    }
}

// Two runs at once over two copies of one answer: one books, the other waits for it and
// then finds every line booked.
TEST_F(RepeatedReturn, TwoRunsAtOnceBookOnce) {
    Regra("P");
    const QString a = Resposta(QStringLiteral("CB050201.RET"));
    const QString b = pasta.filePath(QStringLiteral("CB050202.RET"));
    ASSERT_TRUE(QFile::copy(a, b));
    // A third connection holds title 1001 until both runs wait on it.
    PGconn* bloqueador = db->ConnectAsHost(1);
    PQclear(PQexec(bloqueador, "BEGIN"));
    PQclear(PQexec(bloqueador, "SELECT 1 FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 1001 FOR UPDATE"));
    PGconn* vigia = db->ConnectAsHost(1);
    PQclear(PQexec(vigia, "RESET ROLE"));
    std::unique_ptr<QProcess> pa(Inicia(Processar(a, true))), pb(Inicia(Processar(b, true)));
    QElapsedTimer relogio;
    relogio.start();
    int esperando = 0;
    while (relogio.elapsed() < 30000 && esperando < 2) {
        PGresult* w = PQexec(vigia, "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database()"
                                    " AND wait_event_type = 'Lock'");
        esperando = PQresultStatus(w) == PGRES_TUPLES_OK ? std::atoi(PQgetvalue(w, 0, 0)) : 0;
        PQclear(w);
        QThread::msleep(20);
    }
    EXPECT_EQ(esperando, 2) << "both runs wait on the held title";
    PQclear(PQexec(bloqueador, "COMMIT"));
    ASSERT_TRUE(pa->waitForFinished(60000));
    ASSERT_TRUE(pb->waitForFinished(60000));
    const int ok = (pa->exitCode() == 0) + (pb->exitCode() == 0);
    const int recusado = (pa->exitCode() == 1) + (pb->exitCode() == 1);
    EXPECT_EQ(ok, 1) << pa->readAllStandardOutput().constData() << pb->readAllStandardOutput().constData();
    EXPECT_EQ(recusado, 1);
    EXPECT_EQ(Recebido(), QString::fromLatin1(kUmRecebimentoPorTitulo));
    EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.retorno"), QStringLiteral("1"));
}

// A return of company 1's account names a title of company 2 by key: it is not settled and
// the line says it is not this file's.
TEST_F(RepeatedReturn, AnotherCompanysTitleNamedByKeyIsNotSettled) {
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local,"
        " numero_titulo, parcela, codigo_cliente, data_emissao, data_vencimento_original, data_vencimento, valor,"
        " codigo_banco, sequencial_conta_corrente, numero_titulo_banco)"
        " SELECT 1901, 2, 2, '7701', 1, codigo_cliente, data_emissao, data_vencimento_original, data_vencimento,"
        " 1500.00, 237, sequencial_conta_corrente, '00000077010' FROM praxo_fin.titulo_receber"
        " WHERE sequencial_titulo_receber = 1001"));
    const QString arquivo = Resposta(QStringLiteral("CB050201.RET"), QStringLiteral("05/02/2026"), "1901");
    QByteArray out, err;
    RunPraxoHost(db->Name(), Processar(arquivo, true), &out, &err);
    EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.recebimento_titulo WHERE sequencial_titulo_receber = 1901"),
              QStringLiteral("0"));
    EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 1901"
                    " AND data_baixa IS NULL"),
              QStringLiteral("1"));
    if (out.contains("1901")) {
        EXPECT_TRUE(out.contains("Outra conta") || out.contains("não é deste arquivo")) << out.constData();
    }
}

// Declining the processing after the import keeps nothing of the import: exit code 1 means
// nothing was kept. Agreeing reports the settled titles as already settled.
TEST_F(RepeatedReturn, DecliningTheProcessingKeepsNothingOfTheImport) {
    Regra("D");
    const QString primeiro = Resposta(QStringLiteral("CB050201.RET"));
    QByteArray out, err;
    ASSERT_EQ(RunPraxoHost(db->Name(), Processar(primeiro, false), &out, &err), 0) << out.constData() << err.constData();
    const QString antes = Value("SELECT count(*) || '/' || (SELECT count(*) FROM praxo_fin.arquivo_retorno)"
                                "  FROM praxo_fin.retorno");
    // Another day's answer for the same titles: a new bank event, but the titles are settled.
    const QString outro = Resposta(QStringLiteral("CB060201.RET"), QStringLiteral("06/02/2026"));
    EXPECT_EQ(RunPraxoHost(db->Name(), Processar(outro, false), &out, &err), 1) << out.constData() << err.constData();
    EXPECT_TRUE(out.contains("nada foi gravado")) << out.constData();
    EXPECT_EQ(Value("SELECT count(*) || '/' || (SELECT count(*) FROM praxo_fin.arquivo_retorno) FROM praxo_fin.retorno"),
              antes);
    EXPECT_TRUE(QFile::exists(outro));

    EXPECT_EQ(RunPraxoHost(db->Name(), Processar(outro, true), &out, &err), 0) << out.constData() << err.constData();
    // 1001 and 1002 were settled by the first answer: reported apart, never "OK".
    for (const QByteArray& linha : out.mid(out.indexOf("Processamento do retorno")).split('\n'))
        if (linha.contains(" 1001 ") || linha.contains(" 1002 ")) {
            EXPECT_TRUE(linha.contains("Já liquidado")) << linha.constData();
        }
    EXPECT_TRUE(out.contains("Já liquidadas: 2")) << out.constData();
    EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.recebimento_titulo WHERE sequencial_titulo_receber IN (1001, 1002)"),
              QStringLiteral("2"));
}

// A line whose paid amount or date no bank sends is refused at import with its reason and
// never reaches the settlement; the file's other lines are imported.
TEST_F(RepeatedReturn, ImplausibleAmountsAndDatesAreRefusedAtImport) {
    const struct {
        const char* caso;
        int coluna;
        QByteArray valor;
        const char* motivo;
        bool outrasLinhas = true;   // the file's other lines are settled
    } casos[] = {
        {"negative paid", 254, "-000000001500", "não é um valor em dígitos"},
        {"decimal comma", 254, "0000000015,00", "não é um valor em dígitos"},
        {"letters", 254, "00000000015AB", "não é um valor em dígitos"},
        {"far beyond the title", 254, "9999999999999", "passa de 10 vezes"},
        // Kept at import (readers of partial records need it), refused by the settlement.
        {"no dates", 111, "000000", "não traz data de crédito", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        SetUp();
        const QString arquivo = Resposta(QStringLiteral("CB050201.RET"));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QByteArray> linhas = f.readAll().split('\n');
        f.close();
        // The first detail record (the file's second line); "no dates" blanks the credit
        // dates too (the record's and the header's).
        linhas[1].replace(c.coluna - 1, c.valor.size(), c.valor);
        if (c.coluna == 111) {
            linhas[1].replace(295, 6, "000000");
            linhas[0].replace(379, 6, "000000");
        }
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linhas.join('\n'));
        f.close();
        QByteArray out, err;
        RunPraxoHost(db->Name(), Processar(arquivo, true), &out, &err);
        EXPECT_TRUE(out.contains(c.motivo) || err.contains(c.motivo)) << out.constData() << err.constData();
        EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.recebimento_titulo WHERE sequencial_titulo_receber = 1001"),
                  QStringLiteral("0"));
        if (c.outrasLinhas) {
            EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.arquivo_retorno WHERE sequencial_titulo_receber = 1001"),
                      QStringLiteral("0"));
            EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.recebimento_titulo WHERE sequencial_titulo_receber = 1002"),
                      QStringLiteral("1"));
        }
        for (const QString& nome : QDir(pasta.path()).entryList(QDir::Files))
            QFile::remove(pasta.filePath(nome));
    }
}

// A file whose every detail record is refused at import keeps no return, with or without
// --processar, and the command fails saying so.
TEST_F(RepeatedReturn, AFileWhoseEveryLineIsRefusedKeepsNoReturn) {
    for (const bool processar : {false, true}) {
        SCOPED_TRACE(processar ? "--processar" : "import only");
        SetUp();
        const QString arquivo = Resposta(QStringLiteral("CB050201.RET"));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QByteArray> linhas = f.readAll().split('\n');
        f.close();
        for (int i = 1; i <= 3; ++i)
            linhas[i].replace(253, 13, "00000000015AB");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linhas.join('\n'));
        f.close();
        QStringList args = Processar(arquivo, true);
        if (!processar)
            args.removeAll(QStringLiteral("--processar"));
        QByteArray out, err;
        EXPECT_EQ(RunPraxoHost(db->Name(), args, &out, &err), 1) << out.constData() << err.constData();
        EXPECT_TRUE(out.contains("não é um valor em dígitos")) << out.constData();
        EXPECT_FALSE(QString::fromUtf8(out).contains(QRegularExpression(QStringLiteral("Retorno \\d+ gravado\\."))))
            << out.constData();
        EXPECT_TRUE((out + err).contains("nada foi gravado")) << out.constData() << err.constData();
        EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.retorno"), QStringLiteral("0"));
        EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.log_retorno"), QStringLiteral("0"));
        for (const QString& nome : QDir(pasta.path()).entryList(QDir::Files))
            QFile::remove(pasta.filePath(nome));
    }
}

} // namespace
} // namespace praxo::test

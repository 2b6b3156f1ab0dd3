// A file already sent, as an unlucky operator meets it: taken from its folder by the bank's
// transfer program, left aside by a run that was stopped, written at one path by two runs at
// once. Sending it again is asked for and recorded, and sends the bytes first sent; what a
// stopped run left is told by what the database committed, never by the file.
#include "HostProcess.h"
#include "KillSwitch.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace praxo::test;

namespace {

struct Scene {
    DemoDatabase demo;
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
};

QStringList remessa(const QString& banco, const QString& path) {
    return {"remessa", "--conta", "12345", "--banco", banco, "--remessa", "1", "--saida", path};
}

// The day's payment file of that number ("00" the first).
QString paymentFile(const char* number) {
    return QStringLiteral("PG%1%2.REM").arg(QDate::currentDate().toString("ddMM"), QLatin1String(number));
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The bank's transfer program takes the file out of the outgoing folder.
void takenFromTheFolder(Scene& scene, const QString& path, int time) {
    ASSERT_TRUE(QFile::rename(path, scene.Path(QStringLiteral("levado%1").arg(time))));
}

TEST(HostSentFile, APaymentFileTakenFromItsFolderIsSentAgainOnlyWhenConfirmedAndEachWriteIsRecorded) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    Scene scene;
    const QString path = QDir(SendPaymentsInto(scene.demo, scene.Path("pagamentos"))).filePath(paymentFile("00"));
    const QStringList again{"pagamento", "--pagamento", "60001", "--reenviar"};
    const auto writes = [&](const QString& where) {
        return scene.demo.Value(
            QStringLiteral("SELECT count(*) FROM praxo_fin.pagamento_eletronico_gravacao WHERE sequencial_pagamento = 60001 %1")
                .arg(where));
    };
    ASSERT_EQ(scene.demo.Run({"pagamento", "--pagamento", "60001"}).exitCode, 0);
    const QByteArray sent = FileBytes(path);
    takenFromTheFolder(scene, path, 1);

    const HostRun refused = scene.demo.Run(again);
    EXPECT_EQ(refused.exitCode, 1) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(path)) << "nothing is sent again unasked";
    for (const char* said : {"pagar duas vezes", "colocado em", "-> Não"})
        EXPECT_TRUE(refused.err.contains(QString::fromUtf8(said))) << said << ": " << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(path)) << refused.err.toStdString();
    EXPECT_EQ(writes(""), QStringLiteral("1"));

    const HostRun confirmed = RunHost(QStringList{"--yes"} + again, scene.demo.Environment());
    EXPECT_EQ(confirmed.exitCode, 0) << confirmed.err.toStdString();
    EXPECT_EQ(FileBytes(path), sent);
    EXPECT_EQ(writes(""), QStringLiteral("2")) << "the second send is recorded";
    EXPECT_EQ(writes("AND data_colocacao IS NOT NULL AND caminho = '" + path + "'"), QStringLiteral("2"));
}

TEST(HostSentFile, ARemittanceSentAgainIsTheBytesFirstSentWhateverChangedSince) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    Scene scene;
    const QString path = scene.Path("cb.rem");
    ASSERT_EQ(scene.demo.Run(remessa("237", path)).exitCode, 0);
    const QByteArray sent = FileBytes(path);
    scene.demo.Db().AdminExec("UPDATE praxo_fin.cliente SET endereco = 'RUA TROCADA 999', endereco_cobranca = NULL");
    for (int time = 1; time <= 2; ++time) {
        takenFromTheFolder(scene, path, time);
        const HostRun again = RunHost(QStringList{"--yes"} + remessa("237", path) + QStringList{"--reenviar"},
                                      scene.demo.Environment());
        EXPECT_EQ(again.exitCode, 0) << time << ": " << again.err.toStdString();
        EXPECT_EQ(FileBytes(path), sent) << time;
    }
    EXPECT_FALSE(scene.demo.Value("SELECT praxo_fin.arquivo_remessa(1)").contains("TROCADA")) << "the stored copy stays";
    EXPECT_EQ(scene.demo.Value("SELECT count(*) FROM praxo_fin.remessa_gravacao WHERE sequencial_remessa = 1"),
              QStringLiteral("3"));
}

// Stopped before its mark, a payment run leaves an aside file no committed write names: the
// next run removes it. Stopped between mark and move, it leaves the payment's sent file: every
// other run in the folder names the payment and what to do, and the list shows the payment.
TEST(HostSentFile, PaymentLeftoversAreToldByWhatTheDatabaseCommitted) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    Scene scene;
    const QString folder = SendPaymentsInto(scene.demo, scene.Path("pagamentos"));
    const QProcessEnvironment env = scene.demo.Environment();

    const HostRun beforeMark = RunHost({"pagamento", "--pagamento", "60003"},
                                       KilledAtCommitBeside(env, QDir(folder).filePath(paymentFile("00"))));
    ASSERT_TRUE(beforeMark.crashed) << beforeMark.err.toStdString();
    const QStringList unmarked = AsideFilesIn(folder);
    ASSERT_EQ(unmarked.size(), 1);

    const HostRun beforeMove = RunHost({"pagamento", "--pagamento", "60001"}, KilledBeforeMove(env, paymentFile("00")));
    ASSERT_TRUE(beforeMove.crashed) << beforeMove.err.toStdString();
    EXPECT_TRUE(beforeMove.err.contains(unmarked.first()) && beforeMove.err.contains("foi apagado"))
        << beforeMove.err.toStdString();
    const QStringList sentFile = AsideFilesIn(folder);
    ASSERT_EQ(sentFile.size(), 1) << sentFile.join(' ').toStdString();
    EXPECT_NE(sentFile.first(), unmarked.first());

    const HostRun other = scene.demo.Run({"pagamento", "--pagamento", "60002"});
    EXPECT_EQ(other.exitCode, 0) << other.err.toStdString();
    for (const QString& said : {sentFile.first(), QStringLiteral("do pagamento 60001"), QStringLiteral("--reenviar")})
        EXPECT_TRUE(other.err.contains(said)) << said.toStdString() << ": " << other.err.toStdString();
    EXPECT_FALSE(other.err.contains("pode ser apagado")) << other.err.toStdString();
    EXPECT_EQ(AsideFilesIn(folder), sentFile) << "the sent file is kept";

    const HostRun list = scene.demo.Run({"pagamento", "--listar"});
    EXPECT_TRUE(list.out.contains("--pagamento 60001 --reenviar")) << list.out.toStdString();
}

// The writer of a remittance writes aside beside the run's aside file: both are the same
// target's, and neither, committed by nothing, outlives the next run.
TEST(HostSentFile, ARemittanceRunRemovesTheAsideFilesOfItsPathThatNothingCommitted) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    Scene scene;
    const QString path = scene.Path("cb.rem");
    const QStringList left{".cb.rem.qrstuvwx.parte", "..cb.rem.qrstuvwx.parte.abcdefgh.parte"};
    for (const QString& name : left)
        writeFile(scene.Path(name), "parte\r\n");
    writeFile(scene.Path(".outro.rem.abcdefgh.parte"), "de outro arquivo\r\n");
    const HostRun run = scene.demo.Run(remessa("237", path));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (const QString& name : left) {
        EXPECT_TRUE(run.err.contains(scene.Path(name))) << name.toStdString() << ": " << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(scene.Path(name))) << name.toStdString();
    }
    EXPECT_EQ(AsideFilesIn(scene.dir.path()), QStringList{".outro.rem.abcdefgh.parte"});
}

// Cheques stopped just before their numbers are committed: the complete printout is aside,
// but no cheque is numbered. The next run says so, and numbers and prints them once.
TEST(HostSentFile, ChequesStoppedBeforeTheirCommitAreNotCalledNumbered) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    Scene scene;
    const QString path = scene.Path("cheques.txt");
    const QStringList cheques{"cheques", "--banco", "237", "--agencia", "01234", "--conta", "12345", "--saida", path};
    const QString numbered = QStringLiteral(
        "SELECT count(*) FROM praxo_fin.movimento_bancario WHERE documento IN ('121', '122', '123', '124')");
    const HostRun killed = RunHost(cheques, KilledAtCommitBeside(scene.demo.Environment(), path));
    ASSERT_TRUE(killed.crashed) << killed.err.toStdString();
    EXPECT_EQ(scene.demo.Value(numbered), QStringLiteral("0"));
    const QStringList left = AsideFilesIn(scene.dir.path());
    ASSERT_EQ(left.size(), 1);

    const HostRun next = scene.demo.Run(cheques);
    EXPECT_EQ(next.exitCode, 0) << next.err.toStdString();
    EXPECT_TRUE(next.err.contains(left.first())) << next.err.toStdString();
    EXPECT_FALSE(next.err.contains("numerados;") || next.err.contains(QString::fromUtf8("já numerados")))
        << next.err.toStdString();
    EXPECT_TRUE(next.err.contains("antes de numerar")) << next.err.toStdString();
    EXPECT_TRUE(AsideFilesIn(scene.dir.path()).isEmpty());
    EXPECT_EQ(scene.demo.Value(numbered), QStringLiteral("4"));
    EXPECT_TRUE(QFile::exists(path));
}

// A payment file that fails its own check is a refusal naming the check, not a success.
TEST(HostSentFile, APaymentFileThatFailsItsCheckIsRefused) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    Scene scene;
    const QString folder = SendPaymentsInto(scene.demo, scene.Path("pagamentos"));
    const HostRun run = scene.demo.Run({"pagamento", "--pagamento", "60001", "--leiaute", "CNAB 240"});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8("não passou na verificação"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("Header")) << "the check is named: " << run.err.toStdString();
    EXPECT_EQ(scene.demo.Value("SELECT situacao FROM praxo_fin.pagamento_eletronico WHERE sequencial_pagamento = 60001"),
              QStringLiteral("A"));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Two remittances written to one path at the same moment: one is sent there, the other is
// refused and stays unsent; the file is the sent one's.
TEST(HostSentFile, TwoRemittancesToOnePathAtOnceSendOne) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    Scene scene;
    const QString path = scene.Path("cb.rem");
    const std::vector<HostRun> runs = RunHostsAtOnce({remessa("237", path), remessa("1", path)}, scene.demo.Environment());
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].exitCode + runs[1].exitCode, 1) << runs[0].err.toStdString() << runs[1].err.toStdString();
    const HostRun& refused = runs[0].exitCode == 1 ? runs[0] : runs[1];
    EXPECT_TRUE(refused.err.contains(QString::fromUtf8("nunca é substituído"))) << refused.err.toStdString();
    const QString sent = scene.demo.Value(
        "SELECT string_agg(r.sequencial_remessa::text, ',') FROM praxo_fin.remessa r"
        "  JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = r.sequencial_conta_corrente"
        " WHERE c.numero_conta = 12345 AND r.numero_remessa = 1 AND r.data_envio IS NOT NULL");
    ASSERT_FALSE(sent.contains(',')) << sent.toStdString();
    EXPECT_EQ(QString::fromLatin1(FileBytes(path)), scene.demo.Value("SELECT praxo_fin.arquivo_remessa(" + sent + ")"));
}

// The list of remittances to send keeps to the account and bank asked for.
TEST(HostSentFile, TheRemittanceListKeepsToTheAccountAndBankGiven) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    DemoDatabase demo;
    const int every = demo.Run({"remessa", "--listar"}).out.count('\n');
    struct Case {
        QStringList options;
        const char* everyLineHas;
    };
    for (const Case& c : {Case{{"--conta", "12345"}, "--conta 12345 "}, Case{{"--banco", "237"}, " --banco 237 "},
                          Case{{"--conta", "12345", "--banco", "1"}, "--conta 12345 --banco 1 "}}) {
        const HostRun run = demo.Run(QStringList{"remessa", "--listar"} + c.options);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
        EXPECT_FALSE(lines.isEmpty()) << c.everyLineHas;
        EXPECT_LT(lines.size(), every) << c.everyLineHas;
        for (const QString& line : lines)
            EXPECT_TRUE(line.contains(QLatin1String(c.everyLineHas))) << c.everyLineHas << ": " << line.toStdString();
    }
}

} // namespace

namespace {

// A --saida the remittance cannot keep, or cannot write aside, is refused for that reason,
// with the limit, before anything is written.
TEST(HostSentFile, ALongOutputIsRefusedForWhatItIsTooLongFor) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    DemoDatabase demo;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QString(120, u'p'));
    QDir().mkpath(folder);
    struct Case {
        QString path;
        const char* reason;
    };
    for (const Case& c : {Case{dir.filePath(QString(230, u'n')), "até 223 bytes"},
                          Case{QDir(folder).filePath(QString(150, u'n')), "até 255"}}) {
        const HostRun run = demo.Run(remessa("237", c.path));
        EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.reason))) << run.err.toStdString();
        EXPECT_EQ(demo.Value("SELECT (data_envio IS NULL)::text FROM praxo_fin.remessa WHERE sequencial_remessa = 1"),
                  QStringLiteral("true"));
    }
}

} // namespace

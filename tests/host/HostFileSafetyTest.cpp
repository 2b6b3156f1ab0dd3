// Every praxo-host command that writes a file, against what an unlucky operator or a hostile
// user leaves at the path: a device, a pipe, a folder, a link, and an earlier file under a
// run that fails. Nothing is replaced, nothing hangs, nothing is left beside the path.
#include "HostProcess.h"
#include "KillSwitch.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace praxo::test;

namespace {

const QByteArray kTitle = R"({"NossoNumero": "12345678", "Carteira": "109", "DataVencimento": "10/05/2024",
  "ValorDocumento": 1234.56, "Cedente": {"ContaBancaria": {"Banco": {"Codigo": "341"},
  "CodigoAgencia": "0057", "NumeroConta": "12345"}}})";

const QByteArray kLote = R"({"NumeroArquivo": 7, "DataArquivo": "17/12/2026", "LayoutArquivo": "laCNAB400",
  "Titulos": [{"NossoNumero": "12345678", "SeuNumero": "SN0001", "Carteira": "109", "DataVencimento": "15/01/2027",
     "DataDocumento": "01/12/2026", "ValorDocumento": 1234.56,
     "Cedente": {"Nome": "Empresa Exemplo Ltda", "NumeroCPFCGC": "12345678000195", "TipoInscricao": "tiPessoaJuridica",
                 "ContaBancaria": {"Banco": {"Codigo": "341"}, "CodigoAgencia": "1234", "NumeroConta": "56789",
                                   "DigitoConta": "0"}},
     "Sacado": {"Nome": "José da Silva", "NumeroCPFCGC": "12345678909"}}]})";

mode_t typeOf(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct Scene {
    DemoDatabase demo;
    QTemporaryDir dir;
    QProcessEnvironment env = demo.Environment();
    QByteArray input;
    QString Path(const QString& name) const { return dir.filePath(name); }
};

// One command that writes a file at `target`.
struct Writer {
    const char* name;
    std::function<QStringList(Scene&, const QString& target)> arguments;
};

const Writer kWriters[] = {
    {"Remessa",
     [](Scene&, const QString& t) {
         return QStringList{"remessa", "--conta", "12345", "--banco", "237", "--remessa", "1", "--saida", t};
     }},
    {"CobrancaRemessa",
     [](Scene& s, const QString& t) {
         writeFile(s.Path("lote.json"), kLote);
         return QStringList{"cobranca", "remessa", s.Path("lote.json"), "--saida", t};
     }},
    {"BoletoPdf",
     [](Scene& s, const QString& t) {
         s.input = kTitle;
         return QStringList{"boleto", "-", "--pdf", t};
     }},
    {"ChequesTexto",
     [](Scene&, const QString& t) {
         return QStringList{"cheques", "--banco", "237", "--agencia", "01234", "--conta", "12345", "--copias", "1",
                            "--texto", t};
     }},
    {"ChequesPdf",
     [](Scene&, const QString& t) {
         return QStringList{"cheques", "--banco", "237", "--agencia", "01234", "--conta", "12345", "--copias", "1",
                            "--pdf", t};
     }},
    {"ImprimePdf",
     [](Scene&, const QString& t) {
         return QStringList{"--yes", "imprime", "boletos", "--modelo", "brasil", "--titulos", "7601,7602",
                            "--inicial", "1500", "--pdf", t};
     }},
    {"RetornoDeRemessa",
     [](Scene& s, const QString& t) {
         writeFile(s.Path("entrada.rem"), "");
         return QStringList{"retorno-de-remessa", "--arquivo", s.Path("entrada.rem"), "--saida", t};
     }},
};

// What is at the path before the run, and how the message names it.
struct Target {
    const char* name;
    std::function<QString(Scene&)> make;
    const char* kind;
    mode_t type;
};

const Target kTargets[] = {
    {"Device", [](Scene&) { return QStringLiteral("/dev/null"); }, "é um dispositivo", S_IFCHR},
    {"Fifo",
     [](Scene& s) {
         const QString p = s.Path("fila");
         EXPECT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
         return p;
     },
     "é um pipe", S_IFIFO},
    {"Folder",
     [](Scene& s) {
         QDir().mkdir(s.Path("pasta"));
         return s.Path("pasta");
     },
     "é uma pasta", S_IFDIR},
    {"Symlink",
     [](Scene& s) {
         writeFile(s.Path("vitima"), "vitima\n");
         QFile::link(s.Path("vitima"), s.Path("saida"));
         return s.Path("saida");
     },
     "é um link simbólico", S_IFLNK},
};

struct Case {
    const Writer* writer;
    const Target* target;
};

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const Writer& w : kWriters)
        for (const Target& t : kTargets)
            cases.push_back({&w, &t});
    return cases;
}

class HostFileTarget : public ::testing::TestWithParam<Case> {};

TEST_P(HostFileTarget, IsRefusedNamingThePathAndLeftAsItWas) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    const Case& c = GetParam();
    Scene scene;
    const QString target = c.target->make(scene);
    const QStringList arguments = c.writer->arguments(scene, target);
    const QString before = scene.demo.State();
    const QStringList filesBefore = QDir(scene.dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                                      QDir::NoDotAndDotDot);

    const HostRun run = RunHost(arguments, scene.env, scene.input);  // a pipe opened for writing would hang here
    EXPECT_FALSE(run.crashed) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(target)) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.target->kind))) << run.err.toStdString();
    EXPECT_EQ(typeOf(target), c.target->type);
    EXPECT_EQ(scene.demo.State(), before);
    if (QFile::exists(scene.Path("vitima"))) {
        EXPECT_EQ(FileBytes(scene.Path("vitima")), QByteArray("vitima\n"));
    }
    EXPECT_EQ(QDir(scene.dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              filesBefore)
        << "nothing is left beside the path";
}

INSTANTIATE_TEST_SUITE_P(Writers, HostFileTarget, ::testing::ValuesIn(allCases()), [](const auto& info) {
    return std::string(info.param.writer->name) + info.param.target->name;
});

// A written file is the user's alone, and nothing of the run stays beside it.
TEST(HostFileWrite, FilesAreWrittenPrivateWithNothingBeside) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    for (const Writer& w : kWriters) {
        if (QLatin1String(w.name) == QLatin1String("RetornoDeRemessa"))
            continue;  // needs a remittance of its own; its write goes the same way
        Scene scene;
        const QString target = scene.Path("saida.out");
        writeFile(target, "anterior\n");
        ::chmod(QFile::encodeName(target).constData(), 0644);
        const HostRun run = RunHost(w.arguments(scene, target), scene.env, scene.input);
        EXPECT_EQ(run.exitCode, 0) << w.name << ": " << run.err.toStdString();
        EXPECT_NE(FileBytes(target), QByteArray("anterior\n")) << w.name;
        EXPECT_EQ(modeOf(target), mode_t(0600)) << w.name;
        const QStringList beside = QDir(scene.dir.path()).entryList({".*parte*", "*anterior*"}, QDir::Files | QDir::Hidden);
        EXPECT_TRUE(beside.isEmpty()) << w.name << ": " << beside.join(' ').toStdString();
    }
}

// A remittance whose writer refuses the run keeps the earlier file, and leaves no copy of it.
TEST(HostFileWrite, AFailedRemittanceKeepsTheEarlierFileAndLeavesNothingBeside) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    Scene scene;
    writeFile(scene.Path("cb.rem"), "anterior\r\n");
    const HostRun run = scene.demo.Run(
        {"remessa", "--conta", "12345", "--banco", "237", "--remessa", "1", "--leiaute", "0", "--saida", scene.Path("cb.rem")});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_EQ(FileBytes(scene.Path("cb.rem")), QByteArray("anterior\r\n"));
    EXPECT_EQ(QDir(scene.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"cb.rem"});
}

QProcessEnvironment killedBeforeMove(const QProcessEnvironment& env, const QString& name) { return KilledBeforeMove(env, name); }

QStringList asideFiles(const QString& folder) { return AsideFilesIn(folder); }

// Every payment of the demo sends into one folder.
QString onePaymentFolder(Scene& scene) { return SendPaymentsInto(scene.demo, scene.Path("pagamentos")); }

// A printout that printed nothing says so and claims no file: a print dialog answered "No",
// cheques with none left to print.
TEST(HostFileWrite, NothingPrintedClaimsNoFile) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    const QStringList cheques{"cheques", "--banco", "237", "--agencia", "01234", "--conta", "12345", "--saida"};
    struct Case {
        const char* name;
        QStringList before;  // a run that leaves nothing to print, with the path appended
        QStringList run;     // the path is appended
    };
    const Case cases[] = {
        {"ImprimeNao", {}, {"imprime", "boletos", "--modelo", "brasil", "--titulos", "7601,7602", "--inicial", "1500", "--pdf"}},
        {"ChequesPdf", cheques, cheques},
        {"ChequesTexto", cheques, cheques},
    };
    for (const Case& c : cases) {
        Scene scene;
        const QString extension = QLatin1String(c.name) == QLatin1String("ChequesTexto") ? ".txt" : ".pdf";
        if (!c.before.isEmpty()) {
            const HostRun first = scene.demo.Run(c.before + QStringList{scene.Path("antes" + extension)});
            ASSERT_EQ(first.exitCode, 0) << c.name << ": " << first.err.toStdString();
        }
        const QString path = scene.Path("saida" + extension);
        const HostRun run = scene.demo.Run(c.run + QStringList{path});
        EXPECT_EQ(run.exitCode, 1) << c.name << ": " << run.out.toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("Nada foi impresso.")) << c.name << ": " << run.err.toStdString();
        EXPECT_FALSE(run.out.contains(path)) << c.name << ": " << run.out.toStdString();
        EXPECT_FALSE(QFile::exists(path)) << c.name;
    }
}

// The shipped host has no kill switch: the variable alone stops nothing.
TEST(HostFileWrite, TheShippedHostIgnoresTheKillSwitch) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    Scene scene;
    scene.env.insert("PRAXO_TEST_KILL_BEFORE_MOVE", "cb.rem");
    const HostRun run = RunHost({"remessa", "--conta", "12345", "--banco", "237", "--remessa", "1", "--saida", scene.Path("cb.rem")},
                                scene.env);
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(scene.Path("cb.rem")));
}

// A remittance stopped between its sent mark and its file's move: the next run names the
// file missing (or the earlier file still at the path) and the aside file left, and
// --reenviar writes it.
TEST(HostFileWrite, ARemittanceKilledBeforeItsMoveIsRecoveredByTheNextRun) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    struct Case {
        const char* name;
        QByteArray earlier;  // at the path before the run; empty: nothing
        const char* said;
    };
    for (const Case& c : {Case{"sem arquivo", {}, "não está lá"}, Case{"arquivo anterior", "anterior\r\n", "não é o que foi enviado"}}) {
        Scene scene;
        const QString path = scene.Path("cb.rem");
        if (!c.earlier.isEmpty())
            writeFile(path, c.earlier);
        const QStringList remessa{"remessa", "--conta", "12345", "--banco", "237", "--remessa", "1", "--saida", path};
        const HostRun killed = RunHost(remessa, killedBeforeMove(scene.env, "cb.rem"));
        ASSERT_TRUE(killed.crashed) << c.name << ": " << killed.err.toStdString();
        EXPECT_EQ(FileBytes(path), c.earlier.isEmpty() ? QByteArray("<ausente>") : c.earlier) << c.name;
        EXPECT_EQ(scene.demo.Value("SELECT (data_envio IS NOT NULL)::text FROM praxo_fin.remessa WHERE sequencial_remessa = 1"),
                  QStringLiteral("true"));
        const QStringList left = asideFiles(scene.dir.path());
        ASSERT_EQ(left.size(), 1) << c.name;
        const QByteArray sent = FileBytes(QDir(scene.dir.path()).filePath(left.first()));

        const HostRun next = scene.demo.Run(remessa);
        EXPECT_EQ(next.exitCode, 1) << c.name;
        EXPECT_TRUE(next.err.contains(QString::fromUtf8("já foi enviada"))) << next.err.toStdString();
        EXPECT_TRUE(next.err.contains(QString::fromUtf8(c.said))) << c.name << ": " << next.err.toStdString();
        EXPECT_TRUE(next.err.contains(left.first())) << "the aside file is named: " << next.err.toStdString();
        EXPECT_TRUE(next.err.contains("--reenviar")) << next.err.toStdString();

        const HostRun again = scene.demo.Run(remessa + QStringList{"--reenviar"});
        EXPECT_EQ(again.exitCode, 0) << c.name << ": " << again.err.toStdString();
        EXPECT_EQ(FileBytes(path), sent) << c.name;
        EXPECT_TRUE(again.out.contains(QStringLiteral("(%1 linhas)").arg(sent.count('\n')))) << again.out.toStdString();
        EXPECT_TRUE(asideFiles(scene.dir.path()).isEmpty()) << c.name << ": the aside file held what is now in place";
    }
}

// A payment stopped between its sent mark and its file's move: the next run names the file
// missing and the aside file left; --reenviar writes the file as it was sent, from the
// stored copy, and then the payment is refused as sent, its file in place.
TEST(HostFileWrite, APaymentKilledBeforeItsMoveIsRecoveredByTheNextRun) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    Scene scene;
    const QString folder = onePaymentFolder(scene);
    const QString name = QStringLiteral("PG%1%2.REM").arg(QDate::currentDate().toString("ddMM"), "00");
    const QString path = QDir(folder).filePath(name);
    const QStringList pagamento{"pagamento", "--pagamento", "60001"};
    const HostRun killed = RunHost(pagamento, killedBeforeMove(scene.env, name));
    ASSERT_TRUE(killed.crashed) << killed.err.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(scene.demo.Value("SELECT situacao FROM praxo_fin.pagamento_eletronico WHERE sequencial_pagamento = 60001"),
              QStringLiteral("E"));
    const QStringList left = asideFiles(folder);
    ASSERT_EQ(left.size(), 1);
    const QByteArray written = FileBytes(QDir(folder).filePath(left.first()));

    // The list names it, its time in the form of every command's JSON.
    const HostRun lista = scene.demo.Run({"pagamento", "--listar", "--json"});
    EXPECT_EQ(lista.exitCode, 0) << lista.err.toStdString();
    QJsonObject semArquivo;
    for (const QJsonValue& row : QJsonDocument::fromJson(lista.out.toUtf8()).array())
        if (row.toObject().value("enviadoSemArquivo").toBool())
            semArquivo = row.toObject();
    EXPECT_EQ(semArquivo.value("pagamento").toInt(), 60001) << lista.out.toStdString();
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}$")
                    .match(semArquivo.value("enviadoEm").toString())
                    .hasMatch())
        << lista.out.toStdString();

    const HostRun next = scene.demo.Run(pagamento);
    EXPECT_EQ(next.exitCode, 1);
    EXPECT_TRUE(next.err.contains(QString::fromUtf8("não está na pasta"))) << next.err.toStdString();
    EXPECT_TRUE(next.err.contains("--reenviar")) << next.err.toStdString();
    EXPECT_TRUE(next.err.contains(left.first())) << "the aside file is named: " << next.err.toStdString();
    EXPECT_FALSE(QFile::exists(path));

    const HostRun again = scene.demo.Run(pagamento + QStringList{"--reenviar"});
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(FileBytes(path), written);
    EXPECT_EQ(modeOf(path), mode_t(0600));
    EXPECT_EQ(scene.demo.Value("SELECT nome_arquivo || '.REM' FROM praxo_fin.pagamento_eletronico WHERE sequencial_pagamento = 60001"),
              name);

    const HostRun sent = scene.demo.Run(pagamento + QStringList{"--reenviar"});
    EXPECT_EQ(sent.exitCode, 1);
    EXPECT_TRUE(sent.err.contains(QString::fromUtf8("como foi enviado"))) << sent.err.toStdString();
    EXPECT_EQ(FileBytes(path), written);

    // A file that is not the one sent is never replaced: it is named, and kept.
    writeFile(path, "outro\r\n");
    const HostRun other = scene.demo.Run(pagamento + QStringList{"--reenviar"});
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_TRUE(other.err.contains(QString::fromUtf8("diferente do que foi enviado"))) << other.err.toStdString();
    EXPECT_EQ(FileBytes(path), QByteArray("outro\r\n"));
}

// Cheques stopped between their numbering and their printout's move: the numbers are booked,
// the complete printout is kept aside, and the next run names it.
TEST(HostFileWrite, ChequesKilledBeforeTheirMoveKeepTheirNumbersAndTheirPrintout) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    for (const char* name : {"cheques.pdf", "cheques.txt"}) {
        Scene scene;
        const QString path = scene.Path(name);
        const QStringList cheques{"cheques", "--banco", "237", "--agencia", "01234", "--conta", "12345", "--saida", path};
        const HostRun killed = RunHost(cheques, killedBeforeMove(scene.env, name));
        ASSERT_TRUE(killed.crashed) << name << ": " << killed.err.toStdString();
        EXPECT_FALSE(QFile::exists(path)) << name;
        EXPECT_EQ(scene.demo.Value("SELECT count(*) FROM praxo_fin.movimento_bancario WHERE documento IN ('121', '122', '123', '124')"),
                  QStringLiteral("4"))
            << name << ": the printed numbers are booked";
        const QStringList left = asideFiles(scene.dir.path());
        ASSERT_EQ(left.size(), 1) << name;
        EXPECT_GT(QFileInfo(QDir(scene.dir.path()).filePath(left.first())).size(), 0) << name;

        const HostRun next = scene.demo.Run(cheques);
        EXPECT_EQ(next.exitCode, 1) << name;
        EXPECT_TRUE(next.err.contains(left.first())) << name << ": " << next.err.toStdString();
        EXPECT_TRUE(next.err.contains("Nada foi impresso.")) << name << ": " << next.err.toStdString();
    }
}

// Payments of one date sent at the same moment into one folder each get a file of their own,
// under the name stored on them; none replaces another.
TEST(HostFileWrite, PaymentsSentAtOnceIntoOneFolderLeaveOneFileEach) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    Scene scene;
    const QString folder = onePaymentFolder(scene);
    const QStringList payments{"60001", "60002", "60003", "6201", "6202", "6203", "6204", "6205", "6206", "6207"};
    std::vector<QStringList> runs;
    for (const QString& p : payments)
        runs.push_back({"pagamento", "--pagamento", p});
    runs[7] << "--gerador" << "ex_gera_pagamento_eletronico_bradescocnab240" << "--leiaute" << "CNAB 240";  // 6205
    const std::vector<HostRun> results = RunHostsAtOnce(runs, scene.env);
    for (std::size_t i = 0; i < results.size(); ++i)
        EXPECT_EQ(results[i].exitCode, 0) << payments[int(i)].toStdString() << ": " << results[i].err.toStdString();

    QStringList files;
    for (const QString& f : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files << QFileInfo(f).completeBaseName();
    files.sort();
    const QString stored = scene.demo.Value(QStringLiteral(
        "SELECT string_agg(upper(nome_arquivo), ' ' ORDER BY upper(nome_arquivo)) FROM praxo_fin.pagamento_eletronico"
        " WHERE sequencial_pagamento IN (%1) AND situacao = 'E'")
                                                .arg(payments.join(',')));
    EXPECT_EQ(files.size(), payments.size()) << files.join(' ').toStdString();
    EXPECT_EQ(files.join(' '), stored);
}

// The payment file always lands in the payment folder, whatever name is typed, and a link
// planted beside it does not redirect it.
TEST(HostFileWrite, APaymentFileStaysInItsFolder) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    Scene scene;
    const QString folder = scene.Path("a/b/pagamentos");
    QDir().mkpath(folder);
    scene.demo.Db().AdminExec(QStringLiteral("UPDATE praxo_fin.parametro_pagamento_eletronico SET diretorio_arquivo_remessa = '%1'")
                                  .arg(folder));
    const QString name = QStringLiteral("PG%1%2.REM").arg(QDate::currentDate().toString("ddMM"), "00");
    writeFile(scene.Path("vitima"), "vitima\n");
    QFile::link(scene.Path("vitima"), QDir(folder).filePath("." + name + ".parte"));
    writeFile(QDir(folder).filePath(name), "dia ocupado\n");  // the day's name is taken: the typed name is used

    const HostRun run = scene.demo.Run({"pagamento", "--pagamento", "60001", "--arquivo", "../../x"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(scene.Path("a/X.REM")));
    EXPECT_FALSE(QFile::exists(scene.Path("X.REM")));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath("X.REM"))) << QDir(folder).entryList().join(' ').toStdString();
    EXPECT_EQ(FileBytes(scene.Path("vitima")), QByteArray("vitima\n"));
    EXPECT_EQ(modeOf(QDir(folder).filePath("X.REM")), mode_t(0600));
}

// Every command that reads a file refuses what is not a regular file before reading it.
struct Reader {
    const char* name;
    std::function<QStringList(const QString& input)> arguments;
};

const Reader kReaders[] = {
    {"Boleto", [](const QString& p) { return QStringList{"boleto", p}; }},
    {"BoletoPdf", [](const QString& p) { return QStringList{"boleto", p, "--pdf", "/nao/importa.pdf"}; }},
    {"SoapLer", [](const QString& p) { return QStringList{"soap", "--ler", p, "--tipo", "Dominio.ObjetosDeValor.WebService.Carga:CargaIntegracao"}; }},
    {"RetornoDeRemessa",
     [](const QString& p) { return QStringList{"retorno-de-remessa", "--arquivo", p, "--saida", "/nao/importa.ret"}; }},
    {"CobrancaRetorno", [](const QString& p) { return QStringList{"cobranca", "retorno", p}; }},
    {"Retorno", [](const QString& p) { return QStringList{"retorno", "--conta", "12345", "--banco", "237", "--arquivo", p}; }},
};

class HostInputFile : public ::testing::TestWithParam<Reader> {};

TEST_P(HostInputFile, APipeOrADeviceIsRefusedAtOnce) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    Scene scene;
    const QString fifo = scene.Path("fila");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& input : {fifo, QStringLiteral("/dev/zero")}) {
        const HostRun run = RunHost(GetParam().arguments(input), scene.env);  // would hang or eat memory
        EXPECT_FALSE(run.crashed);
        EXPECT_NE(run.exitCode, 0) << input.toStdString();
        EXPECT_NE(run.exitCode, -1) << input.toStdString() << ": timed out";
        EXPECT_TRUE(run.err.contains(input)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("não um arquivo comum") || run.err.contains("não é um arquivo comum"))
            << run.err.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, HostInputFile, ::testing::ValuesIn(kReaders),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

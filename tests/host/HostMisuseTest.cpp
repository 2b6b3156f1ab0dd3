// praxo-host used wrongly, as a careless or a hostile user would: every case is refused with
// its message and exit code, and leaves the database and the files on disk as they were.
#include "HostProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <libpq-fe.h>
#include <sys/stat.h>

using namespace praxo::test;

namespace {

const QString kReturnFile = QStringLiteral(PRAXO_SOURCE_DIR "/tests/data/returns/bradesco-400-two-titles.ret");
const QByteArray kTitle = R"({"NossoNumero": "12345678", "Carteira": "109", "DataVencimento": "10/05/2024",
  "ValorDocumento": 1234.56, "Cedente": {"ContaBancaria": {"Banco": {"Codigo": "341"},
  "CodigoAgencia": "0057", "NumeroConta": "12345"}}})";

struct Context {
    DemoDatabase demo;
    QTemporaryDir dir;
    QProcessEnvironment env = demo.Environment();
    QByteArray input;        // standard input of the run
    QString earlier;         // a file expected to keep its bytes
    QByteArray earlierBytes;
    PGconn* holder = nullptr;  // a session holding a lock during the run

    QString Path(const QString& name) const { return dir.filePath(name); }
    void KeepFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        earlier = path;
        earlierBytes = bytes;
    }
    void Sql(const QString& sql) { demo.Db().AdminExec(sql); }
};

QStringList remessa(const QString& saida, const QStringList& more = {}) {
    return QStringList{"remessa", "--conta", "12345", "--banco", "237", "--remessa", "1", "--saida", saida} + more;
}

QStringList retorno(const QStringList& more = {}) {
    return QStringList{"retorno", "--conta", "12345", "--arquivo", kReturnFile} + more;
}

mode_t typeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

struct Misuse {
    const char* name;
    std::function<QStringList(Context&)> prepare;  // sets the scene, answers the arguments
    int exitCode;
    QString message;                               // part of stderr
    std::function<void(Context&)> check = nullptr; // what else must hold afterwards
    bool refused = true;                           // false: the run may change the database
};

const Misuse kCases[] = {
    {"DeviceTarget", [](Context&) { return remessa("/dev/null"); }, 1, "é um dispositivo",
     [](Context&) { EXPECT_EQ(typeOf("/dev/null"), mode_t(S_IFCHR)); }},
    {"PipeTarget",
     [](Context& c) {
         EXPECT_EQ(::mkfifo(QFile::encodeName(c.Path("fifo")).constData(), 0600), 0);
         return remessa(c.Path("fifo"));
     },
     1, "é um pipe", [](Context& c) { EXPECT_EQ(typeOf(c.Path("fifo")), mode_t(S_IFIFO)); }},
    {"FolderTarget",
     [](Context& c) {
         QDir().mkdir(c.Path("pasta"));
         return remessa(c.Path("pasta"));
     },
     1, "é uma pasta", [](Context& c) { EXPECT_EQ(typeOf(c.Path("pasta")), mode_t(S_IFDIR)); }},
    {"PdfDeviceTarget",
     [](Context& c) {
         c.input = kTitle;
         return QStringList{"boleto", "-", "--pdf", "/dev/null"};
     },
     1, "é um dispositivo", [](Context&) { EXPECT_EQ(typeOf("/dev/null"), mode_t(S_IFCHR)); }},
    {"TargetUnderAFile",
     [](Context& c) {
         c.KeepFile(c.Path("arquivo"), "x");
         return remessa(c.Path("arquivo/cb.rem"));
     },
     1, "Not a directory"},
    {"WriterNamedAbort",
     [](Context& c) {
         c.Sql("UPDATE praxo_fin.banco SET remessa_cobranca_eletronica = 'abort'");
         return remessa(c.Path("cb.rem"));
     },
     1, "O gerador de remessa \"abort\"", [](Context& c) { EXPECT_FALSE(QFile::exists(c.Path("cb.rem"))); }},
    {"WriterNamedAnotherExport",
     [](Context& c) {
         c.Sql("UPDATE praxo_fin.conta_corrente SET remessa_cobranca_eletronica = 'LibExit'");
         return remessa(c.Path("cb.rem"));
     },
     1, "O gerador de remessa \"LibExit\""},
    {"ReaderNamedAbort",
     [](Context& c) {
         c.Sql("UPDATE praxo_fin.banco SET retorno_cobranca_eletronica = 'abort'");
         return retorno({"--banco", "237"});
     },
     1, "Não foi possível Importar os títulos do arquivo retorno!"},
    {"ReaderNamedLibcFunction",
     [](Context& c) {
         c.Sql("UPDATE praxo_fin.conta_corrente SET retorno_cobranca_eletronica = 'system'");
         return retorno({"--banco", "237"});
     },
     1, "Não foi possível Importar os títulos do arquivo retorno!"},
    {"MissingConfigFile",
     [](Context& c) {
         c.env.insert("PRAXO_CONFIG", c.Path("nenhum.conf"));
         return QStringList{"remessa", "--listar"};
     },
     3, "nenhum.conf"},
    {"UnknownConfigKey",
     [](Context& c) {
         c.KeepFile(c.Path("praxo.conf"), "DB_NOME=outro\n");
         c.env.insert("PRAXO_CONFIG", c.Path("praxo.conf"));
         return QStringList{"remessa", "--listar"};
     },
     3, "DB_NOME"},
    {"BadCompany",
     [](Context& c) {
         c.env.insert("PRAXO_COMPANY", "abc");
         return remessa(c.Path("cb.rem"));
     },
     3, "PRAXO_COMPANY", [](Context& c) { EXPECT_FALSE(QFile::exists(c.Path("cb.rem"))); }},
    {"ResendRefused",
     [](Context& c) {
         c.Sql("UPDATE praxo_fin.remessa SET data_envio = '2026-01-06 10:00:00', nome_arquivo = '/srv/cb0601.rem'"
               " WHERE sequencial_remessa = 1");
         c.KeepFile(c.Path("cb.rem"), "anterior\r\n");
         return remessa(c.Path("cb.rem"));
     },
     1, "já foi enviada em 06/01/2026 10:00:00 (arquivo /srv/cb0601.rem); use --reenviar"},
    // A re-send writes the stored copy, the bytes sent: a remittance marked sent with none
    // is not made again (a corrected file is a new remittance).
    {"ResendWithoutCopy",
     [](Context& c) {
         c.Sql("UPDATE praxo_fin.remessa SET data_envio = '2026-01-06 10:00:00' WHERE sequencial_remessa = 1");
         return remessa(c.Path("cb.rem"), {"--reenviar"});
     },
     1, "não há cópia guardada do seu arquivo",
     [](Context& c) { EXPECT_FALSE(QFile::exists(c.Path("cb.rem"))); }},
    {"LockedRow",
     [](Context& c) {
         c.holder = c.demo.Db().ConnectAsHost(1);
         PQclear(PQexec(c.holder, "BEGIN"));
         PQclear(PQexec(c.holder, "SELECT 1 FROM praxo_fin.remessa WHERE sequencial_remessa = 1 FOR UPDATE"));
         c.env.insert("PRAXO_LOCK_TIMEOUT", "200");
         return remessa(c.Path("cb.rem"));
     },
     1, "está sendo gerada por outra sessão",
     [](Context& c) {
         PQclear(PQexec(c.holder, "ROLLBACK"));
         EXPECT_FALSE(QFile::exists(c.Path("cb.rem")));
     }},
    {"CommitFailsAfterTheMove",
     [](Context& c) {
         c.Sql("CREATE FUNCTION praxo_fin.falha_no_commit() RETURNS trigger LANGUAGE plpgsql AS"
               " $$BEGIN RAISE EXCEPTION 'falha simulada no commit'; END$$;"
               "CREATE CONSTRAINT TRIGGER falha_no_commit AFTER UPDATE ON praxo_fin.remessa"
               " DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION praxo_fin.falha_no_commit()");
         c.KeepFile(c.Path("cb.rem"), "anterior\r\n");
         return remessa(c.Path("cb.rem"));
     },
     1, "falha simulada no commit",
     [](Context& c) { EXPECT_EQ(QDir(c.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"cb.rem"}); }},
    {"RefusedLayout", [](Context&) { return retorno({"--banco", "237", "--leiaute", "0"}); }, 1, "nada foi gravado"},
    {"AmbiguousAccount", [](Context&) { return retorno(); }, 1, "237 (BANCO BRADESCO S.A.), 1 (BANCO DO BRASIL S.A.)"},
    {"ReturnFileIsAFolder",
     [](Context& c) { return QStringList{"retorno", "--conta", "12345", "--banco", "237", "--arquivo", c.dir.path()}; },
     1, "não é um arquivo comum"},
    {"EmptyPdfList",
     [](Context& c) {
         c.input = "[]";
         return QStringList{"boleto", "-", "--pdf", c.Path("boletos.pdf")};
     },
     1, "não tem títulos", [](Context& c) { EXPECT_FALSE(QFile::exists(c.Path("boletos.pdf"))); }},
    {"PdfJobsOutOfRange",
     [](Context& c) {
         c.input = kTitle;
         return QStringList{"boleto", "-", "--saida", c.Path("boletos.pdf"), "--tarefas", "0"};
     },
     2, "a opção --tarefas precisa de um número de 1 a 256",
     [](Context& c) { EXPECT_FALSE(QFile::exists(c.Path("boletos.pdf"))); }},
    {"UnknownOption", [](Context&) { return QStringList{"remessa", "--conta", "12345", "--sai", "x"}; }, 2,
     "opção desconhecida: --sai"},
    {"OptionWithoutValue", [](Context&) { return QStringList{"retorno", "--conta"}; }, 2,
     "a opção --conta precisa de um valor"},
    {"UnknownCommand", [](Context&) { return QStringList{"remesa"}; }, 2, "comando desconhecido: remesa"},
    {"GuiWithoutDisplay",
     [](Context& c) {
         for (const char* key : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
             c.env.remove(key);
         return QStringList{"--gui", "session"};
     },
     3, "--gui precisa de uma tela"},
};

class HostMisuse : public ::testing::TestWithParam<Misuse> {};

TEST_P(HostMisuse, IsRefusedWithItsMessageAndChangesNothing) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    const Misuse& misuse = GetParam();
    Context context;
    ASSERT_TRUE(context.dir.isValid());
    const QStringList arguments = misuse.prepare(context);
    const QString before = context.demo.State();

    const HostRun run = RunHost(arguments, context.env, context.input);
    EXPECT_FALSE(run.crashed) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, misuse.exitCode) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(misuse.message)) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("Unknown error")) << run.err.toStdString();
    if (misuse.exitCode == 2)
        EXPECT_TRUE(run.err.contains("Uso: praxo-host") || misuse.message.startsWith("comando")) << run.err.toStdString();
    if (misuse.check)
        misuse.check(context);
    if (misuse.refused)
        EXPECT_EQ(context.demo.State(), before);
    if (!context.earlier.isEmpty() && misuse.refused)
        EXPECT_EQ(FileBytes(context.earlier), context.earlierBytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostMisuse, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two runs at once for the same remittance: one writes, the other is refused, and the
// remittance is marked sent once.
TEST(HostMisuseConcurrent, OnlyOneOfTwoRunsWrites) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    DemoDatabase demo;
    QTemporaryDir dir;
    QProcess first, second;
    for (const auto& [process, name] : {std::pair<QProcess*, QString>{&first, "a.rem"}, {&second, "b.rem"}}) {
        process->setProcessEnvironment(demo.Environment());
        process->start(PRAXO_BIN_DIR "/praxo-host", remessa(dir.filePath(name)));
    }
    ASSERT_TRUE(first.waitForFinished(120000));
    ASSERT_TRUE(second.waitForFinished(120000));
    const QList<int> codes{first.exitCode(), second.exitCode()};
    EXPECT_EQ(codes.count(0), 1) << first.readAllStandardError().toStdString() << second.readAllStandardError().toStdString();
    EXPECT_EQ(codes.count(1), 1);
    QProcess& loser = first.exitCode() == 0 ? second : first;
    const QString err = QString::fromUtf8(loser.readAllStandardError());
    EXPECT_TRUE(err.contains("já foi enviada") || err.contains("está sendo gerada por outra sessão")) << err.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

} // namespace

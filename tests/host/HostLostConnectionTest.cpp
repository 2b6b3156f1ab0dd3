// The connection lost in the middle of a run, wherever it goes: every command ends with the
// one exit code and sentence of a database it cannot reach, and says what it kept. The
// server ends the session from inside the statement a trigger of the test watches.
#include "HostProcess.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace praxo::test;

namespace {

struct Case {
    const char* name;
    const char* table;  // its update ends the session
    std::function<QStringList(const QString& folder)> arguments;
    const char* kept;   // what the run says it kept
    bool fileKept;      // the file named in `kept` is in place
};

const Case kCases[] = {
    {"PaymentMarked", "praxo_fin.pagamento_eletronico",
     [](const QString&) { return QStringList{"pagamento", "--pagamento", "60001"}; }, "Nenhum arquivo do pagamento 60001",
     false},
    {"PaymentPlaced", "praxo_fin.pagamento_eletronico_gravacao",
     [](const QString&) { return QStringList{"pagamento", "--pagamento", "60001"}; }, "O pagamento 60001 foi enviado", true},
    {"RemittancePlaced", "praxo_fin.remessa_gravacao",
     [](const QString& folder) {
         return QStringList{"remessa", "--conta", "12345", "--banco", "237", "--remessa", "1", "--saida",
                            QDir(folder).filePath("cb.rem")};
     },
     "A remessa 1 da conta 12345 foi enviada", true},
    {"ReturnProcessed", "praxo_fin.titulo_receber",
     [](const QString& folder) {
         // A processed return is renamed: the run reads a copy of its own.
         const QString copy = QDir(folder).filePath("retorno.ret");
         QFile::copy(PRAXO_SOURCE_DIR "/tests/data/returns/bradesco-400-two-titles.ret", copy);
         return QStringList{"retorno", "--conta", "12345", "--banco", "237", "--arquivo", copy, "--processar"};
     },
     "nada foi gravado", false},
};

class HostLostConnection : public ::testing::TestWithParam<Case> {};

TEST_P(HostLostConnection, EndsAsEveryLostConnectionAndSaysWhatWasKept) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    const Case& c = GetParam();
    DemoDatabase demo;
    QTemporaryDir dir;
    const QString folder = SendPaymentsInto(demo, dir.filePath("saida"));
    demo.Db().AdminExec(QStringLiteral(
        "CREATE FUNCTION public.corta_conexao() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$"
        " BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NEW; END $$;"
        "CREATE TRIGGER corta_conexao AFTER UPDATE ON %1 FOR EACH ROW EXECUTE FUNCTION public.corta_conexao()")
                            .arg(QLatin1String(c.table)));
    const HostRun run = demo.Run(c.arguments(folder));
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 3) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8("não há conexão com o banco de dados"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("PRAXO_DB_HOST")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.kept))) << run.err.toStdString();
    const QStringList files = QDir(folder).entryList(QDir::Files).filter(QStringLiteral(".re"), Qt::CaseInsensitive)
                                  .filter(QRegularExpression(QStringLiteral("^(PG|cb)")));
    EXPECT_EQ(!files.isEmpty(), c.fileKept) << files.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Runs, HostLostConnection, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

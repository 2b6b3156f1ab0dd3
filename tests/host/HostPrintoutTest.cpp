// "praxo-host imprime" over the demo data through the real libTolvane.so: the jobs in the
// TEXT_PRINTER folder, "Dup.txt" sent unchanged, the PDF, and the marks kept only when the
// dialog was confirmed and the printer took the job.
#include "HostProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace praxo::test {
namespace {

// Decodes as UTF-8 because expected texts such as "título 7603" hold accents, and the host's
// output they are compared with is decoded the same way.
QString s(const char* t) { return QString::fromUtf8(t); }

class HostPrintout : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        PRAXO_REQUIRE_HOST_BINARY();
        demo = std::make_unique<DemoDatabase>();
        env = demo->Environment();
        env.insert(QStringLiteral("PRAXO_TEXT_PRINTER"), printer.path());
        env.insert(QStringLiteral("PRAXO_DUPLICATA_FOLDER"), bills.path());
    }
    // Goes through env and not demo->Run, which builds a fresh environment and would lose the two
    // folders set above, or any change a test makes to env before the run.
    HostRun run(const QStringList& args) { return RunHost(args, env); }
    QStringList jobs() { return QDir(printer.path()).entryList(QDir::Files); }
    // One "key:number:situacao:situacao_duplicata" entry per title, sorted by key whatever order
    // the keys are given in. Only situacao may be NULL and still show, as "-"; a NULL in another
    // column makes the whole entry NULL, and string_agg leaves it out.
    QString marks(const char* keys) {
        return demo->Value(QStringLiteral("SELECT string_agg(sequencial_titulo_receber || ':' || numero_titulo_banco || "
                                          "':' || coalesce(situacao, '-') || ':' || situacao_duplicata, ' ' ORDER BY "
                                          "sequencial_titulo_receber) FROM praxo_fin.titulo_receber WHERE "
                                          "sequencial_titulo_receber IN (%1)")
                               .arg(QLatin1String(keys)));
    }

    std::unique_ptr<DemoDatabase> demo;
    QProcessEnvironment env;
    // googletest builds a new fixture for each test, so both folders start empty and jobs() counts
    // that test's files alone.
    QTemporaryDir printer, bills;
};

TEST_F(HostPrintout, BoletosAreNumberedMarkedAndPrinted) {
    const QStringList args{s("imprime"), s("boletos"), s("--modelo"), s("brasil"), s("--titulos"), s("7603,7601,7602"),
                           s("--primeiro"), s("1500")};
    // Without --yes the dialog is cancelled: nothing printed, nothing marked, and said so.
    const HostRun cancelled = run(args);
    EXPECT_EQ(cancelled.exitCode, 1) << cancelled.err.toStdString();
    EXPECT_TRUE(cancelled.err.contains(s("Nada foi impresso."))) << cancelled.err.toStdString();
    EXPECT_TRUE(jobs().isEmpty());
    EXPECT_EQ(marks("7601, 7602, 7603"), s("7601:.:-:G 7602:.:-:G 7603:.:-:I"));

    const HostRun done = run(QStringList{s("--yes")} + args);
    EXPECT_EQ(done.exitCode, 0) << done.err.toStdString();
    EXPECT_EQ(marks("7601, 7602, 7603"), s("7601:1501:I:G 7602:1502:I:G 7603:1500:I:I"));
    // ASSERT and not EXPECT, since jobs()[0] below needs an entry to exist.
    ASSERT_EQ(jobs().size(), 1);
    const QByteArray job = FileBytes(QDir(printer.path()).filePath(jobs()[0]));
    EXPECT_EQ(job.count('\x0c'), 3) << "a form feed per page";
    EXPECT_TRUE(job.contains("1.500")) << "the boleto number with its thousands separator";
    EXPECT_TRUE(done.out.contains(s("título 7603  000125-1  boleto 1500  situação I"))) << done.out.toStdString();
}

TEST_F(HostPrintout, RefusingPrinterKeepsEveryTitleAsItWas) {
    // A path inside the temporary folder that nobody created. With --yes given the dialog is
    // confirmed, so the failure has to come from the printer, and the error must name this path.
    env.insert(QStringLiteral("PRAXO_TEXT_PRINTER"), QDir(printer.path()).filePath(s("nao-existe")));
    const HostRun r = run({s("--yes"), s("imprime"), s("boletos"), s("--modelo"), s("bradesco"), s("--titulos"),
                           s("7601,7602")});
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(s("nao-existe"))) << r.err.toStdString();
    EXPECT_EQ(marks("7601, 7602"), s("7601:.:-:G 7602:.:-:G"));

    // From here on this local result hides the fixture's folder of the same name.
    const HostRun bills = run({s("--yes"), s("imprime"), s("duplicatas"), s("--modelo"), s("dolmacor"), s("--notas"),
                               s("7601,7602")});
    EXPECT_EQ(bills.exitCode, 1);
    EXPECT_EQ(marks("7601, 7602"), s("7601:.:-:G 7602:.:-:G"));
}

TEST_F(HostPrintout, DolmacorSendsDupTxtUnchanged) {
    // Runs without --yes and is still expected to end with 0 and mark the titles, unlike the
    // boletos, which are cancelled without it.
    const HostRun r = run({s("imprime"), s("duplicatas"), s("--modelo"), s("dolmacor"), s("--notas"), s("7601,7602")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray dup = FileBytes(QDir(bills.path()).filePath(s("Dup.txt")));
    // Also proves that Dup.txt exists: FileBytes answers a placeholder for a missing file, which
    // holds no line end, so the comparison below cannot pass on two missing files.
    EXPECT_EQ(dup.count("\r\n"), 73);
    ASSERT_EQ(jobs().size(), 1);
    EXPECT_EQ(FileBytes(QDir(printer.path()).filePath(jobs()[0])), dup);
    // Only the last field moves, from G to I; a bill gives the title no boleto number and leaves
    // situacao unset.
    EXPECT_EQ(marks("7601, 7602"), s("7601:.:-:I 7602:.:-:I"));
}

TEST_F(HostPrintout, VantrezaRendersItsBillsInAPdf) {
    // Kept out of the printer's folder, so that jobs() staying empty shows that nothing was
    // printed.
    const QString pdf = QDir(bills.path()).filePath(s("vantreza.pdf"));
    const HostRun r = run({s("--yes"), s("imprime"), s("duplicatas"), s("--modelo"), s("vantreza"), s("--titulos"),
                           s("7604,7605"), s("--pdf"), pdf});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(FileBytes(pdf).startsWith("%PDF"));
    // The success line every command that writes a PDF prints.
    EXPECT_TRUE(r.out.contains(s("pdf gravado em ") + QFileInfo(pdf).absoluteFilePath())) << r.out.toStdString();
    EXPECT_TRUE(jobs().isEmpty()) << "the PDF takes the printer's place";
    EXPECT_EQ(marks("7604, 7605"), s("7604:.:-:I 7605:.:-:I"));
    EXPECT_TRUE(r.err.contains(s("Condições Especiais"))) << r.err.toStdString();
}

} // namespace
} // namespace praxo::test

// The text printer: the bytes a dot-matrix printer gets for a job, the same bytes in a
// folder and on a device, refusals that name the target, and the PDF look at a job.
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Settings.h"
#include "platform/TextPrinter.h"
#include "platform/print/PdfTextPrinterTarget.h"
#include "support/QtTestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <thread>

namespace praxo {
namespace {

// The explicit length must equal the number of bytes in the literal: too small a count would
// silently cut the expected text.
QByteArray bytes(const char* s, std::size_t n) { return QByteArray(s, qsizetype(n)); }

// Works without a database. The dialog backend, the printer target and the TEXT_PRINTER setting
// live outside the fixture object, so a test that changes the last two relies on TearDown to put
// them back.
class TextPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialogs = std::make_shared<ScriptedDialogs>();
        // Setup then succeeds without a queued answer; a test that wants a refusal queues its own
        // button.
        dialogs->SetDefaultConfirmation(true);
        SetDialogBackend(dialogs);
    }
    void TearDown() override {
        SetTextPrinterTarget(nullptr);
        OverrideSetting(QStringLiteral("TEXT_PRINTER"), {});
    }

    // Two pages at 12 cpi, 8 lpi: texts in the default font, bold 12 and 17 cpi, one
    // accented, one starting inside the text before it.
    static TextPrinter sample() {
        TextPrinter p;
        p.FonteTamanhoPadrao = TamanhoFonte::S12cpp;
        p.TamanhoQteLinhas = 24;
        p.TamanhoQteColunas = 82;
        p.TamanhoQteLPP = LinhasPorPolegada::Oito;
        p.Titulo = QStringLiteral("Teste");
        // Texts are refused until the job is open, so Abrir must come before the first Imp.
        p.Abrir();
        p.Imp(2, 3, QStringLiteral("AÇÃO"));
        p.ImpF(2, 10, QStringLiteral("X"), negrito | comp12);
        p.ImpF(3, 1, QStringLiteral("ABCDEFGHIJKLMNOPQ"), comp17);
        p.Imp(3, 12, QStringLiteral("Z"));
        p.Novapagina();
        p.Imp(1, 1, QStringLiteral("2"));
        // The job is handed over still open. The caller may read it through Trabalho, or finish it
        // with Setup and then Fechar.
        return p;
    }

    std::shared_ptr<ScriptedDialogs> dialogs;
};

TEST_F(TextPrinterTest, JobBytesCarryTheDotMatrixCodes) {
    TextPrinter p = sample();
    // 17 characters at 17 cpi take 12 columns of 12 cpi: "Z" at column 12 starts at 13th.
    const QByteArray expected =
        bytes("\x1b@\x1b" "C\x18\x1b" "0\x1bM\x12", 10) +
        bytes("\r\n", 2) +
        bytes("  A\xc7\xc3O   \x1b" "EX\x1b" "F\r\n", 16) +
        bytes("\x1bP\x0f" "ABCDEFGHIJKLMNOPQ\x1bM\x12" "Z\r\n", 26) +
        bytes("\x0c", 1) + bytes("2\r\n\x0c", 4);
    // Comparing as hex keeps control bytes visible in a failure message.
    EXPECT_EQ(ConteudoImpressora(p.Trabalho()).toHex(' '), expected.toHex(' '));
}

TEST_F(TextPrinterTest, PositionsOutsideThePageAndClosedJobsAreRefused) {
    TextPrinter p;
    p.TamanhoQteLinhas = 10;
    EXPECT_THROW(p.Imp(1, 1, QStringLiteral("x")), Error);
    p.Abrir();
    // Lines and columns count from 1. With 10 lines, 0 and 11 are the nearest lines outside the
    // page, and 0 is the nearest column.
    for (auto [linha, coluna] : {std::pair{0, 1}, std::pair{11, 1}, std::pair{1, 0}})
        EXPECT_THROW(p.Imp(linha, coluna, QStringLiteral("x")), Error) << linha << "," << coluna;
    // A refused text must not start a page either.
    EXPECT_TRUE(p.Trabalho().paginas.empty());
}

TEST_F(TextPrinterTest, CancelledDialogDiscardsAndConfirmedDialogDelivers) {
    auto recorder = std::make_shared<RecordingTextPrinterTarget>();
    SetTextPrinterTarget(recorder);
    TextPrinter p = sample();
    // The queued No applies to the first job only; the second one gets the default confirmation.
    dialogs->QueueButton(mbNo);
    EXPECT_FALSE(p.Setup());
    p.Fechar();
    EXPECT_TRUE(recorder->trabalhos.empty());

    TextPrinter q = sample();
    EXPECT_TRUE(q.Setup());
    q.Fechar();
    ASSERT_EQ(recorder->trabalhos.size(), 1u);
    EXPECT_EQ(recorder->trabalhos[0].paginas.size(), 2u);
    EXPECT_FALSE(q.Aberto());
    EXPECT_EQ(dialogs->Shown().back().caption, CaptionFor(MessageKind::Confirmation));
}

TEST_F(TextPrinterTest, FolderAndDeviceGetTheSameBytes) {
    QTemporaryDir dir;
    const QByteArray expected = ConteudoImpressora(sample().Trabalho());

    // No target object is installed in this test, so the setting decides where the job goes: a
    // folder gets a file, a device gets the bytes directly.
    OverrideSetting(QStringLiteral("TEXT_PRINTER"), dir.path());
    TextPrinter p = sample();
    p.Setup();
    p.Fechar();
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    // The file name is not fixed here, so the test takes the single entry of the folder, whatever
    // it is called.
    ASSERT_EQ(files.size(), 1) << files.join(QLatin1Char(' ')).toStdString();
    QFile f(QDir(dir.path()).filePath(files[0]));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), expected);

    // A named pipe stands for the device: a reader on the other end gets every byte.
    const QString fifo = dir.filePath(QStringLiteral("lp0"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray received;
    // Opening a pipe for reading blocks until a writer opens it, so the reader needs its own
    // thread.
    std::thread reader([&] {
        QFile r(fifo);
        if (r.open(QIODevice::ReadOnly))
            received = r.readAll();
    });
    OverrideSetting(QStringLiteral("TEXT_PRINTER"), fifo);
    // The reader must have the pipe open before the non-blocking open of the writer.
    for (int i = 0; i < 200; ++i) {
        // Each attempt needs a new job, because a failed Fechar leaves the old one closed. The
        // loop makes up to 200 tries 10 ms apart and stops at the first delivery.
        try {
            TextPrinter q = sample();
            q.Setup();
            q.Fechar();
            break;
        } catch (const Error&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // The thread writes to received, so it may be read only after the join.
    reader.join();
    EXPECT_EQ(received, expected);
}

TEST_F(TextPrinterTest, RefusalsNameTheTargetAndTheReason) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("lp0"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString alvo;
        QString trecho;
    } cases[] = {
        {QString(), QStringLiteral("TEXT_PRINTER")},
        {fifo, fifo},  // nobody reads the pipe: the device is not there
        {dir.filePath(QStringLiteral("nao-existe")), QStringLiteral("não é uma pasta nem um dispositivo")},
    };
    // Setup passes in each case; the refusal comes from Fechar, when the job is delivered.
    for (const auto& c : cases) {
        OverrideSetting(QStringLiteral("TEXT_PRINTER"), c.alvo);
        TextPrinter p = sample();
        p.Setup();
        try {
            p.Fechar();
            ADD_FAILURE() << "delivered to " << c.alvo.toStdString();
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(c.trecho)) << e.message().toStdString();
        }
        // A failed delivery still closes the job, so the printer is not left half open.
        EXPECT_FALSE(p.Aberto());
    }
    // The refused path must not be created as a side effect.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nao-existe"))));
}

TEST_F(TextPrinterTest, PdfShowsEachTextAtItsPlace) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    test::EnsureQtApplication();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("job.pdf"));
    SetTextPrinterTarget(std::make_shared<PdfTextPrinterTarget>(pdf));
    TextPrinter p;
    p.FonteTamanhoPadrao = TamanhoFonte::S12cpp;
    p.TamanhoQteLinhas = 24;
    p.Abrir();
    p.Imp(2, 1, QStringLiteral("INICIO"));
    p.Imp(2, 41, QStringLiteral("MEIO"));
    p.Imp(5, 11, QStringLiteral("DEZ"));
    p.Novapagina();
    p.Imp(1, 1, QStringLiteral("SEGUNDA"));
    p.Setup();
    p.Fechar();
    QProcess run;
    // One character of 12 cpi is 6 points wide.
    run.start(pdftotext, {QStringLiteral("-layout"), QStringLiteral("-fixed"), QStringLiteral("6"), pdf, QStringLiteral("-")});
    // With a fixed pitch of 6 points (72 / 12), one character of output stands for one print
    // column, so positions in the text can be compared with those given to Imp.
    ASSERT_TRUE(run.waitForFinished(20000));
    const QStringList lines = QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\n'));
    // Gives the line and character position of the first match, or -1 for both when the word is
    // absent.
    auto column = [&](const QString& word) -> std::pair<int, int> {
        for (int i = 0; i < lines.size(); ++i)
            if (const qsizetype c = lines[i].indexOf(word); c >= 0)
                return {i, int(c)};
        return {-1, -1};
    };
    const auto [l1, c1] = column(QStringLiteral("INICIO"));
    const auto [l2, c2] = column(QStringLiteral("MEIO"));
    const auto [l3, c3] = column(QStringLiteral("DEZ"));
    // Had none of the words been found, all positions would be -1 and the first comparison below
    // would pass.
    ASSERT_GE(l1, 0);
    EXPECT_EQ(l1, l2);
    EXPECT_EQ(c2 - c1, 40);
    EXPECT_EQ(c3 - c1, 10);
    EXPECT_EQ(l3 - l1, 3);
    EXPECT_TRUE(lines.join(QLatin1Char('\n')).contains(QLatin1Char('\f'))) << "two pages";
    EXPECT_GE(column(QStringLiteral("SEGUNDA")).first, 0);
}

} // namespace
} // namespace praxo

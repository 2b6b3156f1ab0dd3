// PDF merge, the shell service and file names.
#include "routines/files/FileRoutines.h"
#include "routines/files/PdfMerge.h"
#include "routines/files/SystemRoutines.h"
#include "platform/Errors.h"
#include "platform/HostPaths.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Shell.h"

#include <gtest/gtest.h>

// Must stand before the qpdf headers, which read it when they are included. The value 4 leaves out
// qpdf's old PointerHolder type in favour of std::shared_ptr.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace praxo;

namespace {

// A PDF of `pages` pages whose width tells the file and the page apart: 100 × file + page.
QString makePdf(const QDir& dir, const QString& name, int file, int pages) {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFPageDocumentHelper helper(pdf);
    for (int p = 1; p <= pages; ++p) {
        // The page is made an indirect object because a PDF's page tree refers to its pages by
        // reference. Page 2 of file 1 gets width 102.
        QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::parse(
            "<< /Type /Page /MediaBox [0 0 " + std::to_string(100 * file + p) + " 200] /Resources << >> >>"));
        // The false argument appends the page at the end; true would put it first and reverse the
        // order.
        helper.addPage(QPDFPageObjectHelper(page), false);
    }
    const QString path = dir.filePath(name);
    QPDFWriter writer(pdf, QFile::encodeName(path).constData());
    writer.write();
    return path;
}

// Reads the widths back in page order. Element 2 of the MediaBox is the right edge, which equals
// the width because the left edge is 0.
std::vector<int> pageWidths(const QString& path) {
    QPDF pdf;
    pdf.processFile(QFile::encodeName(path).constData());
    std::vector<int> widths;
    for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages())
        widths.push_back(int(page.getMediaBox().getArrayItem(2).getNumericValue()));
    return widths;
}

class PdfMergeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The temporary folder is moved under the test's own directory, so the merged files
        // disappear with it.
        qputenv("TMPDIR", dir.path().toLocal8Bit());
    }
    void TearDown() override { qunsetenv("TMPDIR"); }
    QTemporaryDir dir;
};

TEST_F(PdfMergeTest, FilesAreJoinedInListOrder) {
    QDir d(dir.path());
    const QString a = makePdf(d, "a.pdf", 1, 2), b = makePdf(d, "b.pdf", 2, 1), c = makePdf(d, "c.pdf", 3, 1);
    // The list is deliberately not in alphabetical order: the widths 301, 101, 102, 201 show that
    // the list decides, and that the pages inside a file keep their order.
    const QString merged = UneArquivosPDF({c, a, b}, "Merge.pdf");
    EXPECT_EQ(merged, QDir(praxo::TemporaryDir()).filePath("Merge.pdf"));
    EXPECT_TRUE(merged.startsWith(d.path() + QStringLiteral("/praxo-")));
    EXPECT_EQ(pageWidths(merged), (std::vector<int>{301, 101, 102, 201}));

    // A single file still goes through the merge and comes out as a new file.
    EXPECT_EQ(pageWidths(UneArquivosPDF({b}, "Um.pdf")), std::vector<int>{201});
    EXPECT_TRUE(MesclagemPDFDisponivel());
}

// The good file comes first in the list, so the failure happens when the merge has already begun.
// The earlier Merge.pdf must still be whole afterwards, which rules out writing straight into the
// target.
TEST_F(PdfMergeTest, AFailureNamesTheFileAndLeavesTheOldResult) {
    QDir d(dir.path());
    const QString a = makePdf(d, "a.pdf", 1, 1);
    const QString merged = UneArquivosPDF({a}, "Merge.pdf");
    QFile broken(d.filePath("quebrado.pdf"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("isto não é um PDF");
    broken.close();
    // One file exists but is no PDF, the other doesn't exist; the message must name the path in
    // both cases.
    for (const QString& bad : {d.filePath("quebrado.pdf"), d.filePath("faltando.pdf")}) {
        try {
            UneArquivosPDF({a, bad}, "Merge.pdf");
            ADD_FAILURE() << "no error for " << bad.toStdString();
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(bad)) << e.what();
        }
        EXPECT_EQ(pageWidths(merged), std::vector<int>{101});
    }
}

TEST_F(PdfMergeTest, NothingToMergeRemovesAStaleResult) {
    QDir d(dir.path());
    const QString merged = UneArquivosPDF({makePdf(d, "a.pdf", 1, 1)}, "Merge.pdf");
    ASSERT_TRUE(QFile::exists(merged));
    // The path is returned although no file stands there any more, so a caller must test for the
    // file before opening it. Removing the old one keeps a previous merge from being shown as the
    // new result.
    EXPECT_EQ(UneArquivosPDF({}, "Merge.pdf"), merged);
    EXPECT_FALSE(QFile::exists(merged));
    InstalaPDFSplitMerge(false);  // nothing to install: the merge is built in
}

TEST(Shell, OpenAndPrintGoThroughTheShellService) {
    auto shell = std::make_shared<RecordingShell>();
    // The recording backend stores the requests instead of starting a program, so nothing is
    // opened or printed here.
    SetShellBackend(shell);
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("boleto.pdf");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    EXPECT_FALSE(AbreArquivo(file + ".nao"));
    EXPECT_FALSE(ImprimeArquivo(file + ".nao"));
    EXPECT_TRUE(AbreArquivo(file));
    EXPECT_TRUE(ImprimeArquivo(file));
    // Four calls but two requests: for a missing file the functions return false without asking
    // the shell.
    ASSERT_EQ(shell->requests.size(), 2u);
    EXPECT_EQ(shell->requests[0].verb, "open");
    EXPECT_EQ(shell->requests[0].path, file);
    EXPECT_EQ(shell->requests[1].verb, "print");
    SetShellBackend(nullptr);
}

TEST(FileNames, InvalidCharactersBecomeDashes) {
    EXPECT_EQ(TrocaCaracteresInvalidos("Boleto 10/03/2025"), "Boleto 10-03-2025");
    // The nine characters that Windows forbids in file names each become one dash, so the length
    // stays the same.
    EXPECT_EQ(TrocaCaracteresInvalidos("a\"b*c/d:e<f>g?h\\i|j"), "a-b-c-d-e-f-g-h-i-j");
}

TEST(SystemRoutines, WorkstationAndLibraries) {
    // The variable is read on each call, so it can be changed between the checks. A usable value,
    // like the computer's name, is returned in upper case.
    qputenv("ClientName", "ab");  // too short: the computer's name instead
    EXPECT_EQ(NomeEstacao(), QSysInfo::machineHostName().toUpper());
    qputenv("ClientName", "Console");
    EXPECT_EQ(NomeEstacao(), QSysInfo::machineHostName().toUpper());
    qputenv("ClientName", "caixa-07");
    EXPECT_EQ(NomeEstacao(), "CAIXA-07");
    qunsetenv("ClientName");

    EXPECT_FALSE(NomeModulo().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(NomeModulo()));
    EXPECT_FALSE(BibliotecaDisponivel("PDFSplitMerge.DLL"));
    // An unknown folder number gives empty text and no error.
    EXPECT_EQ(PastaEspecial(0x7777), "");
    EXPECT_FALSE(PastaDadosComuns().isEmpty());
    // There is no regsvr32 on this platform: its path is empty, and running it as administrator
    // reports false.
    EXPECT_EQ(CaminhoRegsvr32(), "");
    EXPECT_FALSE(ExecutaComoAdministrador("regsvr32", "/s x.dll"));
}

// The three libraries cover the three outcomes: one that can't be loaded, one that loads and has
// nothing to register, and one that has a registration entry.
TEST(SystemRoutines, RegistrationReportsWhatReallyHappened) {
    auto dialogs = std::make_shared<ScriptedDialogs>();
    SetDialogBackend(dialogs);
    // Not loadable: false and no message.
    EXPECT_FALSE(RegistraDLL("regsvr32", "PDFSplitMerge.DLL", true, true));
    EXPECT_TRUE(dialogs->Shown().empty());
    // A library without a registration entry needs nothing.
    EXPECT_TRUE(RegistraDLL("regsvr32", "libz.so.1", true, true));
    ASSERT_EQ(dialogs->Shown().size(), 1u);
    EXPECT_EQ(dialogs->Shown()[0].text, "DLL libz.so.1 registrada com sucesso!");
    // A COM server cannot be registered here: said so, never reported as registered.
    dialogs->ClearShown();
    EXPECT_FALSE(RegistraDLL("regsvr32", PRAXO_TEST_COMSERVER, true, true));
    ASSERT_EQ(dialogs->Shown().size(), 1u);
    EXPECT_EQ(dialogs->Shown()[0].caption, QString::fromUtf8(".:: Erro ::."));
    // Only the start of the message is compared, up to the line break, so the text that follows
    // may vary.
    EXPECT_TRUE(dialogs->Shown()[0].text.startsWith(
        QString::fromUtf8("Atenção não foi possível registrar a DLL ") + PRAXO_TEST_COMSERVER + "\n"));
    SetDialogBackend(nullptr);
}

} // namespace

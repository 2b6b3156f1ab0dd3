// Files the export writes, read back with the system's own tools.
#include "forms/base/TF_Listagem.h"
#include "forms/base/TF_Print_Form5.h"

#include "platform/Dataset.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Shell.h"
#include "FormsTestSupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace praxo;

namespace {

// Returns standard output alone. A program that cannot be started yields an empty string rather
// than an error, so a missing tool shows up as a failed contains() in the caller.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The fixture keeps its own shared pointers to both recording backends, so the tests can queue
// answers and read what was shown or opened. The dataset starts without rows; tests that need some
// call fill().
class ExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::StartQt();
        dialogs = std::make_shared<ScriptedDialogs>();
        SetDialogBackend(dialogs);
        shell = std::make_shared<RecordingShell>();
        SetShellBackend(shell);
        data.AddField("CODIGO", FieldType::Integer);
        // The one field with a label: its column is headed "Nome", while the others fall back to
        // their field names.
        data.AddField("NOME", FieldType::String, 40).DisplayLabel = "Nome";
        data.AddField("VALOR", FieldType::Float);
        data.AddField("VENCIMENTO", FieldType::Date);
        data.CreateDataSet();
    }
    void TearDown() override {
        SetDialogBackend(nullptr);
        SetShellBackend(nullptr);
    }
    // The first row carries characters that XML must escape, the second leaves the amount and the
    // date null.
    void fill() {
        data.AppendRecord({1, "Ana & Cia <Ltda>", 1234.5, QDate(2026, 12, 17)});
        data.AppendRecord({2, "Bruno", QVariant(), QVariant()});
    }
    Dataset data{"Q_Registro"};
    std::shared_ptr<ScriptedDialogs> dialogs;
    std::shared_ptr<RecordingShell> shell;
    QTemporaryDir dir;
};

TEST_F(ExportTest, SpreadsheetHasTheHeaderRowAndTypedCells) {
    fill();
    const QString path = dir.filePath("titulos.xlsx");
    // Answers the closing question whether to open the sheet, which is why one request reaches the
    // shell.
    dialogs->QueueButton(mbYes);
    TF_Print_Form5 form;
    form.exportar_excel2(data, path);
    ASSERT_EQ(shell->requests.size(), 1u);
    EXPECT_EQ(shell->requests[0].path, path);
    const QString workbook = run("unzip", {"-p", path, "xl/workbook.xml"});
    EXPECT_TRUE(workbook.contains("name=\"Relatório\"")) << workbook.toStdString();
    const QString strings = run("unzip", {"-p", path, "xl/sharedStrings.xml"});
    for (const char* text : {"CODIGO", "Nome", "VALOR", "VENCIMENTO", "Ana &amp; Cia &lt;Ltda&gt;", "Bruno"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;
    const QString sheet = run("unzip", {"-p", path, "xl/worksheets/sheet1.xml"});
    // The cell holds the bare number with a decimal point, not the text "1.234,50" that the PDF
    // listing prints.
    EXPECT_TRUE(sheet.contains("<v>1234.5</v>"));
    // The serial for 01/01/2026 is 46023, and 17/12/2026 comes 350 days later: 46023 + 350 =
    // 46373.
    EXPECT_TRUE(sheet.contains("<v>46373</v>"));  // 17/12/2026 as a spreadsheet date
}

TEST_F(ExportTest, AnEmptyQueryWritesTheHeaderOnlyAndStillOffersToOpen) {
    const QString path = dir.filePath("vazio.xlsx");
    TF_Print_Form5 form;
    form.exportar_excel2(data, path);
    EXPECT_EQ(dialogs->Shown().back().text, "Exportação concluída! \r\nDeseja visualizar a planilha?");
    EXPECT_TRUE(shell->requests.empty());  // answered No
    const QString sheet = run("unzip", {"-p", path, "xl/worksheets/sheet1.xml"});
    // Finding A1 proves that the sheet was really read; the missing A2 would mean nothing on empty
    // output.
    EXPECT_TRUE(sheet.contains("r=\"A1\""));
    EXPECT_FALSE(sheet.contains("r=\"A2\""));
}

TEST_F(ExportTest, PdfListingCarriesTheRowsAndAsksBeforeOverwriting) {
    fill();
    TF_Listagem listagem;
    listagem.QRLabel1 = "Listagem Títulos";
    listagem.CriaRelatorio(data, {{"Código", "CODIGO", 0, 60, true}, {"Nome", "NOME", 0, 200, false},
                                  {"Valor", "VALOR", 0, 90, true}});
    TF_Print_Form5 form;
    const QString path = ComExtensao(dir.filePath("listagem"), ".pdf");
    EXPECT_TRUE(path.endsWith("listagem.pdf"));
    EXPECT_EQ(ComExtensao(path, ".pdf"), path);  // never twice
    EXPECT_EQ(ComExtensao(dir.filePath("a.xlsx"), ".pdf"), dir.filePath("a.xlsx.pdf"));
    // No file exists at this path yet, so the export goes through without a queued answer.
    ASSERT_TRUE(form.exportar_pdf(listagem, path));
    const QString text = run("pdftotext", {"-layout", path, "-"});
    for (const char* piece : {"Listagem Títulos", "Ana & Cia <Ltda>", "Bruno", "1.234,50", "PRAXO - Sistemas Corporativos",
                              "Página: 1 de 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(piece))) << piece << "\n" << text.toStdString();

    const qint64 size = QFileInfo(path).size();
    // Refuses the overwrite. The title is changed first so that a rewritten file would give itself
    // away: the size and the old title must both survive.
    dialogs->QueueButton(mbNo);
    listagem.QRLabel1 = "Outro";
    EXPECT_FALSE(form.exportar_pdf(listagem, path));
    EXPECT_EQ(QFileInfo(path).size(), size);
    EXPECT_TRUE(run("pdftotext", {path, "-"}).contains("Listagem Títulos"));
}

TEST_F(ExportTest, AWideGridTurnsTheListingToLandscapeOnceAndDropsWhatStillDoesNotFit) {
    fill();
    TF_Listagem listagem;
    QVector<ListagemColuna> columns;
    // Six columns of 250 with a gap of 10 would start at 1, 261, 521, 781, 1041 and 1301. The
    // fourth ends at 1031 and fits within 1047; the fifth would end at 1291.
    for (int i = 0; i < 6; ++i)
        columns << ListagemColuna{QString("C%1").arg(i), "NOME", 0, 250, false};
    const int footer = listagem.RodapeLeft;
    listagem.CriaRelatorio(data, columns);
    EXPECT_TRUE(listagem.Paisagem);
    // The exact sum matters: several columns pass the portrait width, yet the footer is shifted a
    // single time.
    EXPECT_EQ(listagem.RodapeLeft, footer + TF_Listagem::DeslocamentoRodape);
    ASSERT_EQ(listagem.Colunas.size(), 4);  // 1, 261, 521, 781: the fifth would end past 1047
    EXPECT_EQ(listagem.Colunas[3].left, 781);
}

TEST_F(ExportTest, AnEmptyListingPrintsNothingUnlessTheTemplateSaysSo) {
    TF_Listagem listagem;
    listagem.CriaRelatorio(data, {{"Nome", "NOME", 0, 200, false}});
    EXPECT_EQ(listagem.Paginas(), 0);
    // The page count follows the switch without the report being built again.
    listagem.ImprimeVazio = true;
    EXPECT_EQ(listagem.Paginas(), 1);
}

TEST_F(ExportTest, TheClickGuardRunsThePreviewOnceWhileItRuns) {
    TF_Print_Form5 form;
    int runs = 0;
    // The inner click arrives while the handler is still running. Without the guard it would enter
    // the handler again, and again from there, so runs would not stop at 1.
    form.EventoVisualizaFilho = [&] {
        ++runs;
        QTest::mouseClick(form.B_Visualiza, Qt::LeftButton);  // a second click while the report runs
        EXPECT_TRUE(form.BotaoClicado());
        throw std::runtime_error("falhou");
    };
    QTest::mouseClick(form.B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(form.BotaoClicado());  // cleared also on failure
    // The exception did not get out of the first click, and a further click runs the preview
    // again, so a failed report does not leave the button dead.
    QTest::mouseClick(form.B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(runs, 2);
}

} // namespace

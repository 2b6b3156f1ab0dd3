// The report viewer driven by object names over a listing of several pages: page buttons,
// the page edit's keys, zoom, printing to a file and saving as PDF; and the listing's
// company logo read from the database once.
#include "support/TypeAndLeave.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/TF_Listagem.h"
#include "forms/base/TF_Preview.h"
#include "forms/base/TNumEdit.h"

#include "database/Session.h"
#include "platform/Dataset.h"
#include "platform/ScriptedDialogs.h"
#include "FormsTestSupport.h"
#include "support/CompanyLogo.h"
#include "support/TestDatabase.h"

#include <QBuffer>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace praxo;

namespace {

// Runs pdftotext and returns its standard output, with -layout keeping columns side by side. If
// the tool is missing or fails, the text is empty and the checks on it fail.
QString pdfText(const QString& path) {
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Builds a listing of 120 clients in memory, so most of the viewer's behaviour is tested without a
// database. whileShown() opens the viewer and always leaves it by its exit button.
class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::StartQt();
        dialogs = std::make_shared<ScriptedDialogs>();
        dialogs->SetDefaultConfirmation(true);
        SetDialogBackend(dialogs);
        // The fields are defined before CreateDataSet() and the records are added after it.
        data.AddField("CODIGO", FieldType::Integer);
        data.AddField("NOME", FieldType::String, 40);
        data.AddField("LIMITE", FieldType::Float);
        data.CreateDataSet();
        for (int i = 1; i <= 120; ++i)
            data.AppendRecord({i, QString("Cliente %1").arg(i), i * 1234.5});
        listagem.QRLabel1 = "Listagem Clientes";
        listagem.CriaRelatorio(data, {{"Código", "CODIGO", 0, 60, true}, {"Nome", "NOME", 0, 200, false},
                                      {"Limite", "LIMITE", 0, 100, true}});
    }
    void TearDown() override {
        SetModalRunner({});
        SetDialogBackend(nullptr);
    }
    // Shows the viewer over the listing and runs `act` on it before it closes.
    void whileShown(const std::function<void(TF_Preview&)>& act) {
        // The runner takes the place of the modal loop that Execute() starts. It shows the viewer,
        // runs the test's steps and then clicks B_Sair to end it.
        SetModalRunner([&](QDialog& dialog) {
            auto* preview = dynamic_cast<TF_Preview*>(&dialog);
            // Another dialog opened meanwhile is rejected without running the steps on it.
            if (!preview)
                return int(QDialog::Rejected);
            dialog.show();
            act(*preview);
            QTest::mouseClick(preview->findChild<QToolButton*>("B_Sair"), Qt::LeftButton);
            return dialog.result();
        });
        TF_Preview preview;
        // Returns after the runner has finished, so the steps may safely refer to the caller's
        // locals.
        preview.Execute(listagem);
    }

    // Declared before the listing that is built over it, so it is destroyed after it.
    Dataset data{"Q_Clientes"};
    TF_Listagem listagem;
    std::shared_ptr<ScriptedDialogs> dialogs;
    QTemporaryDir dir;
};

TEST_F(PreviewTest, PageButtonsAndThePageEditMoveThroughTheReport) {
    // With three pages or more, the second page is not the last, so the next-page and last-page
    // buttons give different results.
    ASSERT_GE(listagem.Paginas(), 3);
    whileShown([&](TF_Preview& preview) {
        auto* edit = preview.findChild<TNumEdit*>("NumEdit1");
        auto* status = preview.findChild<QLabel*>("L_Status");
        const int last = preview.PageCount();
        EXPECT_EQ(preview.AbsolutePageNo(), 1);
        EXPECT_EQ(status->text(), QString("Página 1 de %1").arg(last));
        QTest::mouseClick(preview.findChild<QToolButton*>("SpeedButton5"), Qt::LeftButton);
        EXPECT_EQ(preview.AbsolutePageNo(), 2);
        EXPECT_EQ(edit->Value(), 2);
        QTest::mouseClick(preview.findChild<QToolButton*>("SpeedButton6"), Qt::LeftButton);
        EXPECT_EQ(preview.AbsolutePageNo(), last);
        QTest::mouseClick(preview.findChild<QToolButton*>("SpeedButton5"), Qt::LeftButton);  // past the end stays
        EXPECT_EQ(preview.AbsolutePageNo(), last);
        QTest::mouseClick(preview.findChild<QToolButton*>("SpeedButton3"), Qt::LeftButton);
        EXPECT_EQ(preview.AbsolutePageNo(), 1);
        // Going back from the first page stays there, like going forward from the last.
        QTest::mouseClick(preview.findChild<QToolButton*>("SpeedButton4"), Qt::LeftButton);
        EXPECT_EQ(preview.AbsolutePageNo(), 1);

        // Entering the page edit paints the whole report once.
        EXPECT_FALSE(preview.Executed());
        // A widget receives focus only in the active window. The test waits for activation, or
        // setFocus() below would not count as entering the edit.
        preview.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
        edit->setFocus();
        EXPECT_TRUE(preview.Executed());
        // The edit already holds a number, so it is selected for the typed digit to replace it.
        edit->selectAll();
        QTest::keyClicks(edit, "2");
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(preview.AbsolutePageNo(), 2);
        // With Ctrl, Home and End move through the report. Without it, End moves the scroll bar of
        // the current page.
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(preview.AbsolutePageNo(), last);
        QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(preview.AbsolutePageNo(), 1);
        // End alone scrolls within the page.
        QScrollBar* bar = preview.ppViewer1->verticalScrollBar();
        QTest::keyClick(edit, Qt::Key_End);
        EXPECT_EQ(preview.AbsolutePageNo(), 1);
        EXPECT_EQ(bar->value(), bar->maximum());
        QTest::keyClick(edit, Qt::Key_PageDown);  // at the bottom: the next page, at its top
        EXPECT_EQ(preview.AbsolutePageNo(), 2);
        EXPECT_EQ(bar->value(), bar->minimum());
        QTest::keyClick(edit, Qt::Key_PageUp);  // at the top: the previous page, at its bottom
        EXPECT_EQ(preview.AbsolutePageNo(), 1);
        // The previous page opens at its bottom, so paging up continues from where the reader left
        // off.
        EXPECT_EQ(bar->value(), bar->maximum());
    });
}

TEST_F(PreviewTest, TheZoomListSetsTheScaleOfThePage) {
    whileShown([&](TF_Preview& preview) {
        auto* zoom = preview.findChild<QComboBox*>("VeveveComboBox1");
        // The viewer opens fitted to the page width, so each choice below changes the scale.
        EXPECT_EQ(zoom->currentText(), "Largura da Página");
        auto pick = [&](const QString& item) { test::ChooseWithArrows(zoom, item); };
        pick("50%");
        EXPECT_DOUBLE_EQ(preview.ZoomFactor(), 0.5);
        const int half = preview.Page->pixmap().width();
        pick("Tamanho Normal");
        EXPECT_DOUBLE_EQ(preview.ZoomFactor(), 1.0);
        // Going from 50% to normal size doubles the width. Two pixels are allowed for rounding.
        EXPECT_NEAR(preview.Page->pixmap().width(), 2 * half, 2);
        pick("Página Inteira");
        const QSize view = preview.ppViewer1->viewport()->size();
        // Fitting the whole page means that its height stays within the visible area.
        EXPECT_LE(preview.Page->pixmap().height(), view.height());
    });
}

TEST_F(PreviewTest, PrintAndSaveWriteTheListing) {
    const QString printed = dir.filePath("impresso.pdf");
    const QString saved = dir.filePath("salvo");
    whileShown([&](TF_Preview& preview) {
        // The printer the user would choose: a PDF file.
        preview.EscolheImpressora = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            return true;
        };
        QTest::mouseClick(preview.findChild<QToolButton*>("B_Imprime"), Qt::LeftButton);
        // The file name is queued before the click, because the save dialog takes its answer while
        // the click is being handled.
        dialogs->QueueText(saved);
        QTest::mouseClick(preview.findChild<QToolButton*>("B_Salva"), Qt::LeftButton);
    });
    // The printed file has the name given to the printer, while the saved name was entered without
    // an extension and gets .pdf added.
    for (const QString& path : {printed, saved + ".pdf"}) {
        const QString text = pdfText(path);
        EXPECT_TRUE(text.contains("Listagem Clientes")) << path.toStdString();
        // The last record proves that all pages were written, not just the one shown.
        EXPECT_TRUE(text.contains("Cliente 120")) << path.toStdString();
        EXPECT_TRUE(text.contains("1.234,50")) << path.toStdString();  // amounts as the list shows them
        // The same number is put in both places, so this looks for the footer of the last page.
        EXPECT_TRUE(text.contains(QString("Página: %1 de %1").arg(listagem.Paginas()))) << path.toStdString();
    }
    EXPECT_EQ(dialogs->Shown().back().text, "Relatório exportado com sucesso");
}

TEST(ListingLogoTest, TheCompanyLogoIsReadOnceAndAMissingOneLeavesNoPicture) {
    PRAXO_REQUIRE_DATABASE();
    test::StartQt();
    test::TestDatabase db;
    db.AdminExec("INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social, logotipo) VALUES (1, 'Praxo', " +
                 test::LogoLiteral(test::LogoPng(QSize(96, 32), Qt::darkBlue)) + ")");
    Session session;
    session.Adopt(db.ConnectAsHost(1));

    TF_Listagem listagem;
    listagem.Sessao = &session;
    // This listing has no dataset, so it must be allowed to print empty for the page to be
    // painted.
    listagem.ImprimeVazio = true;
    QImage page(listagem.TamanhoPagina(), QImage::Format_RGB32);
    // Declared after the image, so the painter is destroyed first. Qt requires the image to
    // outlive a painter working on it.
    QPainter painter(&page);
    listagem.PintaPagina(painter, 1);
    EXPECT_EQ(listagem.QRImage1.Tag, 1);
    EXPECT_EQ(listagem.QRImage1.Picture.size(), QSize(96, 32));
    // The stored logo is removed between two paintings. A listing that read it again would lose
    // its picture.
    db.AdminExec("UPDATE praxo_fis.empresa SET logotipo = NULL");
    listagem.PintaPagina(painter, 1);  // once per listing: the picture stays
    EXPECT_FALSE(listagem.QRImage1.Picture.isNull());

    TF_Listagem semLogo;
    semLogo.Sessao = &session;
    // Called directly, without painting a page. The column is now null, so a new listing finds no
    // logo and its picture stays null.
    semLogo.F_Relatorio_DefaultBeforePrint();
    EXPECT_TRUE(semLogo.QRImage1.Picture.isNull());
}

} // namespace

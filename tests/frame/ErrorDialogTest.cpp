/*
 * Sends exceptions through Application::Guard and checks what the user is shown, what technical
 * text is kept and which code comes back. Guard hands the exception to OnException, which the
 * fixture points at TF_Erro::Translate, and scripted dialogs record the outcome. Translate also
 * keeps the last message, which MemoText, TechnicalInformation and the error window read
 * afterwards, so an error must be translated before they are checked. Accounting errors take
 * another path, which lists the rows of the inconsistency tables and empties them. The accounting
 * window is tested directly on rows inserted through the same session.
 */
#include "database/DatabaseError.h"
#include "database/Session.h"
#include "frame/common/Application.h"
#include "frame/tolvane/TF_Erro.h"
#include "frame/tolvane/TF_ErroWindow.h"
#include "frame/tolvane/RelatorioInconsistencias.h"
#include "frame/tolvane/TF_ProcessarContabilizacaoInconsistencia.h"
#include "forms/base/DataControls.h"
#include "platform/ScriptedDialogs.h"
#include "support/QtTestEnvironment.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace praxo;

namespace {

class ErrorDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        db = std::make_unique<test::TestDatabase>();
        session.Adopt(db->ConnectAsHost());
        dialogs = std::make_shared<ScriptedDialogs>();
        SetDialogBackend(dialogs);
        // The handler looks up erro when an exception arrives, so it uses whichever translator the
        // fixture holds at that moment.
        app.OnException = [this](const std::exception& e) { erro->Translate(e); };
    }
    // Takes the scripted backend out again, so that later tests do not write into this fixture's
    // record.
    void TearDown() override { SetDialogBackend(nullptr); }

    // Rows in both inconsistency tables together; counts cannot be negative, so zero means that
    // each table is empty.
    int pending() {
        return session.SelectOne("select (select count(*) from praxo_fis.inconsistencia_contabilizacao) + "
                                 "(select count(*) from praxo_fis.inconsistencia_contabil_pendente)").toInt();
    }

    std::unique_ptr<test::TestDatabase> db;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
    // Has to be declared after session, which it is built from, because members are initialised in
    // declaration order. It is created before SetUp connects that session.
    std::unique_ptr<TF_Erro> erro = std::make_unique<TF_Erro>(session);
    Application app;
};

TEST_F(ErrorDialogTest, DatabaseErrorsAreTranslatedAndKeepTheTechnicalText) {
    // A temporary table belongs to this connection alone and goes away with it. The second insert
    // of 1 then breaks the primary key.
    session.Execute("create temp table u (id int primary key)");
    session.Execute("insert into u values (1)");
    // The comment travels as part of the statement, so finding it in the detail below shows that
    // the failing SQL is kept beside the server's own message.
    EXPECT_EQ(app.Guard([&] { session.Execute("/*PRG #6101*/ insert into u values (1)"); }), ExportFailed);

    ASSERT_EQ(dialogs->Shown().size(), 1u);
    EXPECT_EQ(dialogs->Shown()[0].kind, "error");
    EXPECT_EQ(dialogs->Shown()[0].text, "Registro já cadastrado.");
    EXPECT_TRUE(dialogs->Shown()[0].detail.contains("duplicate key"));
    EXPECT_TRUE(dialogs->Shown()[0].detail.contains("/*PRG #6101*/"));
    EXPECT_EQ(erro->MemoText(), "Registro já cadastrado.");
    const QString copied = erro->TechnicalInformation();
    // The copied text puts the message shown first and the technical one after it, each under its
    // own heading.
    EXPECT_TRUE(copied.startsWith("****** Mensagem Exibida ******\nRegistro já cadastrado.\n\n****** Mensagem Técnica ******\n"));
    EXPECT_TRUE(copied.contains("duplicate key"));
}

TEST_F(ErrorDialogTest, ApplicationMessagesPassThroughAndAbortIsSilent) {
    EXPECT_EQ(app.Guard([] { throw Error("Título não encontrado"); }), ExportFailed);
    // Abort has its own return code and adds no dialog, so the single one counted below comes from
    // the Error before it.
    EXPECT_EQ(app.Guard([] { throw Abort(); }), ExportAborted);
    ASSERT_EQ(dialogs->Shown().size(), 1u);
    EXPECT_EQ(dialogs->Shown()[0].text, "Título não encontrado");
}

TEST_F(ErrorDialogTest, AFailingTranslationStillShowsTheOriginalMessage) {
    // This translator gets a session that was never connected, so the translation itself fails.
    // The original message must stay as the dialog text, with the connection failure only in the
    // detail.
    Session closed;
    TF_Erro lost(closed);
    Application other;
    other.OnException = [&](const std::exception& e) { lost.Translate(e); };
    EXPECT_EQ(other.Guard([] { throw Error("original"); }), ExportFailed);
    ASSERT_EQ(dialogs->Shown().size(), 1u);
    EXPECT_EQ(dialogs->Shown()[0].kind, "error");
    EXPECT_EQ(dialogs->Shown()[0].text, "original");
    EXPECT_TRUE(dialogs->Shown()[0].detail.contains("não está conectado"));
}

TEST_F(ErrorDialogTest, AccountingErrorsListTheInconsistenciesAndClearThem) {
    session.Execute("insert into praxo_fis.inconsistencia_contabil_pendente "
                    "(codigo_empresa, data, chave, especie, documento, descricao_erro) "
                    "values (1, date '2024-03-05', '77', 'NF', '123', 'Conta contábil não informada')");
    // The CTB_ONLINE text is enough to choose the accounting path, as the next test shows by
    // throwing it alone. The dialog then lists the stored row instead of the exception's message.
    EXPECT_EQ(app.Guard([] { throw Error("ORA-20000: falha CTB_ONLINE na contabilização"); }), ExportFailed);
    ASSERT_EQ(dialogs->Shown().size(), 1u);
    EXPECT_EQ(dialogs->Shown()[0].caption, "Inconsistências Contábeis");
    EXPECT_TRUE(dialogs->Shown()[0].text.contains("Conta contábil não informada"));
    EXPECT_EQ(pending(), 0);
}

TEST_F(ErrorDialogTest, AccountingErrorWithoutRowsShowsNothingAndStillClears) {
    // With no rows to list, not even the original message is shown, but the caller still gets the
    // failure code.
    EXPECT_EQ(app.Guard([] { throw Error("CTB_ONLINE"); }), ExportFailed);
    EXPECT_TRUE(dialogs->Shown().empty());
    EXPECT_EQ(pending(), 0);
}

// The inconsistency window as the clerk reads it: the captioned columns and the count under
// them; its printed report with the company in upper case, the period, the whole error text
// wrapped under its column, and the footer of every page.
TEST_F(ErrorDialogTest, AccountingWindowCaptionsTotalAndPrintedReport) {
    test::EnsureQtApplication();
    // Stored in mixed case with an accent, so the upper-case name expected below also proves that
    // á becomes Á.
    db->AdminExec("INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Matriz Contábil Ltda')");
    // Eight repeats of 46 characters, less the trailing space, make 367: enough to force the
    // description to wrap in the printed report.
    const QString longo = QString("Conta contábil não informada para o histórico ").repeated(8).trimmed();
    session.Execute("insert into praxo_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, especie, documento, "
                    "descricao_erro) values (1, date '2024-03-05', '77', 'NF', '123', :longo), "
                    "(1, date '2024-03-06', '78', 'NF', '124', 'Centro de custo inativo')",
                    {{"longo", longo}});
    TF_ProcessarContabilizacaoInconsistencia form(session);
    EXPECT_EQ(form.windowTitle(), "Inconsistências Contábeis");
    EXPECT_EQ(form.objectName(), "F_ProcessarContabilizacaoInconsistencia");
    QStringList titulos;
    // Hidden columns are skipped, so the list holds only the captions the clerk can see, in model
    // order.
    for (int c = 0; c < form.Grid->model()->columnCount(); ++c)
        if (!form.Grid->isColumnHidden(c))
            titulos << form.Grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos.join(","), "Empresa,Data,Chave,Espécie,Documento,Descrição");
    EXPECT_EQ(form.L_Total->text(), "Total: 2");
    EXPECT_EQ(form.B_Imprime->text(), "&Imprime");
    EXPECT_EQ(form.B_Imprime->toolTip(), "Imprimir o relatório");
    EXPECT_EQ(form.sEmpresaContabil, "MATRIZ CONTÁBIL LTDA");

    const auto relatorio = form.Relatorio();
    // The texts of page one in printing order, which is why the checks below go by position.
    const QStringList pagina = relatorio->Textos(1);
    EXPECT_EQ(pagina[0], "Relação Inconsistências Contabilização");
    EXPECT_EQ(pagina[1], "Empresa: MATRIZ CONTÁBIL LTDA");
    EXPECT_EQ(pagina[2], "Período: " + form.sPeriodoContabil);
    EXPECT_TRUE(pagina[4].startsWith("1 | 05/03/2024 | 77 | NF | 123 | Conta contábil")) << qPrintable(pagina[4]);
    // The long error goes on under its column, then the second row.
    EXPECT_TRUE(pagina[5].startsWith(" |  |  |  |  | ")) << qPrintable(pagina[5]);
    // Puts the wrapped descriptions together again. A table line has six cells, hence five
    // separators; one starting with an empty cell continues the row above and is joined with a
    // space, while a new row starts after a line break. The heading also has five separators and
    // is left out by its first word.
    QString erro;
    for (const QString& linha : pagina)
        if (linha.count(" | ") == 5 && !linha.startsWith("Empresa"))
            erro += (linha.startsWith(" |") || erro.isEmpty() ? " " : "\n") + linha.section(" | ", 5);
    EXPECT_TRUE(erro.simplified().startsWith(longo.simplified())) << qPrintable(erro);
    // The footer is the last three texts of the page, so it is counted from the end, however many
    // lines the wrapping took.
    EXPECT_EQ(pagina.mid(pagina.size() - 3), (QStringList{"PRAXO - Sistemas Corporativos",
                                                         "Emissão: " + QDate::currentDate().toString("dd/MM/yyyy"), "Pag.: 1"}));

    // "&Imprime" prints the report on the printer chosen.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("inconsistencias.pdf");
    // Stands in for the printer choice and must be set before the click. It directs the output to
    // a file in the temporary folder, and true lets the printing go on.
    form.EscolheImpressora = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    QTest::mouseClick(form.B_Imprime, Qt::LeftButton);
    // QFileInfo gives size 0 for a file that does not exist, so this also fails when nothing was
    // printed.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST_F(ErrorDialogTest, WindowShowsTheMemoAndCopiesTechnicalInformation) {
    test::EnsureQtApplication();
    // Translated first, because the window takes its memo text from what erro last kept.
    EXPECT_EQ(app.Guard([] { throw Error("Falha qualquer"); }), ExportFailed);
    TF_ErroWindow window(*erro);
    auto* memo = window.findChild<QPlainTextEdit*>("Memo1");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->toPlainText(), "Falha qualquer");
    auto* copy = window.findChild<QAction*>("Copiarinformaestcnicas1");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), "Copiar informações técnicas");
    copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), erro->TechnicalInformation());
    window.show();
    QTest::mouseClick(window.findChild<QPushButton*>("SpeedButton1"), Qt::LeftButton);
    // A dialog's result starts as Rejected, so Accepted can only come from the button click.
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

} // namespace

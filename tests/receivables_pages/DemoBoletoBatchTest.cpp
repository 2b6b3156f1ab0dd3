// The title list's "&Boleto" over the demo data, as a newcomer first tries it: the main
// Bradesco account's titles get their boletos; a title without a collection account is
// refused with the reason in its log, and no empty divergence report is shown.
#include "receivables/TF_Titulo_Receber_Novo.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "receivables/TitleQuery.h"

#include "database/Session.h"
#include "forms/base/DataControls.h"
#include "forms/base/ModalPresenter.h"
#include "platform/HostPaths.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Shell.h"
#include "support/QtTestEnvironment.h"
#include "support/TestDatabase.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace praxo;
using namespace praxo::test;

namespace {

// Builds its own database, session and backends, drives the list by clicks alone, and then reads
// the outcome from the tables. The process-wide settings changed on the way are put back at the
// end.
TEST(DemoBoletoBatch, TheMainBradescoAccountsTitlesGetTheirBoletosAndATitleWithoutAnAccountIsRefused) {
    PRAXO_REQUIRE_DATABASE();
    EnsureQtApplication();
    TestDatabase db;
    db.AdminExecFolder(QStringLiteral(PRAXO_SOURCE_DIR "/database/schema/demo"));
    Session session;
    session.Adopt(db.ConnectAsHost(1));
    auto dialogs = std::make_shared<ScriptedDialogs>();
    dialogs->SetDefaultConfirmation(true);
    SetDialogBackend(dialogs);
    QTemporaryDir temporario;
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporario.path().toLocal8Bit());
    auto shell = std::make_shared<RecordingShell>();
    SetShellBackend(shell);
    SetHostProgramDir(temporario.path());
    // The modal runner keeps a reference to this list, so the runner has to be cleared before the
    // test returns.
    QStringList janelas;
    // Takes the place of the modal loop: it records the dialog's name, acts on it at once and
    // returns, so the batch never waits for a user.
    SetModalRunner([&](QDialog& dialog) {
        janelas << dialog.objectName();
        dialog.show();
        // Any dialog that does not set a result of its own counts as cancelled.
        dialog.setResult(QDialog::Rejected);
        if (auto* boleto = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto*>(&dialog)) {
            // The justification is typed before the print button is clicked.
            QTest::keyClicks(boleto->mmJustificativa, QStringLiteral("PRIMEIRA EMISSÃO"));
            QTest::mouseClick(boleto->B_Imprime, Qt::LeftButton);
        }
        // A dialog that closed itself on the click keeps its result; calling done() on it would
        // overwrite that.
        if (dialog.isVisible())
            dialog.done(QDialog::Rejected);
        return dialog.result();
    });
    {
        // The block destroys the list while the session and the backends are still in place.
        TF_Titulo_Receber_Novo list(session);
        list.show();
        QTest::mouseClick(list.B_Pesquisa, Qt::LeftButton);
        TitleQuery& q = *list.Q_Titulo_Receber;
        QTableView* grade = list.view_TituloReceber;
        for (int chave : {7001, 8603, 8402}) {  // each marked by a click on its check cell
            ASSERT_TRUE(q.Locate("CHAVE", chave)) << chave << " of " << q.RecordCount();
            // Record numbers start at 1 and model rows at 0, so record 5 is row 4.
            const QModelIndex marca = grade->model()->index(q.RecNo() - 1, q.FieldIndex("check"));
            // The cell has to be scrolled into view first, because the click goes to its position
            // inside the viewport.
            grade->scrollTo(marca);
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(marca).center());
        }
        // Confirms that the three clicks really marked titles, so a later failure points to the
        // batch and not to the selection.
        ASSERT_EQ(list.QuantidadeSelecionados(), 3);
        QTest::mouseClick(list.B_Boleto, Qt::LeftButton);
    }
    auto valor = [&](const QString& sql) { return session.SelectValue(sql).toString(); };
    // DISTINCT reduces several boletos of one title to a single key. The absence of 8402 from the
    // text shows that it got none.
    EXPECT_EQ(valor("SELECT string_agg(DISTINCT sequencial_titulo_receber::text, ',') FROM praxo_fin.titulo_receber_boleto"
                    " WHERE sequencial_titulo_receber IN (7001, 8603, 8402)"),
              "7001,8603");
    // 8402 has no collection account: refused, with the reason in its log.
    EXPECT_FALSE(valor("SELECT mensagem FROM praxo_fin.titulo_receb_inconsistencia WHERE sequencial_titulo_receber = 8402")
                     .isEmpty());
    EXPECT_FALSE(janelas.contains("F_Preview")) << janelas.join(',').toStdString();
    SetModalRunner({});
    SetShellBackend(nullptr);
    SetHostProgramDir(QString());
    SetDialogBackend(nullptr);
    if (tmpdir.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdir);
}

} // namespace

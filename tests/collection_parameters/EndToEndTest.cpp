// Over the demonstration data: a credit account set on the editor's "Retorno" page is kept
// by a later save of other fields and receives the money of the account's next return,
// through the host's own import and processing run. And: the editor changes the Bradesco account's CNAB standard to 444
// and its return prefix to "CB"; the host's remittance then writes 444-column details with
// the account's writer, and its return refuses a file of another prefix and reads one of
// the account's. The host part runs only when praxo-host is built.
#include "support/CnabRecords.h"
#include "support/TypeAndLeave.h"
#include "ParametrosFixture.h"

#include "../host/HostProcess.h"

#include "platform/Windows1252.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace praxo;
using namespace praxo::test;

namespace {

// Runs the parameter list and its editor on the demonstration database, then starts the host on
// the same data. Dialogs and modal windows go through replaceable hooks, so a test can act on an
// editor that would otherwise block it.
class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        EnsureQtApplication();
        demo = std::make_unique<DemoDatabase>();
        session.Adopt(demo->Db().ConnectAsHost(1));
        dialogs = std::make_shared<ScriptedDialogs>();
        // Confirmations are answered yes unless a test arranges something else.
        dialogs->SetDefaultConfirmation(true);
        SetDialogBackend(dialogs);
        // Stands in for the modal loop: the dialog is shown, the test's action runs on it straight
        // away, and the result it left is returned. A click on B_Altera therefore comes back only
        // after the action has finished.
        SetModalRunner([this](QDialog& dialog) {
            dialog.show();
            // Focus changes and Tab need an active window. The outcome of the wait is ignored, so
            // a slow window manager does not fail the test here.
            dialog.activateWindow();
            (void)QTest::qWaitForWindowActive(&dialog);
            // Only the parameter editor gets the action. Another dialog passing through here is
            // shown and hidden again, and returns the result it holds.
            if (auto* e = dynamic_cast<TF_ParametrosCobrancaDetalhe*>(&dialog); e && editor)
                editor(*e);
            const int r = dialog.result();
            dialog.hide();
            return r;
        });
        lista = std::make_unique<TF_ParametrosCobranca>(session);
        lista->show();
    }
    void TearDown() override {
        // The dialogs shown are printed only for a failed test, and dialogs is still null when
        // SetUp stopped early.
        if (HasFailure() && dialogs)
            for (const ShownDialog& d : dialogs->Shown())
                std::fprintf(stderr, "shown %s: %s\n", qPrintable(d.kind), qPrintable(d.text));
        // The list goes first, while the hooks it may use are still installed. The hooks outlive
        // the test object and the runner captures this, so they have to be cleared before the
        // fixture is destroyed.
        lista.reset();
        SetModalRunner({});
        SetDialogBackend(nullptr);
    }
    // Members are destroyed in reverse order, so the list goes before the session it was built on,
    // and the session before the demonstration database it is connected to. Keep that order when
    // adding members.
    std::unique_ptr<DemoDatabase> demo;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TF_ParametrosCobranca> lista;
    // Stays set until it is replaced, so it runs for each parameter editor opened in the meantime.
    std::function<void(TF_ParametrosCobrancaDetalhe&)> editor;
};

TEST_F(EndToEndTest, TheEditorsLayoutAndReturnPrefixGovernTheHostsRemittanceAndReturn) {
    // Stops the test if account 5 has no row, since the click on B_Altera would otherwise edit
    // whichever row is current.
    ASSERT_TRUE(lista->Q_ParametrosCobranca.Locate(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QVariantList{5}));
    editor = [](TF_ParametrosCobrancaDetalhe& e) {
        test::ChooseDataWithArrows(e.CXRDG_CNAB, 2);
        auto* prefixo = qobject_cast<QLineEdit*>(e.Controle(QStringLiteral("PREFIXO_RETORNO")));
        test::BringPageForward(e, prefixo);
        test::TypeTextAndLeaveWithTab(prefixo, QStringLiteral("CB"));
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        // B_Sair is clicked only if the save left the editor open.
        if (e.isVisible())
            QTest::mouseClick(e.B_Sair, Qt::LeftButton);
    };
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    // The first pair comes from the parameter row and the second from the account, and both must
    // hold the new values. concat_ws leaves nulls out, so a missing value shortens the string and
    // fails the comparison.
    EXPECT_EQ(demo->Value(QStringLiteral("SELECT concat_ws('|', p.layout_remessa, p.prefixo_retorno, c.layout_remessa, "
                                         "c.prefixo_retorno) FROM praxo_fin.parametros_cobranca p JOIN praxo_fin.conta_corrente c "
                                         "USING (sequencial_conta_corrente) WHERE p.sequencial_conta_corrente = 5")),
              QStringLiteral("2|CB|2|CB"));

    // The checks above need no host, so they have already run when the rest is skipped.
    if (!QFile::exists(QStringLiteral(PRAXO_BIN_DIR "/praxo-host")))
        GTEST_SKIP() << "praxo-host is not built";
    // The list and its datasets are gone before the host works on the same tables.
    lista.reset();
    QTemporaryDir pasta;
    // Takes the lowest-numbered remittance of the account that has not been sent yet.
    const QString remessas = demo->Value(QStringLiteral(
        "SELECT r.numero_remessa FROM praxo_fin.remessa r WHERE r.sequencial_conta_corrente = 5 AND r.data_envio IS NULL "
        "ORDER BY r.numero_remessa LIMIT 1"));
    const QString saida = pasta.filePath(QStringLiteral("cb.rem"));
    const HostRun remessa =
        demo->Run({"remessa", "--conta", "12345", "--banco", "237", "--remessa", remessas, "--saida", saida});
    ASSERT_EQ(remessa.exitCode, 0) << remessa.err.toStdString() << remessa.out.toStdString();
    const QList<QByteArray> linhas = FileBytes(saida).split('\n');
    ASSERT_GE(linhas.size(), 3);
    // The file ends with a newline, so split leaves an empty last part. A header, two details and
    // a trailer give five parts, and i runs over 1 and 2. chopped(1) drops the one character that
    // still precedes the newline, which leaves the 444 columns.
    for (int i = 1; i + 2 < linhas.size(); ++i)  // the details, between header and trailer
        EXPECT_EQ(linhas[i].chopped(1).size(), 444) << i;
    // The remittance keeps a copy of the file as written.
    EXPECT_EQ(demo->Value(QStringLiteral("SELECT praxo_fin.arquivo_remessa(r.sequencial_remessa) FROM praxo_fin.remessa r"
                                         " WHERE r.sequencial_conta_corrente = 5 AND r.numero_remessa = %1")
                              .arg(remessas))
                  .toStdString(),
              fromWindows1252(FileBytes(saida)).toStdString());

    const QByteArray retorno = FileBytes(QStringLiteral(PRAXO_SOURCE_DIR "/tests/data/returns/bradesco-400-two-titles.ret"));
    ASSERT_FALSE(retorno.isEmpty());
    // The same bytes are written under two names, so only the prefix of the file name can make the
    // two runs differ.
    for (const char* nome : {"xx0101.ret", "cb0101.ret"}) {
        QFile f(pasta.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(retorno);
    }
    const HostRun outro = demo->Run({"retorno", "--conta", "12345", "--banco", "237", "--arquivo",
                                     pasta.filePath(QStringLiteral("xx0101.ret")), "--simular"});
    EXPECT_EQ(outro.exitCode, 1) << outro.out.toStdString();
    // The lower-case "cb" of the file name is accepted for the stored "CB", so case does not count
    // in the prefix check.
    const HostRun proprio = demo->Run({"retorno", "--conta", "12345", "--banco", "237", "--arquivo",
                                       pasta.filePath(QStringLiteral("cb0101.ret")), "--simular"});
    EXPECT_EQ(proprio.exitCode, 0) << proprio.err.toStdString();
}

// Types into an edit of the editor and leaves it with Tab.
void digita(QLineEdit* edit, const QString& texto) {
    // An ASSERT here ends only this helper; the calling test carries on with the failure recorded.
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // The old content is selected so that the typed text replaces it instead of being added to it.
    edit->selectAll();
    QTest::keyClicks(edit, texto);
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
}

TEST_F(EndToEndTest, ACreditAccountSetOnTheScreenIsKeptByOtherSavesAndReceivesTheReturn) {
    // Gives the credit account of the parameter row, that of the account, and the first
    // instruction, so one string shows what a save changed and what it kept.
    const auto credito = [&] {
        return demo->Value(QStringLiteral("SELECT concat_ws('/', p.seq_conta_credito, c.seq_conta_credito, p.instrucao_1) FROM "
                                          "praxo_fin.parametros_cobranca p JOIN praxo_fin.conta_corrente c USING "
                                          "(sequencial_conta_corrente) WHERE p.sequencial_conta_corrente = 5"));
    };
    const auto altera = [&](std::function<void(TF_ParametrosCobrancaDetalhe&)> acao) {
        ASSERT_TRUE(lista->Q_ParametrosCobranca.Locate(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QVariantList{5}));
        editor = std::move(acao);
        QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    };
    QString nome;
    // The clerk types the account number 62050, while the tables store the key of the account
    // found, 6205.
    altera([&](TF_ParametrosCobrancaDetalhe& e) {
        e.PGC_Main->setCurrentWidget(e.PGC_Main->findChild<QWidget*>(QStringLiteral("TS_Retorno")));
        digita(qobject_cast<QLineEdit*>(e.Controle(QStringLiteral("NUMERO_CONTA_CREDITO"))), QStringLiteral("62050"));
        nome = e.findChild<QLineEdit*>(QStringLiteral("DBEdit_NOME_CONTA_CREDITO"))->text();
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    });
    EXPECT_EQ(nome, QStringLiteral("BRADESCO CNAB 240 PAGAMENTOS"));
    EXPECT_EQ(credito(), QStringLiteral("6205/6205/00"));
    // The second edit changes only the instruction: "6205/6205/00" must become "6205/6205/06",
    // with the first two parts untouched.
    altera([&](TF_ParametrosCobrancaDetalhe& e) {
        digita(qobject_cast<QLineEdit*>(e.Controle(QStringLiteral("INSTRUCAO_1"))), QStringLiteral("06"));
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    });
    EXPECT_EQ(credito(), QStringLiteral("6205/6205/06")) << "a save of the instructions keeps the credit account";

    if (!QFile::exists(QStringLiteral(PRAXO_BIN_DIR "/praxo-host")))
        GTEST_SKIP() << "praxo-host is not built";
    lista.reset();
    QTemporaryDir pasta;
    const QString remessa = pasta.filePath(QStringLiteral("remessa.rem"));
    {
        QFile f(remessa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The enclosing block closes the file, which flushes it to disk before the host reads it.
        f.write(RemessaDemoTitulos1001e1002());
    }
    const QString retorno = pasta.filePath(QStringLiteral("CB050201.RET"));
    // The host itself builds the return that answers this remittance, and the next run processes
    // it for real instead of simulating it.
    const HostRun resposta =
        demo->Run({"retorno-de-remessa", "--arquivo", remessa, "--saida", retorno, "--data", "05/02/2026"});
    ASSERT_EQ(resposta.exitCode, 0) << resposta.err.toStdString() << resposta.out.toStdString();
    const HostRun processado = demo->Run({"retorno", "--conta", "12345", "--banco", "237", "--arquivo", retorno, "--processar"});
    ASSERT_EQ(processado.exitCode, 0) << processado.out.toStdString() << processado.err.toStdString();
    // DISTINCT folds the movements of titles 1001 and 1002 into a list of the accounts they went
    // to. Had one of them stayed on account 5, the list would hold a second entry and no longer
    // equal "6205".
    EXPECT_EQ(demo->Value(QStringLiteral("SELECT string_agg(DISTINCT m.sequencial_conta_corrente::text, ',') FROM "
                                         "praxo_fin.recebimento_titulo r JOIN praxo_fin.movimento_bancario m USING "
                                         "(sequencial_movimento_bancario) WHERE r.sequencial_titulo_receber IN (1001, 1002)")),
              QStringLiteral("6205"))
        << "the return credits the account set on the screen";
}

} // namespace

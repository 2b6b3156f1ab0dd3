// What a clerk types as the payee's account on the modality form is what the bank file
// carries: the form driven offscreen on the demo data, then the real praxo-host writes the
// payment. An instruction left without the account is refused naming its title, and the
// payment stays unsent.
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "tests/host/HostProcess.h"

#include "database/Session.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/ModalPresenter.h"
#include "platform/ScriptedDialogs.h"
#include "support/PressButton.h"
#include "support/QtTestEnvironment.h"

#include <QComboBox>
#include <QDir>
#include <QInputDevice>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace praxo;

namespace {

// Itaú's payment 6201 pays title 620101 by a credit whose instruction the test types anew.
constexpr int kTitulo = 620101;
constexpr int kPagamento = 6201;

// The tests fill this by position, so two members swapped here would still compile and put an
// agency in the account field. The values go to the form as Latin-1 text.
struct Digitado {
    const char* banco;
    const char* agencia;
    const char* conta;
    const char* digito;
    const char* cnpj;
};

class PayeeToFileTest : public ::testing::Test {
protected:
    // The order counts: the demo database must exist before its rows are changed and a session is
    // opened on it, and the dialog backend is in place before the list window is built.
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        PRAXO_REQUIRE_HOST_BINARY();
        QInputDevice::devices();
        test::EnsureQtApplication();
        demo = std::make_unique<test::DemoDatabase>();
        ASSERT_TRUE(folder.isValid());
        // Payment items hold the id of a title's instruction, so they are deleted before the
        // instructions themselves. The title then starts with none, and the one typed in the test
        // is the only row later queries find. The output directory points to this test's own
        // folder.
        demo->Db().AdminExec(QStringLiteral(
                                 "UPDATE praxo_fin.parametro_pagamento_eletronico SET diretorio_arquivo_remessa = '%1';"
                                 "DELETE FROM praxo_fin.item_pagamento_eletronico WHERE sequencial_titulo_pagar = %2;"
                                 "DELETE FROM praxo_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = %2;")
                                 .arg(folder.path())
                                 .arg(kTitulo));
        session.Adopt(demo->Db().ConnectAsHost(1));
        dialogs = std::make_shared<ScriptedDialogs>();
        dialogs->SetDefaultConfirmation(true);
        SetDialogBackend(dialogs);
        list = std::make_unique<TF_Titulo_Pagar>(session);
    }
    // This runs even when SetUp stopped early, hence the test on dialogs before its record is
    // printed. The list window goes first, while the backend it was built under is still
    // installed.
    void TearDown() override {
        if (HasFailure() && dialogs)
            for (const ShownDialog& d : dialogs->Shown())
                std::fprintf(stderr, "shown %s: %s\n", qPrintable(d.kind), qPrintable(d.text + " " + d.detail));
        list.reset();
        SetModalRunner({});
        SetDialogBackend(nullptr);
    }

    // A failed ASSERT returns from this helper only: the failure is recorded and the caller goes
    // on to the next field.
    static void typeAndLeave(QWidget* form, const char* name, const QString& text) {
        auto* edit = form->findChild<QLineEdit*>(QLatin1String(name));
        ASSERT_NE(edit, nullptr) << name;
        // A field on a tab page that is not current counts as hidden here, so this also proves
        // that the right bank's page is in front.
        ASSERT_TRUE(edit->isVisibleTo(form)) << name;
        // The window that opened this one may still take its own activation meanwhile.
        test::MakeActive(*form);
        ASSERT_TRUE(form->isActiveWindow());
        test::TypeTextAndLeaveWithTab(edit, text);
    }

    // The clerk opens the title, adds an instruction at Itaú and types the payee's account.
    void typeInstruction(const Digitado& d) {
        // The runner stands in for the modal loop and is re-entered: pressing the add button in
        // the title window opens the instruction window, which passes through this same function
        // before that press returns. It has to return a value, so it uses EXPECT; ASSERT needs a
        // void function.
        SetModalRunner([&](QDialog& dialog) {
            dialog.show();
            // A window that nothing accepts reports Rejected.
            dialog.setResult(QDialog::Rejected);
            vistos << dialog.objectName();
            if (auto* e = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(&dialog)) {
                auto* adiciona = e->findChild<QToolButton*>("SpeedButton1");
                EXPECT_TRUE(adiciona->isEnabled()) << "the instruction's add button";
                EXPECT_TRUE(test::Press(adiciona));
            } else if (auto* f = dynamic_cast<TF_Titulo_Pagar_Detalhe_Modalidade*>(&dialog)) {
                // The bank comes first because leaving this field brings up the Itaú page; until
                // then the fields below would fail the visibility check.
                typeAndLeave(f, "DBEdit2", QStringLiteral("341"));
                EXPECT_EQ(f->findChild<QTabWidget*>("PageControl1")->currentWidget()->objectName(), QStringLiteral("TabItau"));
                typeAndLeave(f, "dbeCodBancoFornItau", QString::fromLatin1(d.banco));
                typeAndLeave(f, "dbeAgenciaItau", QString::fromLatin1(d.agencia));
                typeAndLeave(f, "dbeContaItau", QString::fromLatin1(d.conta));
                typeAndLeave(f, "dbeDigitoContaItau", QString::fromLatin1(d.digito));
                // Typed in lower case on purpose: the saved row and the file are both expected in
                // capitals.
                typeAndLeave(f, "TabItau_RAZAO_SOCIAL_FAVORECIDO", QStringLiteral("maria aparecida souza"));
                typeAndLeave(f, "TabItau_CNPJ_CPF_FAVORECIDO", QString::fromLatin1(d.cnpj));
                // The service type, chosen with the arrow keys.
                auto* servico = f->findChild<QComboBox*>("rgTipoServicoItau");
                EXPECT_NE(servico, nullptr);
                if (servico) {
                    servico->setFocus();
                    // Twelve presses at most, so a list without this entry ends the loop instead
                    // of hanging the test.
                    for (int i = 0; i < 12 && servico->currentText() != QStringLiteral("Fornecedores"); ++i)
                        QTest::keyClick(servico, Qt::Key_Down);
                }
                EXPECT_TRUE(test::Press(f->findChild<QToolButton*>("B_Grava")));
            }
            if (dialog.isVisible()) {
                // The answer is queued before the press because the question would come up while
                // the press is still running.
                dialogs->QueueButton(mbNo);
                EXPECT_TRUE(test::Press(dialog.findChild<QToolButton*>("B_Sair")));
            }
            return dialog.result();
        });
        list->Abre(0, kTitulo);
        EXPECT_TRUE(test::Press(list->B_Altera));
        // The runner holds references to this call's argument, so it must not outlive the call.
        SetModalRunner({});
        // The checks inside the runner count only if the instruction window opened; without this
        // line a form that never appeared would go unnoticed here.
        EXPECT_TRUE(vistos.contains(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"))) << qPrintable(vistos.join(QLatin1Char(',')));
    }

    // The typed instruction joins the payment, as the payment screen adds a title's instruction.
    void addToPayment() {
        // The instruction's id is read from the saved row, and the title number doubles as the
        // item's key. If the form saved nothing, the SELECT yields no row and the payment gains no
        // item.
        demo->Db().AdminExec(QStringLiteral(
                                 "INSERT INTO praxo_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,"
                                 " sequencial_titulo_pagar, id_titulo_pagar_modalidade)"
                                 " SELECT %1, %2, %1, id_titulo_pagar_modalidade FROM praxo_fin.titulo_pagar_modalidade"
                                 " WHERE sequencial_titulo_pagar = %1")
                                 .arg(kTitulo)
                                 .arg(kPagamento));
    }

    // Members are destroyed in reverse order, so the session goes before the demo database it is
    // connected to.
    std::unique_ptr<test::DemoDatabase> demo;
    QTemporaryDir folder;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TF_Titulo_Pagar> list;
    QStringList vistos;  // the windows the clerk saw
};

// The saved row is checked before the file, which tells a fault in the form from one in the
// writer.
TEST_F(PayeeToFileTest, TheTypedAccountAndDocumentReachTheItauFile) {
    typeInstruction({"237", "1234", "99887", "1", "52998224725"});
    // concat_ws skips NULLs, so a column left unset shortens the string and fails the comparison.
    ASSERT_EQ(demo->Value(QStringLiteral("SELECT concat_ws('|', codigo_banco_fornecedor, codigo_agencia_fornecedor,"
                                         " conta_corrente_fornecedor, digito_conta_fornecedor, cnpj_cpf_favorecido, razao_social_favorecido)"
                                         " FROM praxo_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 620101")),
              QStringLiteral("237|1234|99887|1|52998224725|MARIA APARECIDA SOUZA"));
    addToPayment();

    const test::HostRun run = demo->Run({QStringLiteral("pagamento"), QStringLiteral("--pagamento"), QString::number(kPagamento)});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.out + run.err);
    const QStringList files = QDir(folder.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1) << qPrintable(run.out + run.err);
    const QList<QByteArray> lines = test::FileBytes(QDir(folder.path()).filePath(files.first())).split('\n');
    // The credit's segment A: payee bank, agency, account and its digit; then the CPF.
    QByteArray a;
    // Offsets count from zero, and the size test guards the read at 13. Matching bank 237 as well
    // passes over credits to other banks; if several lines match, the last is kept.
    for (const QByteArray& l : lines)
        if (l.size() > 14 && l[13] == 'A' && l.mid(20, 3) == "237")
            a = l;
    ASSERT_FALSE(a.isEmpty()) << "no segment A for bank 237";
    // Numbers are padded with zeros on the left: agency 1234 fills five places as 01234, ending at
    // 27. The account starts at 29 and ends at 40, its digit stands at 42, and the single
    // positions between them are not checked.
    EXPECT_EQ(a.mid(23, 5), "01234");
    EXPECT_EQ(a.mid(29, 12), "000000099887");
    EXPECT_EQ(a.mid(42, 1), "1");
    // The name has 21 characters, so nine blanks fill the field of 30.
    EXPECT_EQ(a.mid(43, 30), QByteArray("MARIA APARECIDA SOUZA").leftJustified(30, ' '));
    // The eleven digits of the CPF get three leading zeros to fill fourteen places.
    EXPECT_EQ(a.mid(203, 14), "00052998224725");
    EXPECT_EQ(demo->Value(QStringLiteral("SELECT situacao FROM praxo_fin.pagamento_eletronico WHERE sequencial_pagamento = 6201")),
              QStringLiteral("E"));
}

TEST_F(PayeeToFileTest, AnEmptyAccountIsRefusedNamingTheTitleAndThePaymentStaysUnsent) {
    // The supplier holds no account either, so nothing fills it in.
    demo->Db().AdminExec(QStringLiteral(
        "UPDATE praxo_mat.fornecedor SET codigo_agencia = NULL, conta_corrente_fornecedor = NULL, digito_conta_corrente = NULL"
        " WHERE codigo_fornecedor = (SELECT codigo_fornecedor FROM praxo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 620101);"
        "UPDATE praxo_fin.conta_corrente_entidade SET ativa = 0"));
    // Bank, agency and document stay filled in, so only the missing account can account for the
    // message expected below.
    typeInstruction({"237", "1234", "", "", "52998224725"});
    addToPayment();

    const test::HostRun run = demo->Run({QStringLiteral("pagamento"), QStringLiteral("--pagamento"), QString::number(kPagamento)});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("620101"))) << qPrintable(run.out + run.err);
    EXPECT_TRUE(run.out.contains(QStringLiteral("Dados bancários do favorecido não preenchidos (conta corrente)!")))
        << qPrintable(run.out + run.err);
    // A refused payment must leave no file at all, not even a partial one.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    // The payment still reads A, where the successful run above ends in E.
    EXPECT_EQ(demo->Value(QStringLiteral("SELECT situacao FROM praxo_fin.pagamento_eletronico WHERE sequencial_pagamento = 6201")),
              QStringLiteral("A"));
}

} // namespace

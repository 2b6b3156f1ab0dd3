/*
 * Checks the notification code from its plain helpers up to the composer form. Address validation
 * and file sizes are tested without a database, and the rest runs on a fresh one with one process,
 * one entity and three addresses. In the composer, gerenciarNotificacoes() has to come first,
 * since it fills the recipient rows that attachments, pickers and sending work on. Sending
 * validates those rows and then writes notifications and attachments, which the tests read back by
 * SQL. Faults show up as scripted dialogs.
 */
#include "forms/base/Notificacoes.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/TF_Notify.h"
#include "forms/base/TF_PesquisaGlobal2.h"
#include "forms/base/DataControls.h"

#include "database/Query.h"
#include "database/Session.h"
#include "platform/Dataset.h"
#include "platform/ScriptedDialogs.h"
#include "FormsTestSupport.h"
#include "support/ButtonsInReach.h"
#include "support/TestDatabase.h"
#include "support/TypeAndLeave.h"

#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace praxo;
using praxo::test::EveryButtonInReach;

namespace {

// What the clerk types into the composer's subject and message, in the active window.
void typeInto(QWidget&, QLineEdit* subject, const char* text) {
    // The window parameter is unused here and exists so that both overloads are called alike. The
    // helper works on whichever window is active.
    test::TypeInActiveWindow(subject, QString::fromUtf8(text));
}
void typeInto(QWidget& window, QPlainTextEdit* message, const char* text) {
    // The memo variant makes the window active itself before typing over the text.
    test::MakeActive(window);
    test::TypeOverMemo(message, QString::fromUtf8(text));
}

struct EmailCase {
    const char* email;
    bool valid;
};

TEST(EmailCheckTest, AddressesAreCheckedByTheSystemsRules) {
    // The first two cases differ only in length: seven characters are refused, eight pass. A space
    // inside the name is accepted while an accented letter or a trailing semicolon is not.
    const EmailCase cases[] = {
        {"a@b.com", false},   {"ab@b.com", true},     {"a.b@c.com.br", true}, {"ab@@b.com", false},
        {"ab@bcom", false},   {".ab@b.com", false},   {"ab@b.com.", false},   {"ab.@b.com", false},
        {"ab@.b.com", false}, {"joão@b.com", false},  {"ab c@b.com", true},   {"ab@b.com;", false},
    };
    for (const EmailCase& c : cases)
        EXPECT_EQ(EmailValido(QString::fromUtf8(c.email)), c.valid) << c.email;
}

TEST(EmailCheckTest, ValidationStopsAtTheFirstFaultNamingTheEntity) {
    TNotificacoes n;
    n.chave = "10";
    n.nome = "Cliente";
    n.remetente = "fin@praxo.com.br";
    n.assunto = "Boleto";
    // A message of one space counts as missing. The address is faulty too, but the message is
    // checked first, so that fault is the one reported.
    n.mensagem = " ";
    n.destinatario = "cliente@x.com.br;";
    EXPECT_EQ(validarListaDeEmail({n}), "É Necessário Informar uma Mensagem para a Entidade: 10 - Cliente!");
    n.mensagem = "Olá";
    EXPECT_EQ(validarListaDeEmail({n}), "Email Inválido para a Entidade: 10 - Cliente!");
    // Several addresses are separated by semicolons and each side must hold one. The trailing
    // semicolon refused above left nothing after it.
    n.destinatario = "cliente@x.com.br;outro@x.com.br";
    EXPECT_EQ(validarListaDeEmail({n}), "");
}

TEST(FileSizeTest, SizesAreShownInTheirUnit) {
    const QLocale before;  // what the other tests of this process run under, given back
    // The expected texts use a decimal comma, so the default locale is fixed for this test.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Exactly 1024 is still shown in bytes, while 1536 / 1024 gives 1,5 Kb. A whole number is
    // shown without decimals.
    EXPECT_EQ(FormataTamanhoArquivo(1024), "1024 bytes");
    EXPECT_EQ(FormataTamanhoArquivo(1536), "1,5 Kb");
    EXPECT_EQ(FormataTamanhoArquivo(3 * 1048576), "3 Mb");
    // A file that does not exist gives -1, which cannot be mistaken for the size of an empty one.
    EXPECT_EQ(TamanhoArquivoBytes("/nao/existe"), -1);
    QLocale::setDefault(before);
}

// Loads a sending process and an entity whose id (50) differs from its code (500), so a test can
// tell which of the two is stored.
class NotifyTest : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        test::StartQt();
        db = std::make_unique<test::TestDatabase>();
        session.Adopt(db->ConnectAsHost());
        session.Execute("INSERT INTO praxo.processo_notificacao VALUES (1, 'Financeiro', 'financeiro@praxo.com.br')");
        session.Execute("INSERT INTO praxo_ven.entidade (id_entidade, nome, codigo_entidade) VALUES (50, 'Cliente Um', 500)");
        // Two addresses share the type FI and one is CO. The composer starts with the first two
        // and the picker offers the third.
        session.Execute("INSERT INTO praxo_ven.entidade_email VALUES (1, 50, 'FI', 'um@cliente.com.br'),"
                        " (2, 50, 'FI', 'dois@cliente.com.br'), (3, 50, 'CO', 'vendas@cliente.com.br')");
        dialogs = std::make_shared<ScriptedDialogs>();
        dialogs->SetDefaultConfirmation(true);
        SetDialogBackend(dialogs);
    }
    void TearDown() override { SetDialogBackend(nullptr); }
    // The table name is pasted into the statement, so pass literal names only.
    int count(const char* table) { return session.SelectOne(QString("SELECT count(*) FROM %1").arg(table)).toInt(); }

    std::unique_ptr<test::TestDatabase> db;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
    QTemporaryDir dir;
};

TEST_F(NotifyTest, TheComposerJoinsTheProcessAddressesAndWritesTheNotification) {
    auto entidade = std::make_shared<TEntidade>();
    entidade->idEntidade = 50;
    entidade->adicionarTag("<LISTA_ANEXO>", "");
    TF_Notify form(session);
    form.gerenciarNotificacoes(1, "praxo_fin.titulo_receber", {entidade}, 1, true);
    ASSERT_EQ(form.qryDestinatario().RecordCount(), 1);
    EXPECT_EQ(form.qryDestinatario().FieldByName("EMAIL").AsString(), "um@cliente.com.br;dois@cliente.com.br");

    const QString path = dir.filePath("boleto.pdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4 boleto");
    // Closing flushes the content to disk before the composer reads the file.
    file.close();
    ASSERT_TRUE(form.adicionarAnexo(TAnexo{"boleto.pdf", path, "15 bytes", 0}, 0));
    // Attachments are told apart by file name without regard to case. The same name from another
    // folder is therefore refused.
    EXPECT_FALSE(form.adicionarAnexo(TAnexo{"BOLETO.PDF", "/outra/pasta/BOLETO.PDF", "", 0}, 0));

    form.show();
    EXPECT_TRUE(EveryButtonInReach(form));
    typeInto(form, form.edtAssunto, "Boleto");
    // The tag is typed in lower case although it was registered in upper case. On sending it
    // becomes the name of the attached file.
    typeInto(form, form.meMensagens, "Segue: <lista_anexo>");
    QTest::mouseClick(form.btnEnviar, Qt::LeftButton);
    EXPECT_TRUE(form.LastSendOk());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(session.SelectOne("SELECT mensagem FROM praxo.notificacao").toString(), "Segue: boleto.pdf");
    // One joined string checks the whole row: the process's sender, both recipients, and the
    // entity's id as the key.
    EXPECT_EQ(session.SelectOne("SELECT remetente || '|' || destinatario || '|' || tipo || '|' || enviado || '|' || chave "
                                "FROM praxo.notificacao").toString(),
              "financeiro@praxo.com.br|um@cliente.com.br;dois@cliente.com.br|E|0|50");
    EXPECT_EQ(session.SelectOne("SELECT convert_from(anexo, 'UTF8') FROM praxo.notificacao_anexo").toString(),
              "%PDF-1.4 boleto");
}

TEST_F(NotifyTest, AValidationFaultKeepsTheComposerOpenWithItsText) {
    auto entidade = std::make_shared<TEntidade>();
    entidade->idEntidade = 50;
    TF_Notify form(session);
    form.gerenciarNotificacoes(1, "t", {entidade}, 1, false);
    form.show();
    typeInto(form, form.edtAssunto, "Aviso");
    typeInto(form, form.meMensagens, "Texto do aviso");
    // Overwrites the address in the recipient row after the form has loaded it, so the fault is
    // found when sending.
    form.qryDestinatario().SetValueAt(0, 3, "a@b.com");  // 7 characters
    QTest::mouseClick(form.btnEnviar, Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.meMensagens->toPlainText(), "Texto do aviso");
    EXPECT_EQ(dialogs->Shown().back().text, "Email Inválido para a Entidade: 50 - Cliente Um!");
    EXPECT_EQ(count("praxo.notificacao"), 0);
}

TEST_F(NotifyTest, NotificarAnswersFalseWhenAnyInsertFailsAndGoesOn) {
    QVector<TNotificacoes> lista(2);
    for (TNotificacoes& n : lista) {
        n.remetente = "fin@praxo.com.br";
        n.destinatario = "um@cliente.com.br";
        n.assunto = "A";
        n.mensagem = "M";
        n.idProcesso = 1;
        // Entidade is used without being assigned, since a new TNotificacoes already brings one.
        n.Entidade->idEntidade = 50;
    }
    // The file is never created, so reading this attachment fails while its notification can still
    // be inserted.
    lista[0].ListaAnexos << TAnexo{"sumiu.pdf", dir.filePath("sumiu.pdf"), "", 0};
    EXPECT_FALSE(notificar(session, lista));  // the first one's attachment is missing
    EXPECT_EQ(count("praxo.notificacao"), 2);  // the notifications themselves stay
    EXPECT_EQ(count("praxo.notificacao_anexo"), 0);
    EXPECT_TRUE(dialogs->Shown().front().text.startsWith("Erro ao gerar Anexo Notificação. Erro: "));
    lista[0].ListaAnexos.clear();
    // With the attachment list cleared, both inserts succeed and the answer is true.
    EXPECT_TRUE(notificar(session, lista));
}

TEST_F(NotifyTest, ThePickersAddAnotherAddressAndAStoredSubject) {
    session.Execute("INSERT INTO praxo.auto_texto VALUES (7, 1, 'Boleto disponível', 'Seu boleto está anexo.')");
    auto entidade = std::make_shared<TEntidade>();
    entidade->idEntidade = 50;
    TF_Notify form(session);
    form.gerenciarNotificacoes(1, "t", {entidade}, 1, false);
    form.show();
    QStringList listed;
    QString header;
    // The picker's word search: the first row listed is taken.
    SetModalRunner([&](QDialog& dialog) {
        // Casting to a reference throws if another kind of dialog is opened, so the test cannot go
        // on with the wrong one.
        auto& search = dynamic_cast<TF_PesquisaGlobal2&>(dialog);
        Query& rows = search.DialogQuery();
        listed.clear();
        for (int r = 0; r < rows.RecordCount(); ++r)
            listed << rows.ValueAt(r, 1).toString();
        header = search.DBGrid1->model()->headerData(1, Qt::Horizontal).toString();
        // Accepting takes the current record, so the cursor is put on the first row. An empty
        // result is rejected instead.
        rows.First();
        return int(rows.IsEmpty() ? QDialog::Rejected : QDialog::Accepted);
    });
    QTest::mouseClick(form.btnEmailDestinatario, Qt::LeftButton);
    EXPECT_EQ(listed, QStringList({"Comercial"}));  // only the addresses not of the process's type
    EXPECT_EQ(header, "Tipo de Email");
    EXPECT_EQ(form.qryDestinatario().FieldByName("EMAIL").AsString(),
              "um@cliente.com.br;dois@cliente.com.br;vendas@cliente.com.br");

    typeInto(form, form.edtAssunto, "antigo");
    typeInto(form, form.meMensagens, "Prezado cliente,");
    QTest::mouseClick(form.btnLocalizarAssunto, Qt::LeftButton);
    EXPECT_EQ(header, "Assunto");
    EXPECT_EQ(form.edtAssunto->text(), "Boleto disponível");
    // The stored subject replaces the one typed, but its text is added on a new line below the
    // message already written.
    EXPECT_EQ(form.meMensagens->toPlainText(), "Prezado cliente,\nSeu boleto está anexo.");
    // The runner refers to locals of this test and the fixture's TearDown does not clear it, so it
    // is cleared here.
    SetModalRunner({});
}

} // namespace

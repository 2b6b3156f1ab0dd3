/*
 * Gives each test a database with known rows, a session, scripted message boxes and the list
 * screen already shown. Modal dialogs don't wait for a user: the runner installed in SetUp shows
 * the dialog, passes it to the callback registered for its kind and returns its result. A test
 * therefore registers its callback first and then clicks the button that opens the dialog. The
 * other helpers enter values by keystrokes, so that the handlers for leaving a field run as they
 * do for a clerk.
 */
#include "ParametrosFixture.h"
#include "support/TypeAndLeave.h"
#include <QTabWidget>

#include "platform/Dialogs.h"

#include <QApplication>
#include <QInputDevice>
#include <QPointer>
#include <QTest>

namespace praxo::test {

namespace {

// The tests depend on these keys and values: accounts 4444 and 5555 are rows 10 and 11, and the
// parameters start locked with abatement instruction 1 and no remittance directory, which the lock
// tests read as 1/-/1.
const char* kFixture = R"SQL(
INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social, cnpj) VALUES (1, 'MATRIZ LTDA', '60746948000112');
INSERT INTO praxo_fin.banco (codigo_banco, nome, remessa_cobranca_eletronica, retorno_cobranca_eletronica,
  numero_documento_boleto, local_pagamento, versao_leiaute_arquivo)
VALUES (237, 'BANCO BRADESCO S.A.', 'ex_gera_remessa_cobranca_bradesco', 'ex_importa_retorno_cobranca_bradesco', 'T',
  'PAGÁVEL EM QUALQUER BANCO', '084');
INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome) VALUES (1, 237, '0123', '4', 'PAULISTA');
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, digito, nome,
  numero_boleto) VALUES (10, 1, 1, 4444, '0', 'BRADESCO COBRANÇA', 120), (11, 1, 1, 5555, '1', 'BRADESCO DOIS', 1);
INSERT INTO praxo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES (1, 'DM', 'DUPLICATA');
INSERT INTO praxo_ger.empenho (codigo_empenho, descricao) VALUES ('3.01', 'RECEITA DE VENDAS');
INSERT INTO praxo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, gera_remessa) VALUES (1, 'REGISTRO', 1);
INSERT INTO praxo_fin.historico_bancario (codigo_historico_bancario, descricao) VALUES (1, 'COBRANÇA');
INSERT INTO praxo_fin.parametros (codigo_empresa, banco_padrao, codigo_historico, tipo_desconto_cobranca,
  instrucao_abatimento_cobranca, parametros_cob_bloqueados) VALUES (1, 237, 1, 'I', 1, 1);
)SQL";

} // namespace

// A variable that is unset and one that is set but empty both lead to the built-in default.
QString DemoLoginPassword() {
    const QString s = qEnvironmentVariable("PRAXO_DEMO_LOGIN_PASSWORD");
    return s.isEmpty() ? QStringLiteral("praxo123") : s;
}

void ParametrosFixture::SetUp() {
    // When this skips the test, SetUp ends here and db, dialogs and lista stay null. TearDown
    // still runs, which is why it checks dialogs before using it.
    PRAXO_REQUIRE_DATABASE();
    QInputDevice::devices();
    EnsureQtApplication();
    db = std::make_unique<TestDatabase>();
    db->AdminExec(QString::fromUtf8(kFixture));
    session.Adopt(db->ConnectAsHost(1));
    dialogs = std::make_shared<ScriptedDialogs>();
    // A question with no queued answer is confirmed, so a test that needs a No has to queue it.
    dialogs->SetDefaultConfirmation(true);
    SetDialogBackend(dialogs);
    SetModalRunner([this](QDialog& dialog) {
        dialog.show();
        if (auto* p = dynamic_cast<TF_PesquisaGlobal2*>(&dialog)) {
            // A guarded pointer, because the calling window might be destroyed while the search
            // callback runs; it then reads as null and the activation is left out.
            QPointer<QWidget> chamou = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
            // A search that no callback answers counts as cancelled.
            dialog.setResult(QDialog::Rejected);
            if (search_)
                search_(*p);
            if (dialog.isVisible())
                QTest::mouseClick(p->B_Cancela, Qt::LeftButton);
            dialog.hide();
            // The screen that opened the search is the active window again, as on a desktop.
            if (chamou && chamou->isVisible()) {
                chamou->activateWindow();
                (void)QTest::qWaitForWindowActive(chamou);
            }
            return dialog.result();
        }
        MakeActive(dialog);
        // The other_ callback gets only dialogs that are neither the editor nor a login. An editor
        // or login without its own callback is shown, left untouched and returns the result it
        // already has.
        if (auto* e = dynamic_cast<TF_ParametrosCobrancaDetalhe*>(&dialog); e && editor_)
            editor_(*e);
        else if (auto* l = dynamic_cast<TF_LoginBase*>(&dialog); l && login_)
            login_(*l);
        else if (other_ && !dynamic_cast<TF_ParametrosCobrancaDetalhe*>(&dialog) && !dynamic_cast<TF_LoginBase*>(&dialog))
            other_(dialog);
        const int r = dialog.result();
        dialog.hide();
        return r;
    });
    // Created last, so the session, the message boxes and the modal runner are in place for
    // whatever the screen does on opening.
    lista = std::make_unique<TF_ParametrosCobranca>(session);
    lista->show();
}

void ParametrosFixture::TearDown() {
    if (HasFailure() && dialogs)
        for (const ShownDialog& d : dialogs->Shown())
            std::fprintf(stderr, "shown %s: %s\n", qPrintable(d.kind), qPrintable(d.text));
    // The screen goes first, while the runner and the dialog backend still exist. The runner
    // captures this fixture, so it must not outlive the test.
    lista.reset();
    SetModalRunner({});
    SetDialogBackend(nullptr);
}

int ParametrosFixture::timesShown(const QString& start) const {
    int n = 0;
    for (const ShownDialog& d : dialogs->Shown())
        n += d.text.startsWith(start) ? 1 : 0;
    return n;
}

// The callback stays registered until the next call replaces it, so each later opening of the
// editor runs it again.
void ParametrosFixture::onEditor(std::function<void(TF_ParametrosCobrancaDetalhe&)> act) { editor_ = std::move(act); }

void ParametrosFixture::type(TF_ParametrosCobrancaDetalhe& e, const QString& column, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(e.Controle(column));
    ASSERT_NE(edit, nullptr) << column.toStdString();
    // The clerk brings the field's page forward, then types into the field what it is to hold
    // and leaves it with Tab.
    BringPageForward(e, edit);
    ASSERT_TRUE(edit->isVisible()) << column.toStdString() << " is not on the page shown";
    TypeTextAndLeaveWithTab(edit, text);
}

// Builds a search callback that accepts the row holding value. If there is no such row, OK isn't
// pressed and the runner cancels the search. The rows pointer is kept in the callback, so the int
// behind it must live until the search has run.
std::function<void(TF_PesquisaGlobal2&)> ParametrosFixture::choose(const QString& column, const QVariant& value, int* rows) {
    return [column, value, rows](TF_PesquisaGlobal2& p) {
        if (rows)
            *rows = p.DialogQuery().RecordCount();
        if (p.DialogQuery().Locate(column, value))
            QTest::mouseClick(p.B_OK, Qt::LeftButton);
    };
}

// Replaces the whole content: the selection is overwritten by the first key typed, and an empty
// text needs Delete because there would be no key to overwrite it. Tab then leaves the field, and
// the pending events are handled before the caller goes on.
void ParametrosFixture::key(QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
}

// Fills what a row needs to be saved. The codes point at rows of the SQL above, such as 3.01 for
// the empenho and 1 for the instruction, so changing them there means changing them here. The
// number range runs from 1 to 99999.
void ParametrosFixture::fillRequired(TF_ParametrosCobrancaDetalhe& e, const QString& account) {
    key(e.EDT_ContaCorrente, account);
    type(e, QStringLiteral("DESCRICAO"), QStringLiteral("COBRANCA SIMPLES"));
    type(e, QStringLiteral("CARTEIRA_IMPRESSAO"), QStringLiteral("09"));
    type(e, QStringLiteral("ESPECIE_COBRANCA"), QStringLiteral("1"));
    type(e, QStringLiteral("CODIGO_EMPENHO"), QStringLiteral("3.01"));
    type(e, QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), QStringLiteral("1"));
    type(e, QStringLiteral("NOSSO_NUMERO_FIM"), QStringLiteral("99999"));
    type(e, QStringLiteral("REMESSA_COBRANCA_ELETRONICA"), QStringLiteral("ex_gera_remessa_cobranca_bradesco"));
    type(e, QStringLiteral("RETORNO_COBRANCA_ELETRONICA"), QStringLiteral("ex_importa_retorno_cobranca_bradesco"));
    // A new row has no range start yet: typing one sets the boleto number and saves.
    e.MainTable->FieldByName(QStringLiteral("NOSSO_NUMERO_INI")).SetValue(1);
}

// Saves a row through the editor. The description from fillRequired is typed over with the given
// one before B_Grava. The key returned is the highest in the table, which is 0 if nothing was
// saved and the table is empty.
qint64 ParametrosFixture::saveNewRow(const QString& descricao) {
    onEditor([descricao](TF_ParametrosCobrancaDetalhe& e) {
        fillRequired(e);
        type(e, QStringLiteral("DESCRICAO"), descricao);
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    });
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    return stored(QStringLiteral("SELECT max(sequencial_parametro_cobranca) FROM praxo_fin.parametros_cobranca")).toLongLong();
}

} // namespace praxo::test

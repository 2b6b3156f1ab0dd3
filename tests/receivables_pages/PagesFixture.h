// A fresh database with two companies, a client, a bank account, the collection
// instructions the pages use and one open title (101); the title list is searched and the
// modal windows are driven by handlers chosen by object name.
#pragma once

#include "support/TypeAndLeave.h"
#include "receivables/TF_Titulo_Receber_Novo.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/TitleQuery.h"

#include "forms/base/ModalPresenter.h"

#include "database/Session.h"
#include "platform/ScriptedDialogs.h"
#include "support/QtTestEnvironment.h"
#include "support/TestDatabase.h"

#include <QDialog>
#include <QInputDevice>
#include <QLineEdit>
#include <QMap>
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace praxo::test {

// Sets up a database, a session and the title list for each test, and lets tests work the modal
// windows without blocking. The SQL below is loaded before the session connects; then the dialog
// backend and the modal runner are installed, and the list is built last. From there visit finds a
// title, clicks the change button and hands the opened editor to the test's function. A window
// opened inside that function goes through the same runner, so handlers nest. The instruction
// codes 1 to 7 differ in the flags that the tests rely on, so changing one of those rows can alter
// what several tests prove.
inline const char* kPagesFixture = R"SQL(
INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social, codigo_indice) VALUES (1, 'MATRIZ LTDA', 1);
INSERT INTO praxo_fin.indice (codigo_indice, descricao, cifra) VALUES (1, 'REAL', 'R$');
INSERT INTO praxo_fin.especie_titulo VALUES (1, 'DM', 'DUPLICATA MERCANTIL');
INSERT INTO praxo_ven.entidade (id_entidade, nome, ativa) VALUES (1, 'ATIVA', 1);
INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social, cgc, id_entidade) VALUES (1, 'CLIENTE ATIVO LTDA', '12345678000195', 1);
INSERT INTO praxo_ger.grupo_empenho VALUES (1, 'RECEITAS', 'R');
INSERT INTO praxo_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho) VALUES ('3101', 'VENDAS', 1);
INSERT INTO praxo_fin.banco (codigo_banco, nome, banco_correspondente) VALUES (237, 'BRADESCO', 0);
INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia) VALUES (1, 237, '0001');
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, nome)
VALUES (10, 1, 1, 222, 'BRADESCO COBRANÇA');
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, percentual_mora_diaria, multa)
VALUES (1, 'COBRANÇA BRADESCO', 'CO', 237, 0, 0);
INSERT INTO praxo_fin.parametros (codigo_empresa, codigo_especie_cobranca) VALUES (1, 1);
INSERT INTO praxo_ven.parametros (codigo_empresa) VALUES (1);
INSERT INTO praxo_rh.funcionario (id_funcionario, username, visualizar_titulo_receber, alterar_titulo, permite_excluir_instrucoes)
VALUES (1, 'praxo_app', 1, '1', 1);
INSERT INTO praxo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, gera_remessa, campo_modificacao, complemento,
                                          tipo_complemento, visivel_titulo_receber, atualiza_titulo, restringe_usuario) VALUES
  (1, 'PROTESTAR', 1, NULL, 0, NULL, 1, 0, 0),
  (2, 'CONCEDER ABATIMENTO', 1, 'A', 1, 'N', 1, 1, 0),
  (3, 'ALTERAR ESPÉCIE DE COBRANÇA', 1, 'I', 0, NULL, 1, 0, 0),
  (4, 'SÓ NO CADASTRO DE INSTRUÇÕES', 1, NULL, 0, NULL, 0, 0, 0),
  (5, 'ALTERAR VENCIMENTO', 1, 'V', 1, 'D', 1, 1, 0),
  (6, 'BAIXAR TÍTULO', 1, NULL, 0, NULL, 1, 0, 1),
  (7, 'CONCEDER DESCONTO', 1, 'T', 1, 'V', 1, 1, 0);
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    sequencial_especie_titulo, codigo_cliente, codigo_empenho, data_emissao, data_vencimento_original, data_vencimento,
    valor, origem, codigo_banco, sequencial_conta_corrente, id_especie_cobranca)
VALUES (101, 1, 1, 'T-101', 1, 1, '3101', current_date - 10, current_date + 20, current_date + 20, 1000, 'D', 237, 10, 1);
)SQL";

// Base for the page tests. A derived class that adds its own setup has to call this one first and
// stop if the test was skipped.
class PagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        QInputDevice::devices();
        EnsureQtApplication();
        db = std::make_unique<TestDatabase>();
        db->AdminExec(QString::fromUtf8(kPagesFixture));
        // The rows are already in place when the session takes over its own connection to the
        // database.
        session.Adopt(db->ConnectAsHost(1));
        dialogs = std::make_shared<ScriptedDialogs>();
        // Questions are answered with yes unless a test says otherwise; visit switches this off
        // for a moment while it closes the editor.
        dialogs->SetDefaultConfirmation(true);
        SetDialogBackend(dialogs);
        // Stands in for a blocking modal loop: the window is shown, its handler runs to the end
        // and the result is returned, all within the click that opened it.
        SetModalRunner([this](QDialog& dialog) {
            dialog.show();
            // Set beforehand so that a window hidden without a result of its own counts as
            // rejected, and no result from an earlier run is returned.
            dialog.setResult(QDialog::Rejected);
            // Taken as a copy, so the running function stays whole even when it writes new entries
            // into the map, as the editor's handler does for the instruction dialog.
            auto handler = handlers.value(dialog.objectName());
            if (handler)
                handler(dialog);
            // Covers a window without a handler as well as one that refused to save; neither may
            // stay open.
            if (dialog.isVisible())
                dialog.done(QDialog::Rejected);
            return dialog.result();
        });
        list = std::make_unique<TF_Titulo_Receber_Novo>(session);
        list->Pesquisa();
    }
    void TearDown() override {
        // Also runs after a skipped setup, when dialogs may still be null. The messages are
        // printed only for a failed test, where they often explain it.
        if (HasFailure() && dialogs)
            for (const ShownDialog& d : dialogs->Shown())
                std::fprintf(stderr, "shown %s: %s\n", qPrintable(d.kind), qPrintable(d.text + " " + d.detail));
        // The list goes first, while the runner and the dialog backend it may still call are in
        // place.
        list.reset();
        SetModalRunner({});
        SetDialogBackend(nullptr);
    }

    TitleQuery& q() { return *list->Q_Titulo_Receber; }
    TF_Titulo_Receber_Novo_Detalhe& editor() { return *list->F_Titulo_Receber_Novo_Detalhe; }
    QVariant stored(const QString& sql) { return session.SelectValue(sql); }
    // Gives the newest message, or an empty string when there is none. An older message stays the
    // newest until ClearShown, so clear before an action whose own message matters.
    QString lastMessage() const { return dialogs->Shown().empty() ? QString() : dialogs->Shown().back().text; }

    // Opens title `chave` in the editor and runs `act` on it; the editor then closes
    // without saving what was left pending.
    void visit(int chave, const std::function<void(TF_Titulo_Receber_Novo_Detalhe&)>& act) {
        // The search is repeated so that the list reflects rows changed since the last one.
        list->Pesquisa();
        // A failed ASSERT leaves visit only, and the calling test goes on.
        ASSERT_TRUE(q().Locate("CHAVE", chave));
        bool seen = false;
        // Captures locals by reference, which holds because the click below runs the handler
        // before visit returns.
        handlers["F_Titulo_Receber_Novo_Detalhe"] = [&](QDialog& d) {
            seen = true;
            act(static_cast<TF_Titulo_Receber_Novo_Detalhe&>(d));
            // The test's function may have closed the editor itself, in which case there is
            // nothing left to leave.
            if (d.isVisible()) {
                dialogs->SetDefaultConfirmation(false);  // "save the changes?" No
                QTest::mouseClick(d.findChild<QToolButton*>("B_Sair"), Qt::LeftButton);
                dialogs->SetDefaultConfirmation(true);
            }
        };
        QTest::mouseClick(list->B_Altera, Qt::LeftButton);
        EXPECT_TRUE(seen);
    }

    // Types into the edit as the clerk does, in the shown window, and leaves it with Tab.
    static void type(QLineEdit* edit, const QString& text) {
        // Keyboard focus needs an active window. A hidden one can't become active, so waiting for
        // it would only run into the timeout.
        if (edit->window()->isVisible()) {
            edit->window()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(edit->window()));
        }
        TypeTextAndLeaveWithTab(edit, text);  // leaving the field takes its text
    }

    // Members are destroyed in reverse order, so the list goes before the session it was built on,
    // and the session before its database. Keep this order when adding members.
    std::unique_ptr<TestDatabase> db;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TF_Titulo_Receber_Novo> list;
    // Keyed by the dialog's object name. An entry stays until it is overwritten, so one that
    // captures locals by reference must not be reached after those are gone.
    QMap<QString, std::function<void(QDialog&)>> handlers;
};

} // namespace praxo::test

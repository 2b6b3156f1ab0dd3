// A fresh database with one company, customers (one with a quote in its name), two banks
// with an account each, three collection kinds, the instructions the screen offers and ten
// open titles (201-210, 1000.00 each, bank 237) plus a settled one (211). The screen's
// modal windows are driven by handlers chosen by object name.
#pragma once

#include "support/TypeAndLeave.h"
#include "receivables/instructions/TF_Instrucao_Titulo.h"
#include "receivables/instructions/TF_Instrucao_Titulo_Detalhe.h"

#include "forms/base/DataControls.h"
#include "forms/base/ModalPresenter.h"

#include "database/Session.h"
#include "platform/ScriptedDialogs.h"
#include "support/QtTestEnvironment.h"
#include "support/TestDatabase.h"

#include <QDateTimeEdit>
#include <QDialog>
#include <QInputDevice>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QTest>
#include <QMap>
#include <QPlainTextEdit>
#include <QToolButton>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace praxo::test {

// Title 200 + n is due in n days and was issued ten days ago, with fine 5, interest 7, account 10
// and kind 1; n = 4 gives 204 to customer 2, whose doubled quote is SQL's escape for one. Tests
// count on these figures, so changing a row here changes their expected totals, dates and keys.
inline const char* kInstructionsFixture = R"SQL(
INSERT INTO praxo.config_praxo (id) VALUES (1) ON CONFLICT DO NOTHING;
INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social, codigo_indice) VALUES (1, 'MATRIZ LTDA', 1), (2, 'FILIAL LTDA', 1);
INSERT INTO praxo_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (1, 2);
INSERT INTO praxo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES (1, 'DM', 'DUPLICATA MERCANTIL');
INSERT INTO praxo_ven.entidade (id_entidade, nome, ativa) VALUES (1, 'ATIVA', 1);
INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social, cgc, id_entidade) VALUES
  (1, 'CLIENTE ATIVO LTDA', '12345678000195', 1), (2, 'PADARIA D''OESTE', '11222333000181', 1);
INSERT INTO praxo_fin.banco (codigo_banco, nome) VALUES (237, 'BRADESCO'), (341, 'ITAU');
INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, nome) VALUES
  (1, 237, '0001', 'CENTRO'), (2, 341, '0500', 'PAULISTA');
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, nome) VALUES
  (10, 1, 1, 222, 'BRADESCO COBRANÇA'), (20, 1, 2, 333, 'ITAU COBRANÇA'), (21, 1, 2, 444, 'ITAU DEPÓSITO');
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, percentual_mora_diaria, multa,
    cobranca_eletronica) VALUES
  (1, 'COBRANÇA BRADESCO', 'CO', 237, 0, 0, 1),
  (2, 'COBRANÇA ITAU', 'CO', 341, 2, 2, 0),
  (3, 'CARTEIRA', 'CA', NULL, 0, 0, 0);
INSERT INTO praxo_fin.parametros (codigo_empresa) VALUES (1);
INSERT INTO praxo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, gera_remessa, campo_modificacao, complemento,
                                          tipo_complemento, restringe_usuario) VALUES
  (1, 'PROTESTAR', 1, NULL, 0, NULL, 0),
  (2, 'CONCEDER ABATIMENTO', 1, 'A', 1, 'N', 0),
  (3, 'ALTERAR ESPÉCIE DE COBRANÇA', 1, 'I', 0, NULL, 0),
  (5, 'ALTERAR VENCIMENTO', 1, 'V', 1, 'D', 0),
  (6, 'BAIXAR TÍTULO', 1, NULL, 0, NULL, 1),
  (7, 'CONCEDER DESCONTO', 1, 'T', 1, 'V', 0);
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    sequencial_especie_titulo, codigo_cliente, data_emissao, data_vencimento_original, data_vencimento, valor, origem,
    codigo_banco, sequencial_conta_corrente, id_especie_cobranca, multa, mora_diaria, numero_titulo_banco)
SELECT 200 + n, 1, 1, 'T-' || (200 + n), 1, CASE WHEN n = 4 THEN 2 ELSE 1 END, current_date - 10, current_date + n,
       current_date + n, 1000, 'D', 237, 10, 1, 5, 7, 'NN' || n
  FROM generate_series(1, 11) n;
UPDATE praxo_fin.titulo_receber SET data_baixa = current_date WHERE sequencial_titulo_receber = 211;
)SQL";

// Holds one test's database, session, scripted message boxes and screen. Tests register a handler
// for a dialog, open the screen with abre, act on its widgets, and then compare messages, pending
// rows and stored rows.
class InstrucaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        QInputDevice::devices();
        EnsureQtApplication();
        db = std::make_unique<TestDatabase>();
        db->AdminExec(QString::fromUtf8(kInstructionsFixture));
        // The screen and stored share this session, while AdminExec goes through the test database
        // object.
        session.Adopt(db->ConnectAsHost(1));
        dialogs = std::make_shared<ScriptedDialogs>();
        // Questions are answered yes unless a test scripts something else, so a confirmation
        // prompt does not stop a click.
        dialogs->SetDefaultConfirmation(true);
        SetDialogBackend(dialogs);
        // Stands in for the modal loop: the dialog is shown, its handler acts on it at once, and
        // the result goes back to the caller. A handler that presses OK closes the dialog with its
        // own result; one that leaves it open, or no handler, ends in Rejected.
        SetModalRunner([this](QDialog& dialog) {
            dialog.show();
            dialog.setResult(QDialog::Rejected);
            // Counted before the handler runs, so a dialog nobody handles is still recorded.
            ++shown[dialog.objectName()];
            // value returns an empty function for an unknown name and adds no entry to the map. It
            // is also a copy, so a handler may replace its own entry while running.
            auto handler = handlers.value(dialog.objectName());
            if (handler)
                handler(dialog);
            if (dialog.isVisible())
                dialog.done(QDialog::Rejected);
            return dialog.result();
        });
    }
    void TearDown() override {
        // On failure the dialogs shown are printed, since an unexpected message often explains it.
        // dialogs is null if SetUp stopped early.
        if (HasFailure() && dialogs)
            for (const ShownDialog& d : dialogs->Shown())
                std::fprintf(stderr, "shown %s: %s\n", qPrintable(d.kind), qPrintable(d.text + " " + d.detail));
        // The screen goes first, while runner and backend are still in place. Both are global and
        // the runner captures this fixture, so they must be cleared before it is destroyed.
        tela.reset();
        SetModalRunner({});
        SetDialogBackend(nullptr);
    }

    // The screen, created and shown (plain mode unless prepared before by `antes`).
    TF_Instrucao_Titulo& abre(const std::function<void(TF_Instrucao_Titulo&)>& antes = {}) {
        // A second call replaces the screen, so a reference from an earlier call is then dangling.
        // The callback runs after construction and before show.
        tela = std::make_unique<TF_Instrucao_Titulo>(session);
        if (antes)
            antes(*tela);
        tela->show();
        return *tela;
    }
    // The detail dialog answers OK with that complement and observation.
    void detalheOk(const QString& complemento = {}, const QString& observacao = {}) {
        // The captures are copies because the handler outlives this call; it answers each later
        // detail dialog until another is registered.
        handlers["F_Instrucao_Titulo_Detalhe"] = [=](QDialog& d) {
            auto& dlg = static_cast<TF_Instrucao_Titulo_Detalhe&>(d);
            // A null complement, the default, leaves the field as the dialog filled it, while an
            // empty but non-null one would be typed. The observation is overwritten either way.
            if (!complemento.isNull())
                type(dlg.DBEdit1, complemento);
            TypeOverMemo(dlg.DBMemo1, observacao);
            QTest::mouseClick(dlg.B_OK, Qt::LeftButton);
        };
    }
    // A date typed into its box as the box shows it, in the active window, left with Tab.
    static void typeDate(QDateTimeEdit* box, const QDate& date) { TypeDateInActiveWindow(box, date); }
    // Types into the edit as the clerk does, in the shown window, and leaves it with Tab.
    static void type(QLineEdit* edit, const QString& text) {
        // The window is the edit's own, so inside a handler the dialog is activated and not the
        // screen. A hidden window cannot become active, hence the check.
        if (edit->window()->isVisible()) {
            edit->window()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(edit->window()));
        }
        TypeTextAndLeaveWithTab(edit, text);  // leaving the field takes its text
    }
    // Selects the title grid's rows whose "Chave" is listed (none: the selection is cleared).
    void seleciona(std::initializer_list<int> chaves) {
        TF_Instrucao_Titulo& t = *tela;
        t.DBGrid1->clearSelection();
        // Grid rows and dataset rows are taken to share the same numbering. A key not in the list,
        // such as one already pending, is passed over without an error.
        for (int linha = 0; linha < t.Q_Titulo.RecordCount(); ++linha) {
            const int chave = t.Q_Titulo.ValueAt(linha, t.Q_Titulo.FieldIndex("Chave")).toInt();
            if (std::find(chaves.begin(), chaves.end(), chave) != chaves.end())
                t.DBGrid1->selectionModel()->select(t.DBGrid1->model()->index(linha, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // Makes title `chave` the title grid's current row.
    void atual(int chave) {
        // With no rows selected, Add takes the current title, so an earlier selection has to go
        // first. A failed ASSERT leaves only this helper; the test itself goes on.
        tela->DBGrid1->clearSelection();
        ASSERT_TRUE(tela->Q_Titulo.Locate("Chave", chave));
    }
    // Reads through the screen's own session, so it would also see rows not yet committed.
    QVariant stored(const QString& sql) { return session.SelectValue(sql); }
    // Messages pile up until ClearShown, so an old text is returned when the last action showed
    // nothing.
    QString lastMessage() const { return dialogs->Shown().empty() ? QString() : dialogs->Shown().back().text; }
    // Keys of the pending rows in dataset order, which makes comparisons with a list sensitive to
    // order and duplicates.
    QStringList pendentes() const {
        QStringList chaves;
        for (int linha = 0; linha < tela->Q_Instrucao.RecordCount(); ++linha)
            chaves << QString::number(
                tela->Q_Instrucao.ValueAt(linha, tela->Q_Instrucao.FieldIndex("SEQUENCIAL_TITULO_RECEBER")).toInt());
        return chaves;
    }

    // Members are destroyed in reverse order, so the screen goes before the session it refers to,
    // and the session before its database.
    std::unique_ptr<TestDatabase> db;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TF_Instrucao_Titulo> tela;
    QMap<QString, std::function<void(QDialog&)>> handlers;
    // Counts per object name over the whole test; nothing resets them between loop passes.
    QMap<QString, int> shown;
};

} // namespace praxo::test

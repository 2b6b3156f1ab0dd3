// The title list and its editor over a fresh database: a title created through the editor
// and saved, every refusal of the row validation, the issue-date window, search, order,
// export, the printed list and the single-title report, the boleto batch's log and its
// viewer, the interest and fine of a collection species, the
// editor's control states and the correspondent-account swap across two saves.
#include "support/TypeAndLeave.h"
#include "receivables/TF_Titulo_Receber_Inconsistencias.h"
#include "receivables/TF_Titulo_Receber_Novo.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/TitleGridDelegate.h"
#include "receivables/TitleQuery.h"

#include "forms/base/DataControls.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/TF_Listagem.h"
#include "forms/base/TF_FiltroGlobal.h"
#include "forms/base/TF_Preview.h"
#include "forms/base/TF_PesquisaGlobal2.h"
#include "database/KeyWindow.h"
#include "database/Query.h"

#include "database/Session.h"
#include "platform/DateFormat.h"
#include "platform/DatasetWindow.h"
#include "platform/DisplayFormat.h"
#include "platform/Errors.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Windows1252.h"
#include "support/QtTestEnvironment.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QInputDevice>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace praxo;

namespace {

// Rows the tests rely on by number. Entity 2 is inactive and owns client 2 and agent 2, so code 2
// is the one refused and code 1 the one accepted. Empenho 4101 sits in a group of type D and is
// refused, while 3101 and 3901 sit in R and I. Account 20 (number 111, bank 756) points to account
// 10 (number 222, bank 237) as its correspondent. Collection species 1 carries bank 237 with 2 per
// cent interest and fine; species 2 carries no bank and no rates. No title is stored, so tests may
// count from zero.
const char* kFixture = R"SQL(
INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social, codigo_indice) VALUES (1, 'MATRIZ LTDA', 1), (2, 'FILIAL LTDA', 1);
INSERT INTO praxo_fin.indice (codigo_indice, descricao, cifra) VALUES (1, 'REAL', 'R$');
INSERT INTO praxo_fin.especie_titulo VALUES (1, 'DM', 'DUPLICATA MERCANTIL'), (2, 'NP', 'NOTA PROMISSÓRIA');
INSERT INTO praxo_ven.entidade (id_entidade, nome, ativa) VALUES (1, 'ATIVA', 1), (2, 'INATIVA', 0);
INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social, cgc, id_entidade) VALUES
  (1, 'CLIENTE ATIVO LTDA', '12345678000195', 1), (2, 'CLIENTE INATIVO LTDA', NULL, 2);
INSERT INTO praxo_fin.representante VALUES (1, 'AGENTE ATIVO', 1), (2, 'AGENTE INATIVO', 2);
INSERT INTO praxo_ger.grupo_empenho VALUES (1, 'RECEITAS', 'R'), (2, 'NÃO OPERACIONAIS', 'I'), (3, 'DESPESAS', 'D');
INSERT INTO praxo_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho) VALUES
  ('3101', 'VENDAS', 1), ('3901', 'ALUGUÉIS', 2), ('4101', 'MATERIAL', 3);
INSERT INTO praxo_fin.banco (codigo_banco, nome, banco_correspondente) VALUES
  (237, 'BRADESCO', 0), (341, 'ITAÚ', 0), (756, 'SICOOB', 1);
INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia) VALUES (1, 237, '0001'), (2, 756, '3001');
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, nome) VALUES
  (10, 1, 1, 222, 'BRADESCO COBRANÇA');
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, nome,
                                      seq_conta_correspondente) VALUES (20, 1, 2, 111, 'SICOOB VIA BRADESCO', 10);
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, percentual_mora_diaria, multa)
VALUES (1, 'COBRANÇA BRADESCO', 'CO', 237, 2, 2), (2, 'CARTEIRA', 'CA', NULL, 0, 0);
INSERT INTO praxo_fin.parametros (codigo_empresa, codigo_especie_cobranca) VALUES (1, 1), (2, 1);
INSERT INTO praxo_fis.parametro_contabil (nome, valor_n) VALUES ('p$dias_emissao_titulo_avulso', 3);
INSERT INTO praxo_rh.funcionario (id_funcionario, username, visualizar_titulo_receber, alterar_titulo)
VALUES (1, 'praxo_app', 1, '1');
)SQL";

// Every test gets its own database, session, scripted dialogs and list, so keys and configuration
// changed by one test do not reach another. The helpers drive the real widgets where the clerk
// would, and go to the dataset or the tables directly only to prepare rows or to check what was
// stored.
class TitleScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        QInputDevice::devices();
        test::EnsureQtApplication();
        db = std::make_unique<test::TestDatabase>();
        // The rows are loaded through the administrator's connection before the session and the
        // list exist, so whatever the list reads while being built already finds the companies,
        // parameters and user. The text has accents and is UTF-8.
        db->AdminExec(QString::fromUtf8(kFixture));
        session.Adopt(db->ConnectAsHost(1));
        dialogs = std::make_shared<ScriptedDialogs>();
        // A question without a queued answer is answered Yes. Tests that need No queue it just
        // before the click, or switch this default for a moment and put it back.
        dialogs->SetDefaultConfirmation(true);
        // The backend is in place before the list is built and searches, so a message from either
        // is recorded and does not open a real window.
        SetDialogBackend(dialogs);
        list = std::make_unique<TF_Titulo_Receber_Novo>(session);
        pressSearch();
    }
    void TearDown() override {
        // When a check has failed, the dialogs the test met are printed, because a refusal shown
        // to the clerk usually explains why a later check did not hold.
        if (HasFailure() && dialogs)
            for (const ShownDialog& d : dialogs->Shown())
                std::fprintf(stderr, "shown %s: %s\n", qPrintable(d.kind), qPrintable(d.text + " " + d.detail));
        // The list goes first, while its session and the dialog backend still exist. The modal
        // runner is cleared next because the tests' runners capture the test object or its local
        // variables, which are about to end.
        list.reset();
        SetModalRunner({});
        SetDialogBackend(nullptr);
    }

    TitleQuery& q() { return *list->Q_Titulo_Receber; }
    TF_Titulo_Receber_Novo_Detalhe& editor() { return *list->F_Titulo_Receber_Novo_Detalhe; }
    // Reads through the list's own session, so inside an open transaction it sees that
    // transaction's changes as well.
    QVariant stored(const QString& sql) { return session.SelectValue(sql); }
    // The latest dialog only, and an empty text when none was shown. Tests clear the record before
    // an action when an older message could be mistaken for its result.
    QString lastMessage() const { return dialogs->Shown().empty() ? QString() : dialogs->Shown().back().text; }

    // Pesquisa, pressed as the clerk presses it.
    void pressSearch() { QTest::mouseClick(list->B_Pesquisa, Qt::LeftButton); }
    // The status boxes set by clicks: the ones to tick first, as the list never leaves them
    // all clear (clearing the last one ticks another).
    void clickStatus(bool abertos, bool liquidados, bool vencidos) {
        const std::pair<QCheckBox*, bool> boxes[] = {
            {list->CB_Abertos, abertos}, {list->CB_Liquidados, liquidados}, {list->CB_Vencidos, vencidos}};
        // Two passes, first the boxes to tick and then those to clear. Going from Abertos alone to
        // Liquidados alone, the first pass ticks Liquidados and the second clears Abertos.
        // Clearing first would leave no box ticked for a moment, the list would tick one by
        // itself, and the final state would differ from the one asked for.
        for (const bool tick : {true, false})
            for (const auto& [box, wanted] : boxes)
                if (wanted == tick && box->isChecked() != wanted)
                    QTest::mouseClick(box, Qt::LeftButton);
        // The outcome is checked here because a box the list changed on its own would make the
        // following search look wrong for an unrelated reason.
        for (const auto& [box, wanted] : boxes)
            EXPECT_EQ(box->isChecked(), wanted) << qPrintable(box->objectName());
    }

    // A stored title, as other screens leave them.
    void storeTitle(int chave, const QString& numero, double valor, int vencimentoDias, const char* extra = "") {
        // Goes straight to the table, past the editor's validation, which lets tests store states
        // the editor would refuse. Both due dates get the same day counted from today, negative
        // for an overdue title, and the issue date is ten days back.
        session.Execute(QStringLiteral(
                            "INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, "
                            "codigo_empresa_local, numero_titulo, sequencial_especie_titulo, codigo_cliente, codigo_empenho, "
                            "data_emissao, data_vencimento_original, data_vencimento, valor, origem) VALUES "
                            "(:c, 1, 1, :n, 1, 1, '3101', current_date - 10, current_date + CAST(:d AS integer), current_date + CAST(:d AS integer), :v, 'D')"),
                        {{"c", chave}, {"n", numero}, {"d", vencimentoDias}, {"v", valor}});
        // The extra statement has only the key bound, as :c, so its other values must be written
        // as literals.
        if (*extra)
            session.Execute(QString::fromUtf8(extra), {{"c", chave}});
    }

    // Titles 50001 on, of 10,00 each, due in 10 days: a search longer than the grid reads at once.
    void storeTitles(int count) {
        // The keys run on from 50001 without gaps, so in key order the grid row r, counted from 0,
        // shows key 50001 + r. Several tests work out the expected key of a row from this.
        session.Execute(QStringLiteral(
            "INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo, "
            "sequencial_especie_titulo, codigo_cliente, codigo_empenho, data_emissao, data_vencimento_original, data_vencimento, "
            "valor, origem) SELECT 50000 + g, 1, 1, 'L-' || g, 1, 1, '3101', current_date - 10, current_date + 10, "
            "current_date + 10, 10, 'D' FROM generate_series(1, %1) g").arg(count));
    }
    // A long search shown in the grid, the list holding `hold` rows read `chunk` at a time.
    TDBGrid& showLongSearch(int chunk, int hold) {
        // SetUp has already searched with the default sizes, so the new ones are set first and the
        // click below reads the list again under them.
        q().FetchRows = chunk;
        q().FetchHoldRows = hold;
        list->show();
        // The window must really be on screen: rowAt, visualRect and the scroll bar's range, on
        // which the callers depend, need a laid-out grid.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        QTest::mouseClick(list->B_Pesquisa, Qt::LeftButton);
        return *list->view_TituloReceber;
    }
    // The key as the clerk presses it in the grid.
    static void pressIn(TDBGrid& grid, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        // Focus is given first so that the key reaches the grid whatever was clicked before, and
        // the events are processed afterwards so that work the key has queued is done before the
        // caller looks.
        grid.setFocus();
        QTest::keyClick(&grid, key, modifiers);
        QApplication::processEvents();
    }

    // A new row filled as a valid manual title.
    void novoTitulo() {
        // Leaves the row in insertion, unposted, so a test can put one fault on top of it and
        // post. Origin and issue date are not set here; a test that wants others than the new
        // row's own writes them before Post.
        q().Append();
        for (const auto& [field, value] : std::initializer_list<std::pair<const char*, QVariant>>{
                 {"NUMERO_TITULO", "N-1"}, {"CODIGO_CLIENTE", 1}, {"RAZAO_SOCIAL_CLIENTE", "CLIENTE ATIVO LTDA"},
                 {"CODIGO_EMPENHO", "3101"}, {"DATA_VENCIMENTO_ORIGINAL", QDate::currentDate().addDays(30)},
                 {"DATA_VENCIMENTO", QDate::currentDate().addDays(30)}, {"VALOR", 1000.0}})
            q().FieldByName(QLatin1String(field)).SetValue(value);
    }

    // The editor's visit: `act` runs on the shown editor; Sair (answering No) ends it.
    void whenEditorShows(std::function<void(TF_Titulo_Receber_Novo_Detalhe&)> act) {
        // Stands in for the modal loop: the dialog is shown, the action runs at once, and the
        // click that opened the dialog returns only afterwards. The runner stays installed until
        // another replaces it or TearDown clears it, so whatever the action captures by reference
        // must live through the clicks that open the editor.
        SetModalRunner([this, act](QDialog& dialog) {
            dialog.show();
            // Rejected is set before anything happens, so a dialog that ends without giving a
            // result is not taken for a confirmed one.
            dialog.setResult(QDialog::Rejected);
            if (auto* e = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe*>(&dialog))
                act(*e);
            // After a successful save the editor has closed itself and this is skipped. If it is
            // still open, because the test only looked or a save was refused, Sair is pressed and
            // the queued No discards the changes, overriding the default Yes.
            if (dialog.isVisible()) {
                dialogs->QueueButton(mbNo);
                QTest::mouseClick(dialog.findChild<QToolButton*>("B_Sair"), Qt::LeftButton);
            }
            return dialog.result();
        });
    }
    // "Novo", a manual title numbered `numero` of 10,00 due in 20 days typed in the editor,
    // and "Grava".
    void pressNovoAndSave(const char* numero) {
        whenEditorShows([this, numero](TF_Titulo_Receber_Novo_Detalhe& e) {
            const QString vencimento = FormatDate(QDate::currentDate().addDays(20));
            // Each field is typed and left in turn, so the editor's own exit rules run as they do
            // for the clerk, including the client and empenho lookups.
            type(e.Edit("NUMERO_TITULO"), QString::fromUtf8(numero));
            type(e.Edit("CODIGO_CLIENTE"), "1");
            type(e.Edit("CODIGO_EMPENHO"), "3101");
            type(e.Edit("DATA_VENCIMENTO_ORIGINAL"), vencimento);
            type(e.Edit("DATA_VENCIMENTO"), vencimento);
            type(e.Edit("VALOR"), "10");
            QTest::mouseClick(e.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
            // A closed editor is the sign that the save went through; otherwise the last message
            // tells which rule refused it.
            EXPECT_FALSE(e.isVisible()) << qPrintable(lastMessage());
        });
        QTest::mouseClick(list->B_Novo, Qt::LeftButton);
    }
    // Types into the edit as the clerk does, in the active window, and leaves it with Tab.
    static void type(QLineEdit* edit, const QString& text) { test::TypeInActiveWindow(edit, text); }

    // Members are destroyed in reverse order, so the list and the session are gone before the test
    // database they use.
    std::unique_ptr<test::TestDatabase> db;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TF_Titulo_Receber_Novo> list;
};

TEST_F(TitleScreenTest, ATitleTypedInTheEditorIsSavedWithItsDefaults) {
    const QDate vencimento = QDate::currentDate().addDays(20);
    whenEditorShows([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        // The first two origins can be chosen for a new title and the third cannot; the first is
        // the one already chosen, and it is stored as 'D' below.
        EXPECT_TRUE(e.OrigemItens[0]->isEnabled());
        EXPECT_TRUE(e.OrigemItens[1]->isEnabled());
        EXPECT_FALSE(e.OrigemItens[2]->isEnabled());
        EXPECT_TRUE(e.OrigemItens[0]->isChecked());
        type(e.Edit("NUMERO_TITULO"), "NF-77");
        type(e.Edit("CODIGO_CLIENTE"), "1");
        EXPECT_EQ(e.Edit("RAZAO_SOCIAL_CLIENTE")->text(), "CLIENTE ATIVO LTDA");
        EXPECT_EQ(e.Label_CNPJ->text(), "12.345.678/0001-95");
        EXPECT_EQ(q().FieldByName("CODIGO_CEDENTE").AsInteger(), 1);  // the payee follows the client
        type(e.Edit("CODIGO_EMPENHO"), "3101");
        EXPECT_EQ(e.Edit("DESCRICAO_EMPENHO")->text(), "VENDAS");
        // Only the original due date is typed. Leaving it fills in the due date, which the next
        // check and the stored column confirm.
        type(e.Edit("DATA_VENCIMENTO_ORIGINAL"), FormatDate(vencimento));
        EXPECT_EQ(q().FieldByName("DATA_VENCIMENTO").AsDate(), vencimento);
        type(e.Edit("VALOR"), "1500.5");
        QTest::mouseClick(e.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
        EXPECT_FALSE(e.isVisible()) << qPrintable(lastMessage());
    });
    QTest::mouseClick(list->B_Novo, Qt::LeftButton);
    // The table was empty when the test began, so the greatest key is the title just saved.
    const QVariant chave = stored("SELECT max(sequencial_titulo_receber) FROM praxo_fin.titulo_receber");
    ASSERT_FALSE(chave.isNull());
    // The column name goes into the statement as text, which suits the literal names passed below;
    // it is not meant for values.
    auto col = [&](const char* c) {
        return stored(QStringLiteral("SELECT %1 FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = %2")
                          .arg(QLatin1String(c), chave.toString()));
    };
    EXPECT_EQ(col("numero_titulo").toString(), "NF-77");
    EXPECT_EQ(col("origem").toString(), "D");
    EXPECT_EQ(col("manual").toInt(), 1);
    EXPECT_EQ(col("codigo_empresa").toInt(), 1);  // "<Todas>" in the company box: the session company
    EXPECT_EQ(col("codigo_empresa_local").toInt(), 1);
    EXPECT_EQ(col("sequencial_especie_titulo").toInt(), 2);  // the greatest species code, "NP"
    EXPECT_EQ(col("data_emissao").toDate(), QDate::currentDate());
    EXPECT_EQ(col("data_vencimento").toDate(), vencimento);
    EXPECT_DOUBLE_EQ(col("valor").toDouble(), 1500.5);
    EXPECT_DOUBLE_EQ(col("multa").toDouble(), 0);  // null amounts are stored as 0
    EXPECT_DOUBLE_EQ(col("abatimento").toDouble(), 0);
    EXPECT_EQ(col("codigo_indice").toInt(), 1);
    EXPECT_EQ(col("codigo_cedente").toInt(), 1);
}

// Leaving a new title with Sair and answering "Sim" to saving it refuses a title without
// its number or its due date, naming the field and taking the clerk to it, before any
// statement runs: nothing is stored and no error window is shown.
TEST_F(TitleScreenTest, SavingOnLeavingRefusesATitleWithoutItsNumberOrDueDate) {
    // One title with a single gap: numero empty or vencimento false. recusa is the exact message
    // expected and campo the field that must hold the focus afterwards.
    struct Case {
        const char* numero;
        bool vencimento;
        const char* recusa;
        const char* campo;
    };
    for (const Case& c : {Case{"NF-78", false, "Campo obrigatório não informado: Vencimento.", "DATA_VENCIMENTO"},
                          Case{"", true, "Campo obrigatório não informado: Número.", "NUMERO_TITULO"}}) {
        SCOPED_TRACE(c.recusa);
        QString shown;
        bool aberto = false, focado = false;
        whenEditorShows([&](TF_Titulo_Receber_Novo_Detalhe& e) {
            if (*c.numero)
                type(e.Edit("NUMERO_TITULO"), QString::fromUtf8(c.numero));
            type(e.Edit("CODIGO_CLIENTE"), "1");
            type(e.Edit("CODIGO_EMPENHO"), "3101");
            if (c.vencimento)
                type(e.Edit("DATA_VENCIMENTO_ORIGINAL"), FormatDate(QDate::currentDate().addDays(20)));
            type(e.Edit("VALOR"), "150");
            // Typing may already have shown dialogs, so the record is emptied here to hold only
            // what leaving the editor brings up.
            dialogs->ClearShown();
            QTest::mouseClick(e.findChild<QToolButton*>("B_Sair"), Qt::LeftButton);  // "Sim" to saving
            // Visibility and focus are noted inside the visit, because once this action returns
            // the helper closes the editor and both would be lost.
            aberto = e.isVisible();
            focado = QApplication::focusWidget() == e.Edit(QLatin1String(c.campo));
            for (const ShownDialog& d : dialogs->Shown())
                shown += d.kind + ": " + d.text + "\n";
        });
        QTest::mouseClick(list->B_Novo, Qt::LeftButton);
        // The whole record is compared, kind and order included: first the question, then the
        // refusal. A database error window would appear as a third entry or under another kind.
        EXPECT_EQ(shown, "message: Dados alterados. Deseja gravar o registro?\nmessage: " + QString::fromUtf8(c.recusa) + "\n");
        EXPECT_TRUE(aberto);
        EXPECT_TRUE(focado);
        // A refusal raised after the save had opened its transaction would leave it open, holding
        // up whatever the session does next.
        EXPECT_FALSE(session.InTransaction());
        EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.titulo_receber").toInt(), 0);
    }
}

TEST_F(TitleScreenTest, EveryRefusalShowsItsMessageAndKeepsTheRowForCorrection) {
    // setup changes the configuration, fields puts the fault on top of a valid row, and message is
    // the text expected. With empty fields the configuration alone makes the valid row refusable.
    struct Case {
        const char* setup;  // SQL run first (configuration), may be empty
        std::vector<std::pair<const char*, QVariant>> fields;
        const char* message;
    };
    // The setup text is cut at each semicolon, so no literal in it may contain one. Two cases
    // differ only in the unified chart of accounts: 4101 gets one wording without it and another
    // with it. In the case of the cost object, account 3101 allows OC1 and OC2, so OC9 exists but
    // is refused. The last case moves the accounts to company 2 while the title belongs to company
    // 1.
    const Case cases[] = {
        {"", {{"ORIGEM", "F"}}, "Não é possível incluir títulos com a Origem Faturamento!"},
        {"", {{"CODIGO_EMPENHO", "4101"}},
         "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"},
        {"UPDATE praxo.config_praxo SET plano_contas_unificado = 1", {{"CODIGO_EMPENHO", "4101"}},
         "A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !"},
        {"UPDATE praxo.config_praxo SET plano_contas_unificado = 1", {},
         "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
         "configurá-la no cadastro de Plano de Contas! "},
        {"UPDATE praxo.config_praxo SET plano_contas_unificado = 1;"
         "INSERT INTO praxo_ger.objeto_custo VALUES ('OC1', 'LOJA', 1), ('OC2', 'FÁBRICA', 1), ('OC9', 'OUTRA', 1);"
         "INSERT INTO praxo_fis.conta_contabil VALUES (1, 1, '3101', 'VENDAS', NULL, 1);"
         "INSERT INTO praxo_fis.conta_contabil_objeto_custo VALUES (1, 'OC1'), (1, 'OC2')",
         {{"CODIGO_OBJETO_CUSTO", "OC9"}},
         "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "},
        {"UPDATE praxo_fin.parametros SET obrigatorio_objeto_custo = 1", {}, "Objeto de Custo Obrigatório"},
        {"", {{"CODIGO_CLIENTE", 2}, {"RAZAO_SOCIAL_CLIENTE", "CLIENTE INATIVO LTDA"}},
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"", {{"CODIGO_CLIENTE_EMITENTE", 2}, {"EMITENTE", "CLIENTE INATIVO LTDA"}},
         "Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"", {{"CODIGO_REPRESENTANTE", 2}, {"RAZAO_SOCIAL_REPRESENTANTE", "AGENTE INATIVO"}},
         "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"", {{"CODIGO_BANCO", 237}, {"NUMERO_CONTA", 99999}},
         "Conta corrente inválida ou não pertence ao banco informado!"},
        {"UPDATE praxo.config_praxo SET utiliza_empresa_local = 1; UPDATE praxo_fin.conta_corrente SET codigo_empresa = 2",
         {{"CODIGO_BANCO", 237}, {"NUMERO_CONTA", 222}},
         "A Conta Corrente informada pertence a outra empresa. Por favor verifique!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        session.StartTransaction();  // each case's configuration is rolled back afterwards
        for (const QString& statement : QString::fromUtf8(c.setup).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            session.Execute(statement);
        editor().FormShowDetalhe();  // the editor reads its configuration when shown
        novoTitulo();
        // The overrides come after the valid values, so each row carries just the fault being
        // tested and the first refusal met is the one expected.
        for (const auto& [field, value] : c.fields)
            q().FieldByName(QLatin1String(field)).SetValue(value);
        dialogs->ClearShown();
        // Post gives up with Abort once the message has been shown, and the row must still be in
        // insertion afterwards, with the typed values there to be corrected.
        EXPECT_THROW(q().Post(), Abort);
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(q().State(), DatasetState::Insert);
        // The refused row is dropped before the rollback, so the next case can append a fresh one
        // to a dataset back in browsing.
        q().Cancel();
        session.Rollback();
    }
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.titulo_receber").toInt(), 0);
    // The same row without the faults posts.
    novoTitulo();
    dialogs->ClearShown();
    EXPECT_NO_THROW(q().Post());
    EXPECT_TRUE(dialogs->Shown().empty()) << qPrintable(lastMessage());
}

TEST_F(TitleScreenTest, AReimbursementMayReachTheAdvanceButNotPassIt) {
    // The two titles add up to 100 + 50 = 150, exactly the advance stored below, so any real
    // increase of either one passes the limit.
    storeTitle(101, "R-1", 100, 10);
    storeTitle(102, "R-2", 50, 10);
    session.Execute("INSERT INTO praxo_fin.adiantamento_fornecedor (id_adiantamento_fornecedor, valor, data_criacao) "
                    "VALUES (1, 150, TIMESTAMP '2026-03-04 10:00:00')");
    session.Execute("INSERT INTO praxo_fin.adiantamento_resarcimento VALUES (1, 101), (1, 102)");
    pressSearch();
    ASSERT_TRUE(q().Locate("CHAVE", 101));
    struct Case {
        double valor;
        bool accepted;
    };
    // With 100.004 the sum is 150.004, above the advance by less than a cent, and it is accepted.
    // With 100.01 it is 150.01 and is refused. With 20 it is 70, which shows that lowering a title
    // is allowed after a refusal.
    for (const Case& c : {Case{100.004, true}, Case{100.01, false}, Case{20, true}}) {
        SCOPED_TRACE(c.valor);
        q().Edit();
        q().FieldByName("VALOR").SetAsFloat(c.valor);
        dialogs->ClearShown();
        if (c.accepted) {
            EXPECT_NO_THROW(q().Post());
            // An accepted post has already closed the edit, so there is nothing to cancel and the
            // next case can start its own.
            continue;
        }
        EXPECT_THROW(q().Post(), Abort);
        EXPECT_EQ(lastMessage().toStdString(),
                  "Este título pertence a um Adiantamento de Fornecedores do dia 04/03/2026.A somatória dos "
                  "ressarcimentos: 150,01 com valor compensado :0,00, ultrapassa o valor do adiantamento:150,00. "
                  "Por Favor, verifique!");
        // The refused value would otherwise stay in the edited row and the next case would begin
        // from it.
        q().Cancel();
    }
}

TEST_F(TitleScreenTest, IssueDateMustLieInTheBackDatingWindow) {
    const QDate hoje = QDate::currentDate();
    // The window runs from three days back to today, both ends included, and the refusal spells
    // out the two dates. The carriage return is part of the text compared.
    const QString janela = QStringLiteral("Data de Emissão não permitida!\r Informe uma data entre %1 e %2")
                               .arg(FormatDate(hoje.addDays(-3)), FormatDate(hoje));
    struct Case {
        int allowance;
        int offset;
        bool accepted;
    };
    // With an allowance of 3, the offsets -3 and 0 are the accepted edges, and -4 and 1 fall just
    // outside. An allowance of 0 switches the check off, so even 30 days back or 5 days ahead
    // posts.
    const Case cases[] = {{3, -3, true}, {3, -1, true}, {3, 0, true}, {3, -4, false}, {3, 1, false},
                          {0, -30, true}, {0, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("allowance %1, offset %2").arg(c.allowance).arg(c.offset).toStdString());
        session.Execute("UPDATE praxo_fis.parametro_contabil SET valor_n = :n", {{"n", c.allowance}});
        novoTitulo();
        // The issue date can be typed only when the allowance is above zero, although with zero
        // the post itself does not refuse any of the dates tried here.
        EXPECT_EQ(list->habilitarDataEmissao(q()), c.allowance > 0);
        q().FieldByName("DATA_EMISSAO").SetAsDate(hoje.addDays(c.offset));
        dialogs->ClearShown();
        if (c.accepted) {
            EXPECT_NO_THROW(q().Post());
            EXPECT_EQ(q().State(), DatasetState::Browse);
        } else {
            EXPECT_THROW(q().Post(), Abort);
            ASSERT_FALSE(dialogs->Shown().empty());
            EXPECT_EQ(dialogs->Shown().back().caption, "Atenção");
            EXPECT_EQ(lastMessage(), janela);
            // A refused row stays in insertion, so it is cancelled before the next case appends
            // its own.
            q().Cancel();
        }
    }
}

// The list as the clerk sees it: maximised, amounts in their display formats, the Gerar mark
// a check box that a click marks at once, the rate to four places.
TEST_F(TitleScreenTest, ListShowsAmountsFormattedAndGerarAsACheckBoxMaximised) {
    storeTitle(101, "FMT", 1234.5, 10, "UPDATE praxo_fin.titulo_receber SET mora_diaria = 0.4115 WHERE sequencial_titulo_receber = :c");
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    EXPECT_TRUE(list->windowState() & Qt::WindowMaximized);
    ASSERT_TRUE(q().Locate("CHAVE", 101));
    TDBGrid& grid = *list->view_TituloReceber;
    // RecNo counts from 1 and the model's rows from 0, hence the subtraction. The helper always
    // looks at the current title, so the dataset must be on the right one first.
    auto celula = [&](const char* campo) { return grid.model()->index(q().RecNo() - 1, q().FieldIndex(QLatin1String(campo))); };
    EXPECT_EQ(celula("VALOR").data().toString(), "1.234,50");
    // The title is due in ten days, so its interest rate adds nothing yet and the updated amount
    // equals the value.
    EXPECT_EQ(celula("VALOR_ATUALIZADO").data().toString(), "1.234,50");
    EXPECT_EQ(DisplayText(q().FieldByName("MORA_DIARIA"), q().FieldByName("MORA_DIARIA").Value()), "0,4115");
    const QModelIndex gerar = celula("check");
    EXPECT_EQ(grid.model()->headerData(gerar.column(), Qt::Horizontal).toString(), "Gerar");
    // The mark travels in the check-state role and the display text stays empty; a text there
    // would be painted beside the box.
    EXPECT_EQ(gerar.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(gerar.data(Qt::DisplayRole).toString().isEmpty());
    // The rectangle of a cell scrolled out of sight cannot be clicked, so the column is brought
    // into view before its centre is taken.
    grid.scrollTo(gerar);
    const QRect caixa = grid.visualRect(gerar);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, caixa.center());
    EXPECT_EQ(gerar.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(q().UpdatesPending()) << "the mark is kept beside the rows, not written into one";
    EXPECT_EQ(q().State(), DatasetState::Browse);
    EXPECT_EQ(list->QuantidadeSelecionados(), 1);
}

TEST_F(TitleScreenTest, SearchFiltersByFieldOperatorCaseAndStatus) {
    // One title for each state: ab12 is open and due later, X120 is open and overdue, Z9 is
    // settled. The numbers mix cases and share the digits 12, so text, case and status can each be
    // told apart by what comes back.
    storeTitle(101, "ab12", 300, 10);
    storeTitle(102, "X120", 100, -5);  // overdue
    storeTitle(103, "Z9", 200, 3, "UPDATE praxo_fin.titulo_receber SET data_baixa = current_date, valor_recebido = valor "
                                  "WHERE sequencial_titulo_receber = :c");
    auto search = [&](int field, const QString& op, const QString& text, QRadioButton* mode, bool a, bool l, bool v) {
        // The field is chosen before the operator because the list of operators depends on it:
        // text fields offer Contendo and the like, number fields only comparisons.
        test::ChooseWithArrows(list->ComboBox1, list->ComboBox1->itemText(field));
        test::ChooseWithArrows(list->ComboBox2, op);
        EXPECT_EQ(list->ComboBox2->currentText(), op);
        test::TypeOver(list->Word_Search, text);
        QTest::mouseClick(mode, Qt::LeftButton);
        EXPECT_TRUE(mode->isChecked());
        clickStatus(a, l, v);
        pressSearch();
        QStringList numeros;
        for (q().First(); !q().Eof(); q().Next())
            numeros << q().FieldByName("NUMERO_TITULO").AsString();
        // Sorting makes the comparison independent of the list's order. Capitals sort before small
        // letters, which is why X120 stands before ab12 in the expected lists.
        numeros.sort();
        return numeros;
    };
    QRadioButton* upper = list->RB_Maiusculas;
    QRadioButton* same = list->RB_Identico;
    // The blanks around the 12 are dropped before searching. In capitals mode only the typed text
    // is changed, not the stored one: x12 finds X120, but ab becomes AB and misses ab12, which the
    // identical mode then finds.
    EXPECT_EQ(search(0, "Contendo", " 12 ", upper, true, true, true), QStringList({"X120", "ab12"}));
    EXPECT_EQ(search(0, "Iniciado", "x12", upper, true, true, true), QStringList({"X120"}));
    EXPECT_EQ(search(0, "Contendo", "ab", upper, true, true, true), QStringList());
    EXPECT_EQ(search(0, "Contendo", "ab", same, true, true, true), QStringList({"ab12"}));
    EXPECT_EQ(search(0, "Finalizado", "9", upper, true, true, true), QStringList({"Z9"}));
    // Field 11 is a number, and 200 itself is included: Z9 with 200 and ab12 with 300 match while
    // X120 with 100 does not.
    EXPECT_EQ(search(11, ">=", "200", upper, true, true, true), QStringList({"Z9", "ab12"}));
    // Status boxes alone.
    EXPECT_EQ(search(0, "Contendo", "", upper, true, false, false), QStringList({"ab12"}));
    // The open box alone leaves the overdue X120 out; ticking the overdue box beside it brings the
    // title in.
    EXPECT_EQ(search(0, "Contendo", "", upper, true, false, true), QStringList({"X120", "ab12"}));
    EXPECT_EQ(search(0, "Contendo", "", upper, false, true, false), QStringList({"Z9"}));
    EXPECT_EQ(search(0, "Contendo", "", upper, false, false, true), QStringList({"X120"}));
    EXPECT_EQ(search(0, "Contendo", "", upper, true, true, false), QStringList({"Z9", "ab12"}));
    // A number field offers only comparisons; a text that is no number stops the search.
    test::ChooseWithArrows(list->ComboBox1, list->ComboBox1->itemText(11));
    EXPECT_EQ(list->ComboBox2->itemText(0), "=");
    test::TypeOver(list->Word_Search, "abc");
    dialogs->ClearShown();
    pressSearch();
    ASSERT_EQ(dialogs->Shown().size(), 1u);
    EXPECT_EQ(dialogs->Shown().back().kind, "error");
    // The message quotes ABC because the capitals mode was still chosen, so the text was changed
    // before it was read as a number.
    EXPECT_EQ(lastMessage().toStdString(), "'ABC' não é um valor numérico válido");
    // The list is left closed, so the rows of the earlier search cannot be taken for the result of
    // this one.
    EXPECT_FALSE(q().Active());
}

TEST_F(TitleScreenTest, FilterFromTheButtonNarrowsTheListsRows) {
    storeTitle(101, "ab12", 300, 10);
    storeTitle(102, "X120", 100, 10);
    list->show();
    pressSearch();
    ASSERT_EQ(q().RecordCount(), 2);
    // Counts the windows opened: without it, a button that opened nothing would be noticed only
    // through the number of rows.
    int shown = 0;
    SetModalRunner([&](QDialog& dialog) {
        auto* filtro = dynamic_cast<TF_FiltroGlobal*>(&dialog);
        EXPECT_NE(filtro, nullptr);
        ++shown;
        if (!filtro)
            return int(QDialog::Rejected);
        dialog.show();
        test::MakeActive(dialog);
        // The condition is typed as the clerk may write it by hand, naming the column in quotes
        // and in small letters.
        test::TypeOverMemo(filtro->MemoWhere, QStringLiteral("\"numero_titulo\" = 'X120'"));
        QTest::mouseClick(filtro->B_OK, Qt::LeftButton);
        return dialog.result();
    });
    QTest::mouseClick(list->B_Filtro, Qt::LeftButton);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(q().RecordCount(), 1);
    EXPECT_EQ(q().FieldByName("NUMERO_TITULO").AsString(), "X120");
}

TEST_F(TitleScreenTest, SortedColumnsOrderTheNextSearch) {
    storeTitle(101, "A", 300, 10);
    storeTitle(102, "B", 900, 11);
    storeTitle(103, "C", 500, 12);
    // The second part of each pair asks for descending order: 900, 500, 300 gives B, C, A. The
    // order takes effect with the search that follows, so each change is followed by one.
    list->OrdenaGrid({{"VALOR", true}});
    pressSearch();
    QStringList ordem;
    for (q().First(); !q().Eof(); q().Next())
        ordem << q().FieldByName("NUMERO_TITULO").AsString();
    // Afterwards the due date ascending puts A first, which also shows that the new order replaces
    // the former one and is not added to it.
    EXPECT_EQ(ordem, QStringList({"B", "C", "A"}));
    list->OrdenaGrid({{"DATA_VENCIMENTO", false}});
    pressSearch();
    q().First();
    EXPECT_EQ(q().FieldByName("NUMERO_TITULO").AsString(), "A");
}

TEST_F(TitleScreenTest, AListLongerThanTheScreenIsReadAsItIsScrolledAndActsOnEveryTitle) {
    // More than twice the 1000 rows read at first, so the end of the search lies well outside what
    // the list holds.
    constexpr int kTitles = 2200;
    storeTitles(kTitles);
    list->show();
    QTest::mouseClick(list->B_Pesquisa, Qt::LeftButton);
    EXPECT_EQ(q().RecordCount(), 1000) << "the first rows show at once";

    TDBGrid* grid = list->view_TituloReceber;
    QApplication::processEvents();
    QScrollBar* bar = grid->verticalScrollBar();
    // The end is reached in two jumps. The first takes the bar to the end of the rows known so
    // far, which makes the grid span the whole search and the bar's range grow; the second then
    // reaches the true end.
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    EXPECT_EQ(grid->model()->rowCount(), kTitles) << "past the first rows the grid spans the whole search";
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    // Row 2199 must hold key 52200. A row that spans the search but has not been read would have
    // no such key to show.
    EXPECT_EQ(grid->model()->index(kTitles - 1, q().FieldIndex("CHAVE")).data(Qt::EditRole).toLongLong(), 50000 + kTitles)
        << "the last title shows at the end";
    EXPECT_EQ(q().RecordCount(), 1000) << "the rows shown at the end are not held by the list";

    // Marking every title takes the whole search without reading it; the printed list
    // takes the whole search too.
    QTest::mouseClick(list->B_SelecionarTodos, Qt::LeftButton);
    EXPECT_EQ(q().RecordCount(), 1000);
    EXPECT_EQ(list->QuantidadeSelecionados(), kTitles);
    TF_Listagem listagem;
    list->MontaListagem(listagem);
    // 2200 titles of 10,00 give 22000. A listing made only of the rows held would give 10000.
    EXPECT_DOUBLE_EQ(listagem.Soma("VALOR"), kTitles * 10.0);
}

// Ctrl+End on a search of a few thousand titles while the list holds a few chunks: the grid
// shows the last titles in the list's order (the key's, or a column's the clerk clicked),
// the current row is the last title, a mark made there stays when the clerk goes away and
// comes back, and Ctrl+Home shows the first titles again; the rows held stay bounded.
TEST_F(TitleScreenTest, CtrlEndShowsTheLastTitlesInTheListsOrderHoldingAFewChunks) {
    // The list may hold three chunks of 100, so of 2300 titles most are dropped and read again as
    // the clerk moves.
    constexpr int kTitles = 2300, kChunk = 100, kHold = 300;
    storeTitles(kTitles);
    // Spreads the values over 1 to 997 out of key order; key 50001, for example, gets 367. With
    // 2300 titles, values must repeat: keys 997 apart share one. The expected orders therefore
    // break ties by key, and the grid has to do the same.
    session.Execute(QStringLiteral("UPDATE praxo_fin.titulo_receber SET valor = 1 + (sequencial_titulo_receber * 7919) % 997"));
    TDBGrid& grid = showLongSearch(kChunk, kHold);
    const int chave = q().FieldIndex("CHAVE"), check = q().FieldIndex("check");
    auto keyShown = [&](int row) { return grid.model()->index(row, chave).data(Qt::EditRole).toLongLong(); };
    auto markShown = [&](int row) { return grid.model()->index(row, check).data(Qt::CheckStateRole).toInt() == Qt::Checked; };
    // Two pixels above the bottom edge still fall inside the last visible row, even when the grid
    // cuts it short.
    auto lastRowShown = [&] { return grid.rowAt(grid.viewport()->height() - 2); };
    auto press = [&](Qt::Key key) { pressIn(grid, key); };
    auto clickTitle = [&](const char* field) {
        QHeaderView* header = grid.horizontalHeader();
        const int column = q().FieldIndex(field);
        // Only the sideways movement is wanted: the row given is the one already at the top, so
        // the list stays where it is while the header comes into view. Without it the click could
        // land outside the header.
        grid.scrollTo(grid.model()->index(grid.rowAt(0), column));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
        QApplication::processEvents();
        // The clerk then clicks a title of the list found.
        const QModelIndex first = grid.model()->index(0, column);
        grid.scrollTo(first);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(first).center());
    };
    struct Case {
        const char* what;
        std::function<void()> order;
        const char* expected;
    };
    // The cases build on one another: the first click on the title orders ascending, and the
    // second, on the same column, turns it around. Running one alone or changing their order would
    // need other expectations.
    const Case cases[] = {
        {"the key's order", [] {}, "ORDER BY sequencial_titulo_receber"},
        {"a click on the Valor title", [&] { clickTitle("VALOR"); }, "ORDER BY valor, sequencial_titulo_receber"},
        {"a second click on it", [&] { clickTitle("VALOR"); }, "ORDER BY valor DESC, sequencial_titulo_receber"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.order();
        // The right order comes from the database itself, so the grid is compared with a full
        // reading made outside the list.
        std::vector<qint64> order;
        Query expected(session);
        expected.SQL = QStringLiteral("SELECT sequencial_titulo_receber AS chave FROM praxo_fin.titulo_receber ") +
                       QLatin1String(c.expected);
        expected.Open();
        for (expected.First(); !expected.Eof(); expected.Next())
            order.push_back(expected.FieldByName("CHAVE").AsLargeInt());
        press(Qt::Key_End);
        ASSERT_EQ(grid.model()->rowCount(), kTitles) << "the grid spans the whole search";
        ASSERT_EQ(lastRowShown(), kTitles - 1);
        // From the last row up to the first visible one, every row is compared. A single wrong key
        // near a chunk's edge would show as a title repeated or missing.
        for (int row = kTitles - 1; row >= grid.rowAt(0); --row)
            ASSERT_EQ(keyShown(row), order[std::size_t(row)]) << "row " << row;
        EXPECT_EQ(q().RecNo(), kTitles);
        EXPECT_EQ(q().FieldByName("CHAVE").AsLargeInt(), order.back()) << "the current row is the last title";
        EXPECT_LE(q().RecordCount(), kHold) << "the list holds a few chunks";

        // A mark on a title near the end stays through Ctrl+Home and back.
        const int marked = kTitles - 3;
        const QModelIndex box = grid.model()->index(marked, check);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(box).center());
        EXPECT_TRUE(markShown(marked));
        EXPECT_EQ(list->QuantidadeSelecionados(), 1);

        press(Qt::Key_Home);
        EXPECT_EQ(grid.rowAt(0), 0);
        for (int row = 0; row <= lastRowShown(); ++row)
            ASSERT_EQ(keyShown(row), order[std::size_t(row)]) << "row " << row;
        EXPECT_EQ(q().RecNo(), 1);
        EXPECT_EQ(q().FieldByName("CHAVE").AsLargeInt(), order.front());
        EXPECT_FALSE(markShown(0));

        QScrollBar* bar = grid.verticalScrollBar();
        // Half of the range lands far from both ends, in rows the list has not kept from either
        // jump. The check that the middle row lies beyond the held number proves it.
        bar->setValue(bar->maximum() / 2);
        QApplication::processEvents();
        const int middle = grid.rowAt(grid.viewport()->height() / 2);
        EXPECT_GT(middle, kHold);
        EXPECT_EQ(keyShown(middle), order[std::size_t(middle)]) << "dragging the bar shows the rows where it stops";

        press(Qt::Key_End);
        // The marked row has been left for the top and the middle in between, so seeing the mark
        // again shows that it follows the title and does not depend on the row being held.
        EXPECT_TRUE(markShown(marked));
        EXPECT_FALSE(markShown(marked + 1));
        EXPECT_EQ(list->QuantidadeSelecionados(), 1);
        auto* window = dynamic_cast<KeyWindow*>(FindDatasetWindow(q()));
        ASSERT_NE(window, nullptr);
        // The grid may read one more chunk beside the rows held by the list, so the bound is 300 +
        // 100 = 400 whatever the length of the search.
        EXPECT_LE(window->HeldRows(), kHold + kChunk) << "with the rows read aside for the grid";
        // The marks outlive a new order, and the next case again expects exactly one.
        QTest::mouseClick(list->B_DesmarcarTodos, Qt::LeftButton);
    }
}

// Searching again after Ctrl+End on a long search: the grid spans the new search, shows its
// first title selected (the one the actions take) and Ctrl+End goes to its last one.
TEST_F(TitleScreenTest, ASearchAfterCtrlEndShowsItsFirstTitleSelectedAndCtrlEndReachesItsLast) {
    constexpr int kTitles = 2300, kChunk = 100, kHold = 300;
    storeTitles(kTitles);
    // The keys above 52250 run to 52300, so exactly 50 titles get the value 5. They are also the
    // last ones by key, so the new search starts with a key far from the former first.
    session.Execute(QStringLiteral("UPDATE praxo_fin.titulo_receber SET valor = 5 WHERE sequencial_titulo_receber > 52250"));
    TDBGrid& grid = showLongSearch(kChunk, kHold);
    const int chave = q().FieldIndex("CHAVE");
    auto keyShown = [&](int row) { return grid.model()->index(row, chave).data(Qt::EditRole).toLongLong(); };
    auto ctrl = [&](Qt::Key key) { pressIn(grid, key); };
    // The current title is put on the last of 2300 rows before searching, so a position carried
    // over from the old search would point beyond the new one's 50 rows.
    ctrl(Qt::Key_End);
    ASSERT_EQ(grid.currentIndex().row(), kTitles - 1);

    test::ChooseWithArrows(list->ComboBox1, "Valor");
    test::ChooseWithArrows(list->ComboBox2, "=");
    test::TypeOver(list->Word_Search, "5");
    QTest::mouseClick(list->B_Pesquisa, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(grid.model()->rowCount(), 50) << "the grid spans the new search";
    // The grid's selected row and the dataset's current title are checked separately, since the
    // buttons act on the dataset while the clerk sees the grid.
    EXPECT_EQ(grid.currentIndex().row(), 0) << "its first title is shown selected";
    EXPECT_EQ(q().FieldByName("CHAVE").AsLargeInt(), keyShown(0)) << "and is the current one";

    ctrl(Qt::Key_End);
    EXPECT_EQ(grid.currentIndex().row(), 49);
    // The value 5 goes to keys 52251 to 52300, so in key order the last row, 49, is 52300 and
    // Ctrl+Home returns to 52251.
    EXPECT_EQ(q().FieldByName("CHAVE").AsLargeInt(), 52300);
    ctrl(Qt::Key_Home);
    EXPECT_EQ(grid.currentIndex().row(), 0);
    EXPECT_EQ(q().FieldByName("CHAVE").AsLargeInt(), 52251);
}

// A title saved or deleted while the list holds a stretch of a long search in the middle of
// it: every title of the search still shows once, in its place, whether the grid shows it
// from the rows held or from those read aside, and the title the clerk was on stays current.
TEST_F(TitleScreenTest, ATitleAddedOrDeletedAmongTheRowsHeldLeavesEveryOtherTitleShownOnce) {
    constexpr int kTitles = 2300, kChunk = 100, kHold = 300;
    struct Case {
        const char* what;
        int clicked;  // the grid row the clerk clicks before acting
        int up;       // then presses Up that many times
        bool novo;    // "Novo" and save, else "Exclui"
    };
    // A clicked row of -1 leaves the clerk on the first title, where Ctrl+Home has put them. In
    // the third case 45 steps up from row 1150 lead to row 1105, whose key is 51106, so the title
    // that must become current after deleting it is 51107.
    const Case cases[] = {
        {"a new title after Ctrl+End and Ctrl+Home", -1, 0, true},
        {"a new title from the middle", 1150, 0, true},
        {"deleting the first title held in the middle", 1150, 45, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.Execute(QStringLiteral("DELETE FROM praxo_fin.titulo_receber"));
        storeTitles(kTitles);
        // The next key handed out is 60001, above every stored one, so in key order the new title
        // belongs at the very end.
        session.Execute(QStringLiteral("SELECT setval('praxo_fin.sq_titulo_receber', 60000)"));
        TDBGrid& grid = showLongSearch(kChunk, kHold);
        const int chave = q().FieldIndex("CHAVE");
        auto keyShown = [&](int row) { return grid.model()->index(row, chave).data(Qt::EditRole).toLongLong(); };
        auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) { pressIn(grid, key, modifiers); };
        // Going to the end and back makes the list drop and read rows again, so the action does
        // not meet the plain stretch left by the first search.
        press(Qt::Key_End, Qt::ControlModifier);
        press(Qt::Key_Home, Qt::ControlModifier);
        if (c.clicked >= 0) {
            // Centring leaves rows above and below the one clicked, so the click falls on a whole
            // row.
            grid.scrollTo(grid.model()->index(c.clicked, chave), QAbstractItemView::PositionAtCenter);
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(c.clicked, chave)).center());
            for (int i = 0; i < c.up; ++i)
                press(Qt::Key_Up, Qt::NoModifier);
        }
        // The case means something only if part of the search is not held; a list holding
        // everything would pass without testing the joins between stretches.
        ASSERT_LT(q().RecordCount(), kTitles);
        qint64 current = 0;
        if (c.novo) {
            pressNovoAndSave("NF-77");
            current = 60001;
        } else {
            const qint64 gone = q().FieldByName("CHAVE").AsLargeInt();
            QTest::mouseClick(list->B_Exclui, Qt::LeftButton);
            ASSERT_EQ(stored(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = %1")
                                 .arg(gone)).toInt(), 0);
            // The keys have no gaps here, so the title after the deleted one, which takes over its
            // row, is simply the next number.
            current = gone + 1;
        }
        QApplication::processEvents();
        EXPECT_EQ(q().FieldByName("CHAVE").AsLargeInt(), current) << "the title the clerk is on stays current";
        EXPECT_EQ(keyShown(grid.currentIndex().row()), current) << "and is the one shown selected";

        Query expected(session);
        expected.SQL = QStringLiteral("SELECT sequencial_titulo_receber AS chave FROM praxo_fin.titulo_receber ORDER BY 1");
        expected.Open();
        // The row count is compared before the rows, so the loop below covers the whole grid as
        // well as the whole table.
        ASSERT_EQ(grid.model()->rowCount(), expected.RecordCount());
        int row = 0;
        for (expected.First(); !expected.Eof(); expected.Next(), ++row)
            ASSERT_EQ(keyShown(row), expected.FieldByName("CHAVE").AsLargeInt()) << "row " << row;
        EXPECT_LE(q().RecordCount(), kHold);
    }
}

// "Novo" and "Exclui" from the end or the middle of a long search ordered by a column the
// clerk clicked, one that is empty for some titles (Borderô): ascending the empty ones come
// last, a second click puts them first. The title the clerk is on stays current and shown
// selected, and every other title shows once, in its place.
TEST_F(TitleScreenTest, ANewOrDeletedTitleFarDownAListOrderedByAColumnWithEmptyCellsKeepsEveryTitleInPlace) {
    constexpr int kTitles = 2300, kChunk = 100, kHold = 300;
    struct Case {
        const char* what;
        bool descending;  // the order of the Borderô column
        int clicked;  // the grid row the clerk clicks before acting; -1: Ctrl+End
        bool novo;    // "Novo" and save, else "Exclui"
    };
    // Of the 2300 titles, 460 have no borderô. Ascending, they fill the last rows, and the new
    // title, also without one and with the highest key, ends up after them. Descending, they fill
    // the first 460 rows and the new title comes right behind them, at row 460, far above the
    // middle row the clerk was on. Rows 1400 and 1850 hold titles with a borderô in both orders.
    const Case cases[] = {
        {"a new title after Ctrl+End, ascending", false, -1, true},
        {"a new title from the middle, descending", true, 1400, true},
        {"deleting a title from the middle, ascending", false, 1400, false},
        {"deleting a title from the middle, descending", true, 1850, false},
        {"deleting the last title after Ctrl+End, descending", true, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.Execute(QStringLiteral("DELETE FROM praxo_fin.titulo_receber"));
        // The keys divisible by 5 stay empty and the others get a number from 0 to 10 that does
        // not follow the key, so each borderô is shared by many titles and the key must settle the
        // order among them.
        storeTitles(kTitles);
        // Every fifth title without a borderô; the others in a few borderôs, out of key order.
        session.Execute(QStringLiteral("UPDATE praxo_fin.titulo_receber SET sequencial_bordero = "
                                       "CASE WHEN sequencial_titulo_receber % 5 = 0 THEN NULL ELSE (sequencial_titulo_receber * 37) % 11 END"));
        session.Execute(QStringLiteral("SELECT setval('praxo_fin.sq_titulo_receber', 60000)"));
        TDBGrid& grid = showLongSearch(kChunk, kHold);
        const int chave = q().FieldIndex("CHAVE"), bordero = q().FieldIndex("SEQUENCIAL_BORDERO");
        ASSERT_GE(bordero, 0);
        auto keyShown = [&](int row) { return grid.model()->index(row, chave).data(Qt::EditRole).toLongLong(); };
        auto press = [&](Qt::Key key) { pressIn(grid, key); };
        // The key is added as the second criterion when the statement is built, always ascending,
        // even when the column is descending.
        const QString order = c.descending ? QStringLiteral("sequencial_bordero DESC") : QStringLiteral("sequencial_bordero");
        auto storedOrder = [&] {
            std::vector<qint64> keys;
            Query expected(session);
            expected.SQL = QStringLiteral("SELECT sequencial_titulo_receber AS chave FROM praxo_fin.titulo_receber ORDER BY %1, 1").arg(order);
            expected.Open();
            for (expected.First(); !expected.Eof(); expected.Next())
                keys.push_back(expected.FieldByName("CHAVE").AsLargeInt());
            return keys;
        };
        const std::vector<qint64> before = storedOrder();
        // The clerk clicks the Borderô title until the list is in the order wanted (a second
        // click turns it around).
        QHeaderView* header = grid.horizontalHeader();
        // The same list serves every case, so the column may already be ordered from the case
        // before and one click can give either direction. The first click is always made; the
        // second only when the first row is not the one wanted.
        for (int i = 0; i < 2 && (i == 0 || keyShown(0) != before.front()); ++i) {
            grid.scrollTo(grid.model()->index(grid.rowAt(0), bordero));
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(bordero) + header->sectionSize(bordero) / 2, header->height() / 2));
            QApplication::processEvents();
        }
        ASSERT_EQ(keyShown(0), before.front());
        press(Qt::Key_End);
        // Matching the first title alone could be chance, so the last one is checked too before
        // the test relies on the order.
        ASSERT_EQ(keyShown(kTitles - 1), before.back()) << "the grid is in the order clicked";
        if (c.clicked >= 0) {
            press(Qt::Key_Home);
            const QModelIndex at = grid.model()->index(c.clicked, chave);
            grid.scrollTo(at, QAbstractItemView::PositionAtCenter);
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(at).center());
            QApplication::processEvents();
        }
        // A clicked row counts from 0 and RecNo from 1; after Ctrl+End the current title is the
        // last of the search.
        ASSERT_EQ(q().RecNo(), c.clicked >= 0 ? c.clicked + 1 : kTitles);
        ASSERT_LT(q().RecordCount(), kTitles);
        qint64 current = 0;
        if (c.novo) {
            pressNovoAndSave("NF-78");
            current = 60001;
            ASSERT_TRUE(stored("SELECT sequencial_bordero FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 60001").isNull())
                << "the new title has no borderô";
        } else {
            const qint64 gone = q().FieldByName("CHAVE").AsLargeInt();
            const auto at = std::find(before.begin(), before.end(), gone);
            // The deleted key is looked up in the order taken beforehand, as its neighbours there
            // cannot be worked out from the key number.
            ASSERT_NE(at, before.end());
            QTest::mouseClick(list->B_Exclui, Qt::LeftButton);
            ASSERT_EQ(stored(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = %1")
                                 .arg(gone)).toInt(), 0);
            // The title that followed takes the place of the deleted one. When the last title was
            // deleted nothing follows it, so the one before becomes current.
            current = at + 1 != before.end() ? *(at + 1) : *(at - 1);
        }
        QApplication::processEvents();
        EXPECT_EQ(q().FieldByName("CHAVE").AsLargeInt(), current) << "the title the clerk is on stays current";
        EXPECT_EQ(keyShown(grid.currentIndex().row()), current) << "and is the one shown selected";

        // The order is read again from the database, which places the new title or closes the gap
        // by the same rule the grid has to follow.
        const std::vector<qint64> after = storedOrder();
        ASSERT_EQ(grid.model()->rowCount(), int(after.size()));
        for (int row = 0; row < int(after.size()); ++row)
            ASSERT_EQ(keyShown(row), after[std::size_t(row)]) << "row " << row;
        EXPECT_LE(q().RecordCount(), kHold);
    }
}

// A new title the search does not match ("Iniciado" by "L-" and the title "NF-79"), entered
// from the end or the middle of a long search: it is saved but not shown, and the clerk stays
// on the title they were on, every title of the search shown once in its place.
TEST_F(TitleScreenTest, ANewTitleTheSearchDoesNotMatchLeavesTheClerkOnTheirTitle) {
    constexpr int kTitles = 2300, kChunk = 100, kHold = 300;
    const struct {
        const char* what;
        int clicked;  // the grid row the clerk clicks before "Novo"; -1: Ctrl+End
    } cases[] = {{"after Ctrl+End", -1}, {"from the middle", 1400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        session.Execute(QStringLiteral("DELETE FROM praxo_fin.titulo_receber"));
        storeTitles(kTitles);
        session.Execute(QStringLiteral("SELECT setval('praxo_fin.sq_titulo_receber', 60000)"));
        // The criterion is entered before the long search is shown, since showing it presses
        // Pesquisa and reads the boxes as they stand.
        test::ChooseWithArrows(list->ComboBox1, list->ComboBox1->itemText(0));  // Numero_Titulo
        test::ChooseWithArrows(list->ComboBox2, "Iniciado");
        test::TypeOver(list->Word_Search, "L-");
        QTest::mouseClick(list->RB_Maiusculas, Qt::LeftButton);
        TDBGrid& grid = showLongSearch(kChunk, kHold);
        const int chave = q().FieldIndex("CHAVE");
        auto keyShown = [&](int row) { return grid.model()->index(row, chave).data(Qt::EditRole).toLongLong(); };
        pressIn(grid, Qt::Key_End);
        if (c.clicked >= 0) {
            pressIn(grid, Qt::Key_Home);
            const QModelIndex at = grid.model()->index(c.clicked, chave);
            grid.scrollTo(at, QAbstractItemView::PositionAtCenter);
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(at).center());
            QApplication::processEvents();
        }
        // In key order row 1400 is key 51401, and after Ctrl+End the current one is 52300. The new
        // title, saved with key 60001, would come after both if it were wrongly added to the rows.
        const qint64 current = 50001 + (c.clicked >= 0 ? c.clicked : kTitles - 1);
        ASSERT_EQ(q().FieldByName("CHAVE").AsLargeInt(), current);
        ASSERT_LT(q().RecordCount(), kTitles);

        pressNovoAndSave("NF-79");
        QApplication::processEvents();
        ASSERT_EQ(stored("SELECT count(*) FROM praxo_fin.titulo_receber WHERE numero_titulo = 'NF-79'").toInt(), 1)
            << "the new title is saved";
        EXPECT_EQ(q().FieldByName("CHAVE").AsLargeInt(), current) << "the clerk stays on the title they were on";
        // The editor's new row was the current one for a while, so both the dataset and the grid's
        // selection have to return to the former title.
        EXPECT_EQ(keyShown(grid.currentIndex().row()), current) << "and it is the one shown selected";
        ASSERT_EQ(grid.model()->rowCount(), kTitles) << "the new title is not among those searched";
        for (int row = 0; row < kTitles; ++row)
            ASSERT_EQ(keyShown(row), 50001 + row) << "row " << row;
        EXPECT_LE(q().RecordCount(), kHold);
    }
}

// A title from the middle of a long search ordered by Valor (the column clicked) changed with
// "Altera" to a value above every other: it goes to the end of the list and stays current,
// and every other title shows once, in its place.
TEST_F(TitleScreenTest, ATitleChangedFarDownAListOrderedByAColumnMovesToItsNewPlace) {
    constexpr int kTitles = 2300, kChunk = 100, kHold = 300, kClicked = 1400;
    // All titles carry the same value, 10, so ordering by Valor falls back on the key and row r
    // still shows 50001 + r. That makes the expected key of each row easy to work out before and
    // after the change.
    storeTitles(kTitles);
    TDBGrid& grid = showLongSearch(kChunk, kHold);
    const int chave = q().FieldIndex("CHAVE"), valor = q().FieldIndex("VALOR");
    ASSERT_GE(valor, 0);
    auto keyShown = [&](int row) { return grid.model()->index(row, chave).data(Qt::EditRole).toLongLong(); };
    QHeaderView* header = grid.horizontalHeader();
    grid.scrollTo(grid.model()->index(grid.rowAt(0), valor));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(valor) + header->sectionSize(valor) / 2, header->height() / 2));
    QApplication::processEvents();
    // The trip to the end and back leaves the list holding a moved stretch before the middle title
    // is clicked.
    pressIn(grid, Qt::Key_End);
    pressIn(grid, Qt::Key_Home);
    const QModelIndex at = grid.model()->index(kClicked, chave);
    grid.scrollTo(at, QAbstractItemView::PositionAtCenter);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(at).center());
    QApplication::processEvents();
    const qint64 current = q().FieldByName("CHAVE").AsLargeInt();
    ASSERT_EQ(current, 50001 + kClicked);
    ASSERT_LT(q().RecordCount(), kTitles);

    whenEditorShows([this](TF_Titulo_Receber_Novo_Detalhe& e) {
        // 20 is the only value above 10, so the title has one possible place, the last row.
        type(e.Edit("VALOR"), "20");
        QTest::mouseClick(e.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
        EXPECT_FALSE(e.isVisible()) << qPrintable(lastMessage());
    });
    QTest::mouseClick(list->B_Altera, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(stored(QStringLiteral("SELECT valor FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = %1").arg(current))
                  .toDouble(), 20.0);
    EXPECT_EQ(q().FieldByName("CHAVE").AsLargeInt(), current) << "the title changed stays current";
    EXPECT_EQ(keyShown(grid.currentIndex().row()), current) << "and is the one shown selected";
    EXPECT_EQ(q().RecNo(), kTitles) << "at the end of the list";
    ASSERT_EQ(grid.model()->rowCount(), kTitles);
    for (int row = 0; row < kTitles; ++row) {
        // Rows before 1400 keep their title. From 1400 on, each shows the next key, as the moved
        // title has left a gap: row 1400 shows 51402 and row 2298 shows 52300. Row 2299 shows the
        // changed title, 51401.
        const qint64 expected = row == kTitles - 1 ? current : 50001 + row + (row >= kClicked ? 1 : 0);
        ASSERT_EQ(keyShown(row), expected) << "row " << row;
    }
    EXPECT_LE(q().RecordCount(), kHold);
}

// The marks of a search longer than the screen: the buttons and a click on a row's box
// change them for every title, read or not, and what acts on the whole search (the count,
// the file) reads it without the grid's rows growing.

// The list's keys as the clerk presses them on the grid: Alt+Enter changes the current title
// (as "Altera" does) and Insert opens a new one (as "Novo" does), each in the list's window
// once the editor before it has closed.
TEST_F(TitleScreenTest, ListKeysOpenTheCurrentTitleAndANewOne) {
    storeTitle(1001, "K-1001", 100, 10);
    storeTitle(1002, "K-1002", 200, 10);
    TDBGrid& grid = showLongSearch(1000, 3000);
    const auto pressInTheList = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        // The editor that closed before this may have left no window active, and a key pressed
        // then would not reach the list's shortcuts, so the test waits for the list to be the
        // active window.
        list->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), list.get());
        pressIn(grid, key, modifiers);
    };
    // Moves from the first title to K-1002, so the editor must take the current row; opening the
    // first one would give another number.
    pressInTheList(Qt::Key_Down, Qt::NoModifier);
    QString aberto;
    whenEditorShows([&](TF_Titulo_Receber_Novo_Detalhe& e) { aberto = e.Edit(QStringLiteral("NUMERO_TITULO"))->text(); });
    pressInTheList(Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(aberto, QStringLiteral("K-1002"));
    // Starts with a text no editor would show. If Insert opened nothing, the dash would remain and
    // the check on the issue date would fail.
    QString emissao = QStringLiteral("-");
    whenEditorShows([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        aberto = e.Edit(QStringLiteral("NUMERO_TITULO"))->text();
        emissao = e.Edit(QStringLiteral("DATA_EMISSAO"))->text();
    });
    pressInTheList(Qt::Key_Insert, Qt::NoModifier);
    EXPECT_EQ(emissao, QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(aberto, QString());
}

TEST_F(TitleScreenTest, MarksCoverTheWholeSearchWithoutReadingIt) {
    constexpr int kTitles = 2200;
    storeTitles(kTitles);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    QTest::mouseClick(list->B_Pesquisa, Qt::LeftButton);
    ASSERT_EQ(q().RecordCount(), 1000);
    TDBGrid& grid = *list->view_TituloReceber;
    const int check = q().FieldIndex("check");
    // Reads the box through the grid's model, the same way it is painted, and so covers rows the
    // list does not hold.
    auto shown = [&](int row) { return grid.model()->index(row, check).data(Qt::CheckStateRole).toInt() == Qt::Checked; };
    auto clickBox = [&](int row) {
        const QModelIndex box = grid.model()->index(row, check);
        grid.scrollTo(box);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(box).center());
    };
    auto press = [](QToolButton* button) { return [button] { QTest::mouseClick(button, Qt::LeftButton); }; };
    struct Step {
        const char* what;
        std::function<void()> act;
        int marked;
        bool first, second;
    };
    // Each step starts from the marks the one before left. After marking all 2200, a click takes
    // one away and leaves 2199; inverting gives 1 and inverting again 2199. Clearing gives 0, one
    // click 1, and marking all 2200 once more. The two flags say how the first two rows must look
    // at each point.
    const Step steps[] = {
        {"Selecionar Todos", press(list->B_SelecionarTodos), kTitles, true, true},
        {"a click on the second row's box", [&] { clickBox(1); }, kTitles - 1, true, false},
        {"Inverter Seleção", press(list->B_InverterSelecao), 1, false, true},
        {"Inverter Seleção again", press(list->B_InverterSelecao), kTitles - 1, true, false},
        {"Desmarcar Todos", press(list->B_DesmarcarTodos), 0, false, false},
        {"a click on the first row's box", [&] { clickBox(0); }, 1, true, false},
        {"Selecionar Todos again", press(list->B_SelecionarTodos), kTitles, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(list->QuantidadeSelecionados(), step.marked);
        EXPECT_EQ(shown(0), step.first);
        EXPECT_EQ(shown(1), step.second);
        // Counting and inverting must work without loading the remaining 1200 titles, so the held
        // number is checked after every step.
        EXPECT_EQ(q().RecordCount(), 1000) << "nothing more of the search is read";
    }
    // No stored title has a boleto, so with all of them marked the number of new ones equals the
    // number of marks.
    EXPECT_EQ(list->QuantidadeBoletosNovos(), kTitles);

    // Rows read after the marking show it.
    clickBox(2);
    QScrollBar* bar = grid.verticalScrollBar();
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    ASSERT_EQ(q().RecordCount(), 1000);
    // Row 1500 had not been read when the marking was done, and it must still appear marked; row
    // 2, cleared by hand just before, must not.
    EXPECT_TRUE(shown(1500));
    EXPECT_FALSE(shown(2));
    EXPECT_EQ(list->QuantidadeSelecionados(), kTitles - 1);

    // The file holds every title of the search; the grid still holds what it read.
    QTemporaryDir dir;
    dialogs->QueueText(dir.filePath("todos"));
    QTest::mouseClick(list->B_Exportar, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), "Arquivo gerado !");
    QFile file(dir.filePath("todos.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = fromWindows1252(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    // One line of headings and one for each of the 2200 titles, though the grid holds only 1000.
    // The last line starts with company 1 and key 52200, which shows that the file runs to the end
    // of the search.
    EXPECT_EQ(lines.size(), kTitles + 1);
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("\"1\",\"%1\"").arg(50000 + kTitles))) << qPrintable(lines.last());
    EXPECT_EQ(q().RecordCount(), 1000);
}

TEST_F(TitleScreenTest, ExportWritesQuotedFieldsIntoTheChosenFile) {
    // The number contains a comma, which splits the field in two for a reader of the file unless
    // the quotes are there.
    storeTitle(101, "NF, 1", 1234.5, 10);
    pressSearch();
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("titulos.csv");
    dialogs->QueueText(arquivo);
    QTest::mouseClick(list->B_Exportar, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), "Arquivo gerado !");
    QFile file(arquivo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no second .csv suffix";
    const QStringList lines = fromWindows1252(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "\"Empresa\",\"Chave\",\"Espécie\",\"Titulo\",\"Descrição\",\"Cliente\",\"Empenho\",\"Emissão\","
                        "\"Vencimento\",\"Vencimento Original\",\"Valor\",\"Data Baixa\",\"Valor Baixa\",\"Tipo Baixa\","
                        "\"Espécie Cobrança\"");
    const QDate vencimento = QDate::currentDate().addDays(10);
    // The values leave the list's display format: 1234.50 has a point and no thousands mark. An
    // unsettled title gives an empty settlement date but 0.00 as the settled amount. Both due
    // dates are the same day, so one argument fills two places.
    EXPECT_EQ(lines[1], QStringLiteral("\"1\",\"101\",\"DM\",\"NF, 1\",\"CLIENTE ATIVO LTDA\",\"1\",\"3101\",\"%1\",\"%2\",\"%2\","
                                       "\"1234.50\",\"\",\"0.00\",\"\",\"\"")
                            .arg(FormatDate(QDate::currentDate().addDays(-10)), FormatDate(vencimento)));

    // An empty name stands for a file window left without a choice. It is refused before anything
    // is written.
    dialogs->QueueText(QString());
    QTest::mouseClick(list->B_Exportar, Qt::LeftButton);
    EXPECT_EQ(lastMessage().toStdString(), "ATENÇÃO: Escolha um arquivo de saída válido !");
    // The only stored title is open and not yet due, so leaving the open box clear makes the
    // search empty. The export then refuses and must not leave an empty file behind.
    clickStatus(false, true, list->CB_Vencidos->isChecked());
    pressSearch();
    dialogs->QueueText(dir.filePath("vazio"));
    QTest::mouseClick(list->B_Exportar, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), "Não há dados para serem gerados !");
    EXPECT_FALSE(QFile::exists(dir.filePath("vazio.csv")));
}

TEST_F(TitleScreenTest, BoletoBatchLogsWhyMarkedTitlesGetNoBoleto) {
    // Each title has a different obstacle: 101 has a species of type CO but is settled, 102 is
    // open but its species is of type CA.
    storeTitle(101, "A", 100, 10, "UPDATE praxo_fin.titulo_receber SET id_especie_cobranca = 1, data_baixa = current_date "
                                  "WHERE sequencial_titulo_receber = :c");
    storeTitle(102, "B", 100, 10, "UPDATE praxo_fin.titulo_receber SET id_especie_cobranca = 2 WHERE sequencial_titulo_receber = :c");
    // Title 101 is settled, so without the Liquidados box it would not be in the list to be
    // marked.
    clickStatus(list->CB_Abertos->isChecked(), true, list->CB_Vencidos->isChecked());
    pressSearch();
    QTest::mouseClick(list->B_Boleto, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), "Nenhum título foi selecionado.");

    ASSERT_TRUE(q().Locate("CHAVE", 101));
    list->SetMarca(true);
    // Answering No ends the first attempt before the batch starts. The log checks below rely on
    // it: had it run, title 101 would have two entries.
    dialogs->QueueButton(mbNo);
    QTest::mouseClick(list->B_Boleto, Qt::LeftButton);
    // With a single mark the question is in the singular; with both titles marked, further down,
    // it is in the plural.
    EXPECT_EQ(lastMessage(), "Confirma a geração do boleto do Título selecionado?");

    list->MarcaTodos(true);
    EXPECT_EQ(list->QuantidadeSelecionados(), 2);
    EXPECT_EQ(list->QuantidadeBoletosNovos(), 2);
    QTest::mouseClick(list->B_Boleto, Qt::LeftButton);
    // The confirmation, then the warning that names each refused title.
    ASSERT_GE(dialogs->Shown().size(), 2u);
    // The warning comes last and the question right before it. Counting from the end keeps the
    // check independent of the dialogs recorded earlier in the test.
    EXPECT_EQ(dialogs->Shown()[dialogs->Shown().size() - 2].text, "Confirma a geração dos boletos dos Títulos selecionados?");
    EXPECT_EQ(dialogs->Shown().back().text,
              "Não foi gerado o boleto destes títulos:\n"
              "Título 101: Não é permitido gerar boleto de títulos liquidados!\n"
              "Título 102: Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!");
    // Joins all messages logged for a title, so a second entry, even an identical one, would
    // change the text compared.
    auto log = [&](int chave) {
        return stored(QStringLiteral("SELECT string_agg(mensagem, '|') FROM praxo_fin.titulo_receb_inconsistencia "
                                     "WHERE sequencial_titulo_receber = %1").arg(chave)).toString();
    };
    EXPECT_EQ(log(101), "Não é permitido gerar boleto de títulos liquidados!");
    EXPECT_EQ(log(102), "Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!");
    ASSERT_TRUE(q().Locate("CHAVE", 101));
    // The list itself must show the new log count without another search by the test.
    EXPECT_EQ(q().FieldByName("QTDE_INCONSISTENCIAS").AsInteger(), 1);
    EXPECT_EQ(q().FieldByName("GERADO").AsString(), "Não");
    // The marks only record themselves: nothing was written to the titles.
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.titulo_receber WHERE data_baixa IS NULL").toInt(), 1);
}

TEST_F(TitleScreenTest, CollectionSpeciesGivesInterestAndFineByMethod) {
    struct Case {
        const char* mora;
        const char* multa;
        double moraDiaria;
        double multaGravada;
    };
    // Two per cent of 1000 is 20. METODO_C keeps the daily interest as 2 and stores the fine as
    // 20, another name does the opposite, and the mixed case shows that the two settings are read
    // separately.
    const Case cases[] = {{"METODO_C", "METODO_C", 2, 20}, {"OUTRO", "OUTRO", 20, 2}, {"METODO_C", "", 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mora) + "/" + c.multa);
        // The methods are written before Novo is pressed, so the editor works with them from the
        // moment it opens.
        session.Execute("UPDATE praxo.config_praxo SET calculo_mora = :m, calculo_multa = :f", {{"m", c.mora}, {"f", c.multa}});
        bool visto = false;
        whenEditorShows([&](TF_Titulo_Receber_Novo_Detalhe& e) {
            visto = true;
            // The species is typed before the value. It brings its bank, 237, and its two rates,
            // but the amounts can only be worked out when the value is left, two steps further on.
            type(e.Edit("ID_ESPECIE_COBRANCA"), "1");
            EXPECT_EQ(q().FieldByName("CODIGO_BANCO").AsInteger(), 237) << qPrintable(lastMessage());
            // The species dictates the bank, so the clerk may not change it until another species
            // is chosen.
            EXPECT_FALSE(e.Campos["CODIGO_BANCO"].edit->isEnabled());
            type(e.Edit("VALOR"), "1000");
            EXPECT_DOUBLE_EQ(q().FieldByName("MORA_DIARIA").AsFloat(), c.moraDiaria);
            EXPECT_DOUBLE_EQ(q().FieldByName("MULTA").AsFloat(), c.multaGravada);
            EXPECT_TRUE(TF_Titulo_Receber_Novo_Detalhe::Locked(e.Edit("MORA_DIARIA")));
            // Another kind of species frees the bank and gives nothing.
            type(e.Edit("ID_ESPECIE_COBRANCA"), "2");
            EXPECT_TRUE(e.Campos["CODIGO_BANCO"].edit->isEnabled());
            // The rate kept by the editor has to go back to zero, or the next value typed would be
            // charged with the former species' interest.
            EXPECT_EQ(e.mora, 0);
        });
        QTest::mouseClick(list->B_Novo, Qt::LeftButton);
        // The checks live inside the visit, and an editor that did not open would skip them all
        // without failing. The flag makes that visible.
        EXPECT_TRUE(visto);
    }
}

TEST_F(TitleScreenTest, EditorLocksFieldsByOriginAndUser) {
    storeTitle(101, "FAT", 100, 10, "UPDATE praxo_fin.titulo_receber SET origem = 'F' WHERE sequencial_titulo_receber = :c");
    storeTitle(102, "MAN", 100, 10);
    storeTitle(103, "PRV", 100, 10, "UPDATE praxo_fin.titulo_receber SET origem = 'P' WHERE sequencial_titulo_receber = :c");
    pressSearch();
    struct Case {
        int chave;
        const char* alterar;  // ALTERAR_TITULO of the user
        bool valorLocked, clienteLocked, bancoLocked;
    };
    const Case cases[] = {
        {101, "1", true, true, false},   // invoicing: value and client locked, bank free
        {102, "1", false, false, false}, // an allowed user changes a manual title
        {102, "0", true, true, false},   // a user not allowed sees the restricted set
        {103, "0", false, true, false},  // a forecast stays editable but for its client
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chave);
        // The user's right changes between cases, so it is written before each opening of the
        // editor.
        session.Execute("UPDATE praxo_rh.funcionario SET alterar_titulo = :a", {{"a", c.alterar}});
        ASSERT_TRUE(q().Locate("CHAVE", c.chave));
        bool seen = false;
        whenEditorShows([&](TF_Titulo_Receber_Novo_Detalhe& e) {
            seen = true;
            EXPECT_EQ(TF_Titulo_Receber_Novo_Detalhe::Locked(e.Edit("VALOR")), c.valorLocked);
            EXPECT_EQ(TF_Titulo_Receber_Novo_Detalhe::Locked(e.Edit("CODIGO_CLIENTE")), c.clienteLocked);
            // The search button beside the client must follow the field, otherwise a locked client
            // could still be replaced through the search.
            EXPECT_EQ(e.Campos["CODIGO_CLIENTE"].button->isEnabled(), !c.clienteLocked);
            EXPECT_EQ(TF_Titulo_Receber_Novo_Detalhe::Locked(e.Edit("CODIGO_BANCO")), c.bancoLocked);
            EXPECT_TRUE(TF_Titulo_Receber_Novo_Detalhe::Locked(e.Edit("DATA_EMISSAO")));  // only new titles date back
            for (QRadioButton* item : e.OrigemItens)
                EXPECT_FALSE(item->isEnabled()) << qPrintable(item->text());  // a stored origin stays
        });
        QTest::mouseClick(list->B_Altera, Qt::LeftButton);
        // Without this, a case whose editor did not open would pass with none of its checks run.
        EXPECT_TRUE(seen);
    }
}

// Typed as the clerk types, key by key: the account number under the title's bank shows
// that bank's account (another bank has an account of the same number), and a due date
// typed without slashes reads dd/mm/yyyy once left and is the title's due date too.
TEST_F(TitleScreenTest, TypedAccountAndDueDateReadAsTheTitlesBankAndAsADate) {
    // Adds a second account numbered 222, at bank 341, beside the one at bank 237. A lookup by
    // number alone could then return the wrong name.
    db->AdminExec("INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia) VALUES (3, 341, '0003');"
                  "INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta,"
                  " nome) VALUES (5, 1, 3, 222, 'ITAÚ COBRANÇA')");
    QString nomeConta, vencimentoOriginal, vencimento;
    whenEditorShows([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        // Selecting everything first makes the typed text replace a default, and the Tab at the
        // end triggers the field's exit rules before the next field is touched.
        auto digita = [&](const char* campo, const char* texto) {
            QLineEdit* edit = e.Edit(QLatin1String(campo));
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QLatin1String(texto));
            QTest::keyClick(edit, Qt::Key_Tab);
            QApplication::processEvents();
        };
        // The bank is typed before the account, as the account number has a meaning only under it.
        digita("CODIGO_BANCO", "237");
        digita("NUMERO_CONTA", "222");
        nomeConta = e.Edit("NOME_CONTA_CORRENTE")->text();
        digita("DATA_VENCIMENTO_ORIGINAL", "15022027");
        vencimentoOriginal = e.Edit("DATA_VENCIMENTO_ORIGINAL")->text();
        vencimento = e.Edit("DATA_VENCIMENTO")->text();
        // The title is incomplete and must not be saved, so the question on leaving is answered No
        // through the default. The default goes back to Yes as soon as the editor has closed.
        dialogs->SetDefaultConfirmation(false);
        QTest::mouseClick(e.findChild<QToolButton*>("B_Sair"), Qt::LeftButton);
        dialogs->SetDefaultConfirmation(true);
    });
    QTest::mouseClick(list->B_Novo, Qt::LeftButton);
    EXPECT_EQ(nomeConta, "BRADESCO COBRANÇA");
    EXPECT_EQ(vencimentoOriginal, "15/02/2027");
    EXPECT_EQ(vencimento, "15/02/2027");
}

TEST_F(TitleScreenTest, CorrespondentAccountSwapIsStableOnASecondSave) {
    // Joins the bank, the account and their correspondents into one text, such as 237/10/756/20.
    // Empty columns are skipped by the join, so four parts also mean that all four are filled.
    auto conta = [&] {
        return stored("SELECT concat_ws('/', codigo_banco, sequencial_conta_corrente, banco_correspondente, "
                      "seq_conta_correspondente) FROM praxo_fin.titulo_receber").toString();
    };
    whenEditorShows([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        type(e.Edit("NUMERO_TITULO"), "C-1");
        type(e.Edit("CODIGO_CLIENTE"), "1");
        type(e.Edit("CODIGO_EMPENHO"), "3101");
        type(e.Edit("DATA_VENCIMENTO_ORIGINAL"), FormatDate(QDate::currentDate().addDays(9)));
        type(e.Edit("VALOR"), "700");
        // Account 111 at bank 756 is account 20, whose correspondent is account 10 at bank 237.
        // Saving swaps them: bank 237 and account 10 become the title's own, and 756 and 20 move
        // to the correspondent columns.
        type(e.Edit("CODIGO_BANCO"), "756");
        type(e.Edit("NUMERO_CONTA"), "111");
        QTest::mouseClick(e.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
        EXPECT_FALSE(e.isVisible()) << qPrintable(lastMessage());
    });
    QTest::mouseClick(list->B_Novo, Qt::LeftButton);
    // Collected through the correspondent's account; the chosen one is kept as correspondent.
    EXPECT_EQ(conta(), "237/10/756/20");
    // The list's current row must show the swapped numbers too, without a new search.
    EXPECT_EQ(q().FieldByName("NUMERO_CONTA_CORRES").AsString(), "111");
    EXPECT_EQ(q().FieldByName("NUMERO_CONTA").AsString(), "222");

    // Saved without an approval state, the manual title would show the restricted set; in
    // preparation its value can be changed.
    session.Execute("UPDATE praxo_fin.titulo_receber SET situacao_aprovacao = 'P'");
    pressSearch();
    ASSERT_FALSE(q().IsEmpty());
    // The stored row now names account 10, which has no correspondent of its own. Both an
    // unchanged save and one with another value must leave the four columns as they are, neither
    // swapping back nor emptying them.
    for (const char* valor : {"", "750"}) {  // unchanged, then with another value
        SCOPED_TRACE(valor);
        whenEditorShows([&](TF_Titulo_Receber_Novo_Detalhe& e) {
            // Asks whether the panel is shown within the editor, apart from whether the editor
            // itself is on screen.
            EXPECT_TRUE(e.Panel_Correspondente->isVisibleTo(&e));
            if (*valor)
                type(e.Edit("VALOR"), valor);
            QTest::mouseClick(e.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
            EXPECT_FALSE(e.isVisible()) << qPrintable(lastMessage());
        });
        QTest::mouseClick(list->B_Altera, Qt::LeftButton);
        EXPECT_EQ(conta(), "237/10/756/20");
    }
    EXPECT_DOUBLE_EQ(stored("SELECT valor FROM praxo_fin.titulo_receber").toDouble(), 750);
}

TEST_F(TitleScreenTest, InstalmentsWithoutAValueOnlyAskForIt) {
    whenEditorShows([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_TRUE(e.B_GerarParcelas->isEnabled());
        QTest::mouseClick(e.B_GerarParcelas, Qt::LeftButton);
        EXPECT_EQ(lastMessage().toStdString(), "Valor deve ser digitado !");
        // The request for the value must not post or cancel the new row, so the clerk can type it
        // and try again.
        EXPECT_EQ(q().State(), DatasetState::Insert);
    });
    QTest::mouseClick(list->B_Novo, Qt::LeftButton);
    // No instalment was written, and the row left in the editor was discarded by the No given on
    // leaving.
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.titulo_receber").toInt(), 0);
}

TEST_F(TitleScreenTest, RowRefreshShowsTheStoredTitleWithoutWritingIt) {
    storeTitle(101, "R", 100, 10);
    pressSearch();
    ASSERT_TRUE(q().Locate("CHAVE", 101));
    // Changes the stored row behind the list, as another user might, so the values held by the
    // dataset are now out of date.
    session.Execute("UPDATE praxo_fin.titulo_receber SET valor = 321, data_vencimento = current_date + 40");
    q().Edit();
    editor().AtualizaTituloReceber();
    // The refresh replaces the old value and due date in the edited row with the stored ones, and
    // the edit stays open, so the caller can go on with current figures.
    EXPECT_DOUBLE_EQ(q().FieldByName("VALOR").AsFloat(), 321);
    EXPECT_EQ(q().FieldByName("DATA_VENCIMENTO").AsDate(), QDate::currentDate().addDays(40));
    EXPECT_EQ(q().State(), DatasetState::Edit);
    EXPECT_EQ(stored("SELECT count(*) FROM praxo.clausula_in WHERE chave = 43").toInt(), 1);
    // After cancelling, nothing may be waiting to be written: the values taken over came from the
    // table and do not count as the clerk's changes.
    q().Cancel();
    EXPECT_FALSE(q().UpdatesPending());
}

} // namespace

namespace {

// The text of a PDF as pdftotext lays it out; empty when the tool is missing.
QString pdfText(const QByteArray& pdf) {
    // The directory and the file in it vanish when the function returns, so the tool has to finish
    // before that, which the wait below ensures.
    QTemporaryDir dir;
    QFile file(dir.filePath("r.pdf"));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(pdf);
    // Closing writes out what is still buffered; the other process would otherwise read a
    // shortened file.
    file.close();
    QProcess tool;
    // The layout option keeps the columns of the page side by side, and the final dash sends the
    // text to standard output, where it is read without a second file.
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file.fileName(), QStringLiteral("-")});
    // Half a minute is the limit. A tool that cannot be started and one that does not finish in
    // time both give an empty text, which callers take as a reason to leave the text checks out.
    if (!tool.waitForFinished(30000))
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives empty bytes, the same as an empty file, so callers check
    // beforehand that it was written.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(TitleScreenTest, PrintedListShowsTheSearchAndItsTotals) {
    storeTitle(201, "P-1", 100.10, 10, "UPDATE praxo_fin.titulo_receber SET valor_recebido = 0 WHERE sequencial_titulo_receber = :c");
    storeTitle(202, "P-2", 200.20, 10);
    storeTitle(203, "P-3", 1000, 10);
    pressSearch();
    TF_Listagem listagem;
    list->MontaListagem(listagem);
    EXPECT_EQ(listagem.QRLabel1, "Listagem de Títulos a Receber");
    // 100,10 + 200,20 + 1000,00 = 1300,30. The same total is looked for in the printed text below,
    // written as 1.300,30.
    EXPECT_DOUBLE_EQ(listagem.Soma("VALOR"), 1300.30);
    EXPECT_EQ(listagem.Paginas(), 1);
    QStringList titulos;
    for (const ListagemColuna& c : listagem.Colunas)
        titulos << c.titulo;
    EXPECT_EQ(titulos, QStringList({"Emp.", "Chave", "Esp.", "Número", "Favorecido", "Emissão", "Vencimento",
                                    "Vr. Original", "Vr. Recebido", "Vr. Atualizado"}));

    QTemporaryDir dir;
    ASSERT_TRUE(listagem.ExportaPdf(dir.filePath("lista.pdf")));
    const QString texto = pdfText(readFile(dir.filePath("lista.pdf")));
    // The totals, pages and headings above have been checked without the tool. Skipping here ends
    // the test, so what follows runs only where the PDF can be read.
    if (texto.isEmpty())
        GTEST_SKIP() << "pdftotext not installed (Debian package poppler-utils)";
    EXPECT_TRUE(texto.contains("[X] Abertos")) << qPrintable(texto);
    // The blank inside the brackets may come out as one or two characters when the page is turned
    // into text, so both forms are accepted.
    EXPECT_TRUE(texto.contains("[ ] Liquidados") || texto.contains("[  ] Liquidados")) << qPrintable(texto);
    // The gap between the label and the amount depends on the column widths, so any run of blanks
    // is allowed.
    EXPECT_TRUE(texto.contains(QRegularExpression("Total\\s+1\\.300,30"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains("200,20")) << qPrintable(texto);

    // The print button previews the same listing, a page of it.
    int paginas = -1;
    // The runner only counts the preview's pages and closes it as rejected. The count starts at
    // -1, so a button that opens no preview cannot pass for one with a page.
    SetModalRunner([&](QDialog& dialog) {
        if (auto* preview = dynamic_cast<TF_Preview*>(&dialog))
            paginas = preview->PageCount();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(list->B_Print, Qt::LeftButton);
    EXPECT_EQ(paginas, 1);
}

TEST_F(TitleScreenTest, SingleTitleReportIsKeptWithTheTitleOrShown) {
    storeTitle(301, "R-1", 1234.56, 10, "UPDATE praxo_fin.titulo_receber SET observacao = 'ENVIAR AO SETOR', codigo_indice = 1 "
                                        "WHERE sequencial_titulo_receber = :c");
    // The last argument chooses between the two outcomes: true stores the report with the title
    // without showing it, false opens the preview.
    list->GeraRelatorio(301, QDate::currentDate(), true);
    list->GeraRelatorio(301, QDate::currentDate(), true);  // a second report replaces the first
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.titulo_receber_anexo WHERE sequencial_titulo_receber = 301").toInt(), 1);
    const QString nome = stored("SELECT nome_relatorio FROM praxo_fin.titulo_receber_anexo").toString();
    // The name is made of TR, the title's key, and groups of eight and six digits. The digits
    // change with each run, so only their shape is checked.
    EXPECT_TRUE(QRegularExpression("^TR301_\\d{8}_\\d{6}\\.PDF$").match(nome).hasMatch()) << qPrintable(nome);
    const QByteArray pdf = stored("SELECT relatorio_aprovacao FROM praxo_fin.titulo_receber_anexo").toByteArray();
    // A PDF begins with this mark, so the check proves that the stored bytes are the document
    // itself even when its text cannot be read.
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    const QString texto = pdfText(pdf);
    if (!texto.isEmpty()) {
        for (const char* esperado : {"Título a Receber Manual", "R-1", "(01) MATRIZ LTDA", "DM - DUPLICATA MERCANTIL",
                                     "1 - CLIENTE ATIVO LTDA", "3101 - VENDAS", "REAL", "1.234,56", "ENVIAR AO SETOR",
                                     "QUARLEND Software", "Usuário: praxo_app"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << qPrintable(texto);
    }

    int mostrados = 0;
    SetModalRunner([&](QDialog& dialog) {
        // Adds one for each preview and nothing for another dialog, so the count can be compared
        // again after the calls that must not show any.
        mostrados += dynamic_cast<TF_Preview*>(&dialog) != nullptr;
        return int(QDialog::Rejected);
    });
    list->GeraRelatorio(301, QDate::currentDate(), false);
    EXPECT_EQ(mostrados, 1);
    // Only the number of dialogs matters here: the storing form has nobody to tell that the title
    // does not exist, so nothing may be added to the record.
    const size_t antes = dialogs->Shown().size();
    list->GeraRelatorio(9999, QDate::currentDate(), true);  // no title, no file: silent
    EXPECT_EQ(dialogs->Shown().size(), antes);
    list->GeraRelatorio(9999, QDate::currentDate(), false);
    // The showing form does tell the clerk, and since there is nothing to preview the count of
    // previews stays at 1.
    EXPECT_EQ(lastMessage(), "Não Existe dados para ser impresso.");
    EXPECT_EQ(mostrados, 1);
}

TEST_F(TitleScreenTest, GeradoCellOpensTheTitlesLogWhenItHasOne) {
    storeTitle(401, "L-1", 100, 10);
    storeTitle(402, "L-2", 100, 10);
    // Two entries for title 401 and none for 402, stored before the search because the list learns
    // only then which titles have a log.
    list->InsereInconsistencia(401, "primeira");
    list->InsereInconsistencia(401, "segunda");
    pressSearch();
    auto* delegate = dynamic_cast<TitleGridDelegate*>(list->view_TituloReceber->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const int gerado = q().FieldIndex("GERADO");
    ASSERT_TRUE(q().Locate("CHAVE", 401));
    // Grid rows count from 0 and RecNo from 1. Both rows are looked up by key, so the test does
    // not depend on the list's order.
    const int comLog = q().RecNo() - 1;
    ASSERT_TRUE(q().Locate("CHAVE", 402));
    const int semLog = q().RecNo() - 1;
    auto* model = list->view_TituloReceber->model();
    // The button needs both conditions: the GERADO column and a title with entries. The next two
    // checks take one of them away in turn.
    EXPECT_TRUE(delegate->TemBotao(model->index(comLog, gerado)));
    EXPECT_FALSE(delegate->TemBotao(model->index(semLog, gerado)));
    EXPECT_FALSE(delegate->TemBotao(model->index(comLog, q().FieldIndex("VALOR"))));

    QStringList mensagens;
    QString titulo;
    // The viewer is read while it is open, as its rows belong to that visit; the strings outlive
    // it for the checks below.
    SetModalRunner([&](QDialog& dialog) {
        if (auto* viewer = dynamic_cast<TF_Titulo_Receber_Inconsistencias*>(&dialog)) {
            titulo = viewer->windowTitle();
            Dataset& d = *viewer->Q_Inconsistencias;
            for (d.First(); !d.Eof(); d.Next())
                mensagens << d.FieldByName("MENSAGEM").AsString();
        }
        return int(QDialog::Rejected);
    });
    // The current title at this point is 402, left there by the last lookup. The click is on the
    // other row, so it also has to make that title current, or the log shown would be for the
    // wrong one.
    delegate->OnBotaoInconsistencia(comLog);
    EXPECT_EQ(titulo, "Detalhes Inconsistência");
    EXPECT_EQ(mensagens, QStringList({"primeira", "segunda"}));
    EXPECT_EQ(q().FieldByName("CHAVE").AsInteger(), 401);
}

// A refused code keeps the focus in its field and its refusal is shown once; an accepted
// code lets the focus go on. Each refusing exit of a new title's code fields.
TEST_F(TitleScreenTest, ARefusedCodeKeepsTheFocusInItsFieldAndAnAcceptedOneLetsItGo) {
    struct Caso {
        const char* campo;
        const char* recusado;
        const char* mensagem;
        const char* aceito;
    };
    // Code 2 is refused for all four people because its entity is inactive, and code 1 is
    // accepted. The empenho 9999 is in no stored row, and its refusal has a wording of its own.
    const Caso casos[] = {
        {"CODIGO_CLIENTE", "2", "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", "1"},
        {"CODIGO_CEDENTE", "2", "Atenção! Esse Cedente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", "1"},
        {"CODIGO_CLIENTE_EMITENTE", "2", "Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
         "1"},
        {"CODIGO_REPRESENTANTE", "2", "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", "1"},
        {"CODIGO_EMPENHO", "9999", "Empenho Desativado!!", "3101"},
    };
    const auto digitaESai = test::TypeAndLeaveWithTab;
    auto mensagens = [&] {
        QStringList m;
        for (const ShownDialog& d : dialogs->Shown())
            m << d.text;
        return m;
    };
    bool visto = false;
    whenEditorShows([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        visto = true;
        e.activateWindow();
        // The focus is only meaningful in the active window, so typing starts once the editor has
        // become active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.campo);
            QLineEdit* edit = e.Edit(QLatin1String(c.campo));
            // A field that is locked or hidden would take no text and leave the focus elsewhere,
            // which would look like a failure of the refusal.
            ASSERT_TRUE(edit && edit->isVisible() && edit->isEnabled() && !edit->isReadOnly());
            dialogs->ClearShown();
            digitaESai(edit, c.recusado);
            // Comparing the whole list catches a refusal shown twice, for example once for the key
            // and again for the loss of focus it causes.
            EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(QApplication::focusWidget(), edit)
                << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "");
            dialogs->ClearShown();
            // Typed right after the refusal in the same field, so it also shows that a refused
            // code does not leave the field stuck.
            digitaESai(edit, c.aceito);
            EXPECT_TRUE(mensagens().isEmpty()) << qPrintable(mensagens().join(" | "));
            EXPECT_NE(QApplication::focusWidget(), edit);
        }
    });
    QTest::mouseClick(list->B_Novo, Qt::LeftButton);
    EXPECT_TRUE(visto);
}

// "Novo" opens the editor with the new title's defaults in its fields, before any key.
TEST_F(TitleScreenTest, ANewTitleShowsItsDefaultsBeforeTheFirstKey) {
    QMap<QString, QString> shown;
    const char* fields[] = {"CHAVE", "CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "DATA_EMISSAO", "CODIGO_ESPECIE",
                            "CODIGO_INDICE", "NUMERO_TITULO_BANCO"};
    // The texts are copied while the editor is open, before any key. A field that the editor lacks
    // is left out of the map, reads as empty later and fails its comparison if a value is
    // expected.
    whenEditorShows([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        for (const char* f : fields)
            if (QLineEdit* l = e.Edit(QLatin1String(f)))
                shown[QLatin1String(f)] = l->text();
    });
    QTest::mouseClick(list->B_Novo, Qt::LeftButton);
    const struct {
        const char* field;
        // CODIGO_ESPECIE shows the species' letters, NP, for the greatest species stored, while
        // the company, the index and the others show their codes as they are.
        QString expected;
    } cases[] = {{"CODIGO_EMPRESA", "1"},
                 {"CODIGO_EMPRESA_LOCAL", "1"},
                 {"DATA_EMISSAO", QDate::currentDate().toString("dd/MM/yyyy")},
                 {"CODIGO_ESPECIE", "NP"},
                 {"CODIGO_INDICE", "1"},
                 {"NUMERO_TITULO_BANCO", "."}};
    for (const auto& c : cases)
        EXPECT_EQ(shown.value(QLatin1String(c.field)), c.expected) << c.field;
    // The key has no fixed value, but it must already be assigned when the editor opens, ahead of
    // any save.
    EXPECT_GT(shown.value("CHAVE").toLongLong(), 0);
}

// A settled title keeps the money its settlement used: in its editor the value and the due
// dates cannot be typed over, and a save that still carries a changed value is refused
// naming the settlement; the database keeps the settled amounts.
TEST_F(TitleScreenTest, ASettledTitleKeepsTheValueAndDatesItsSettlementUsed) {
    storeTitle(1001, "LIQ-1001", 1500, 10,
               "UPDATE praxo_fin.titulo_receber SET data_baixa = current_date - 1, valor_recebido = 1500 "
               "WHERE sequencial_titulo_receber = :c");
    pressSearch();
    // A settled title is found only with the Liquidados box ticked. The other two boxes are passed
    // as they stand, so the click helper touches just this one.
    clickStatus(list->CB_Abertos->isChecked(), true, list->CB_Vencidos->isChecked());
    pressSearch();
    ASSERT_TRUE(q().Locate("CHAVE", 1001));
    // The three columns are joined with ||, which gives null as soon as one is null; the stored
    // title fills all of them, so any change in one shows in the text.
    const QString antes = stored("SELECT valor || '|' || data_vencimento || '|' || valor_recebido FROM praxo_fin.titulo_receber "
                                 "WHERE sequencial_titulo_receber = 1001").toString();
    QStringList digitados;
    QString recusa;
    whenEditorShows([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        // A 9 is typed at the end of each field, which would turn 1.500,00 or a date into
        // something else if the control took it. Any field that is not read-only is noted by name,
        // so a failure says which one.
        for (const char* f : {"VALOR", "DATA_VENCIMENTO", "DATA_VENCIMENTO_ORIGINAL"}) {
            QLineEdit* l = e.Edit(QLatin1String(f));
            l->window()->activateWindow();
            l->setFocus();
            QTest::keyClick(l, Qt::Key_End);
            QTest::keyClicks(l, QStringLiteral("9"));
            QTest::keyClick(l, Qt::Key_Tab);
            if (!l->isReadOnly())
                digitados << QLatin1String(f);
        }
        // Whatever road changes it, the save refuses it.
        q().FieldByName("VALOR").SetAsFloat(9999);
        // The locks cover only the controls. The value has been changed in the row itself just
        // above, so this click tests the second barrier, the one in the save.
        QTest::mouseClick(e.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
        recusa = lastMessage();
    });
    QTest::mouseClick(list->B_Altera, Qt::LeftButton);
    EXPECT_EQ(digitados, QStringList());
    // The refusal must tell the clerk which title, which settled amount and which field are
    // concerned.
    EXPECT_TRUE(recusa.contains("LIQ-1001") && recusa.contains("1.500,00") && recusa.contains("\"Valor\"")) << qPrintable(recusa);
    EXPECT_EQ(stored("SELECT valor || '|' || data_vencimento || '|' || valor_recebido FROM praxo_fin.titulo_receber "
                     "WHERE sequencial_titulo_receber = 1001").toString(),
              antes);
}

// Every field a settlement used, through the editor of a settled title: its control takes
// no key when the title opens (the discount date too, beside a discount) and after a save
// the settlement allows (whose rules free the discount again); and a row changed under the
// form, as another screen may leave it, is refused on save naming the settlement and the
// field, the database keeping what was settled.
TEST_F(TitleScreenTest, EveryFieldASettlementUsedIsLockedAndItsChangeRefused) {
    // Settles the title with every one of the amounts filled, as an empty column could not show
    // whether its value had been kept.
    const char* liquida =
        "UPDATE praxo_fin.titulo_receber SET data_baixa = current_date - 1, valor_recebido = 1500, multa = 2, "
        "mora_diaria = 1, desconto = 5, data_desconto = current_date + 5, abatimento = 10, despesas = 4 "
        "WHERE sequencial_titulo_receber = :c";
    storeTitle(1001, "LIQ-1001", 1500, 10, liquida);
    const QDate depois = QDate::currentDate().addDays(40);
    // A row of the table serves both halves of the test: naTela says whether the typing half can
    // try the field, and alterado is what the second half puts in the row. Abatimento has no
    // control here, so only the save protects it.
    const struct {
        const char* coluna;
        const char* rotulo;  // as the refusal names it
        bool naTela;         // the editor shows a control for it
        QVariant alterado;   // what another road leaves in the row
    } campos[] = {
        {"VALOR", "Valor", true, 9999.0},
        {"DATA_VENCIMENTO_ORIGINAL", "Vencimento Original", true, depois},
        {"DATA_VENCIMENTO", "Vencimento", true, depois},
        {"MULTA", "Multa", true, 7.0},
        {"MORA_DIARIA", "Mora Diária", true, 3.0},
        {"DESCONTO", "Desconto", true, 9.0},
        {"DATA_DESCONTO", "Desconto Até", true, depois},
        {"ABATIMENTO", "Abatimento", false, 50.0},
        {"DESPESAS", "Despesas", true, 12.0},
    };
    // One text with every settled column, compared before and after each attempt, so a refused
    // field that altered a neighbouring column would be noticed too.
    const QString gravado = QStringLiteral(
        "SELECT concat_ws('|', valor, data_vencimento_original, data_vencimento, multa, mora_diaria, desconto, data_desconto, "
        "abatimento, despesas, valor_recebido, data_baixa) FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 1001");
    const QString antes = stored(gravado).toString();
    ASSERT_FALSE(list->CB_Liquidados->isChecked());
    // The box is off at the start and the title is settled, so it has to be ticked before the
    // search can find it.
    QTest::mouseClick(list->CB_Liquidados, Qt::LeftButton);
    ASSERT_TRUE(list->CB_Liquidados->isChecked());
    QTest::mouseClick(list->B_Pesquisa, Qt::LeftButton);

    // The clerk types into each control and leaves it; what each shows afterwards.
    auto digita = [&](TF_Titulo_Receber_Novo_Detalhe& e, const char* momento) {
        for (const auto& c : campos) {
            if (!c.naTela)
                continue;
            // The control is found by its object name, built from the column's name, so renaming
            // an editor control means changing this too.
            QLineEdit* l = e.findChild<QLineEdit*>(QStringLiteral("DBEdit_") + QLatin1String(c.coluna));
            ASSERT_NE(l, nullptr) << c.coluna;
            const QString mostrado = l->text();
            l->window()->activateWindow();
            l->setFocus();
            QTest::keyClick(l, Qt::Key_End);
            QTest::keyClicks(l, QStringLiteral("9"));
            QTest::keyClick(l, Qt::Key_Tab);
            // Two things are asked of each control: its text is the same after the 9 and the Tab,
            // and it is read-only or disabled. The first catches a control that only looks locked.
            EXPECT_EQ(l->text().toStdString(), mostrado.toStdString()) << momento << ": " << c.coluna;
            EXPECT_TRUE(l->isReadOnly() || !l->isEnabled()) << momento << ": " << c.coluna;
        }
    };
    whenEditorShows([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        digita(e, "opened");
        // A save the settlement allows: the observation only.
        e.DBMemo_Observacao->setFocus();
        // The observation is not among the settled fields, so changing it alone gives a save that
        // has to be accepted.
        QTest::keyClicks(e.DBMemo_Observacao, QStringLiteral("conferido"));
        dialogs->ClearShown();
        QTest::mouseClick(e.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
        EXPECT_TRUE(lastMessage().isEmpty()) << qPrintable(lastMessage());
        // Saving runs the editor's rules again, and some of them open fields according to the
        // row's contents. The controls are tried once more to show that the settlement still has
        // the last word.
        digita(e, "saved");
    });
    QTest::mouseClick(list->B_Altera, Qt::LeftButton);
    EXPECT_EQ(stored("SELECT observacao FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 1001").toString(),
              QStringLiteral("conferido"));
    // The save has written the observation and left every settled column as it was.
    EXPECT_EQ(stored(gravado).toString().toStdString(), antes.toStdString());

    for (const auto& c : campos) {
        SCOPED_TRACE(c.coluna);
        ASSERT_TRUE(q().Locate("CHAVE", 1001));
        QString recusa;
        whenEditorShows([&](TF_Titulo_Receber_Novo_Detalhe& e) {
            // Writes to the row directly, past the locked controls. The editor is then left with
            // No by the helper, so each field is tried on a row without the change of the one
            // before.
            q().FieldByName(QLatin1String(c.coluna)).SetValue(c.alterado);
            dialogs->ClearShown();
            QTest::mouseClick(e.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
            recusa = lastMessage();
        });
        QTest::mouseClick(list->B_Altera, Qt::LeftButton);
        EXPECT_TRUE(recusa.contains("LIQ-1001") && recusa.contains("1.500,00") &&
                    recusa.contains(QLatin1Char('"') + QString::fromUtf8(c.rotulo) + QLatin1Char('"')))
            << qPrintable(recusa);
        EXPECT_EQ(stored(gravado).toString().toStdString(), antes.toStdString());
    }
}

// The client's CNPJ reads as a CNPJ in the editor and in the client search's "CGC" column;
// the client chosen is the one stored.
TEST_F(TitleScreenTest, TheClientsCnpjIsShownMaskedInTheEditorAndTheSearch) {
    QString rotulo, coluna;
    // One runner serves both windows and is entered twice: F3 in the editor opens the client
    // search, whose visit runs from start to end while the editor's action is still waiting at
    // that key.
    SetModalRunner([&](QDialog& dialog) {
        dialog.show();
        dialog.setResult(QDialog::Rejected);
        if (auto* e = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe*>(&dialog)) {
            QLineEdit* cliente = e->Edit("CODIGO_CLIENTE");
            e->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(e));
            cliente->setFocus();
            QTest::keyClick(cliente, Qt::Key_F3);
            // Read after the search has closed, so the label reflects the client chosen there.
            rotulo = e->Label_CNPJ->text();
            dialogs->QueueButton(mbNo);
            QTest::mouseClick(e->findChild<QToolButton*>("B_Sair"), Qt::LeftButton);
        } else if (auto* busca = dynamic_cast<TF_PesquisaGlobal2*>(&dialog)) {
            Query& q = busca->DialogQuery();
            TDBGrid* grade = busca->DBGrid1;
            // Looks for the column by its heading and for the row by the masked beginning 12. with
            // its point. An unmasked number starts with 1234 and is not picked up, which leaves
            // the text empty and fails the check.
            for (int c = 0; c < grade->model()->columnCount(); ++c)
                if (grade->model()->headerData(c, Qt::Horizontal).toString() == "CGC")
                    for (int r = 0; r < grade->model()->rowCount(); ++r)
                        if (grade->model()->index(r, c).data().toString().startsWith("12."))
                            coluna = grade->model()->index(r, c).data().toString();
            // The row is chosen by its code, and OK is pressed only if it was found. Otherwise the
            // search ends as rejected and the editor's label cannot show the expected number.
            if (q.Locate("Código", 1))
                QTest::mouseClick(busca->B_OK, Qt::LeftButton);
        }
        return dialog.result();
    });
    QTest::mouseClick(list->B_Novo, Qt::LeftButton);
    EXPECT_EQ(coluna, "12.345.678/0001-95");
    EXPECT_EQ(rotulo, "12.345.678/0001-95");
}

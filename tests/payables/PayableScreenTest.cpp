// The payable-title list and its editor over a fresh database: the situation boxes, the
// search operators, the refund a merchandise return enters, the insert defaults, the save
// and delete refusals, and the fixtures of what must never be written: a failing cost
// generation inside the host's transaction, an origin change closed without saving, a
// title shown read-only.
#include "support/ClickMark.h"
#include "support/TypeAndLeave.h"
#include "host/Commands.h"
#include "payables/PayableQuery.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/TF_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "forms/base/CachedQuery.h"
#include "forms/base/TF_PesquisaGlobal.h"
#include "forms/base/TF_PesquisaGlobal2.h"
#include "forms/base/TF_Listagem.h"
#include "forms/base/TF_Preview.h"

#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/WindowPolish.h"

#include "database/KeyWindow.h"
#include "database/Query.h"
#include "database/Session.h"
#include "platform/Clock.h"
#include "platform/DatasetWindow.h"
#include "platform/Errors.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Shell.h"
#include "support/PressButton.h"
#include "support/QtTestEnvironment.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QComboBox>
#include <QGroupBox>
#include <QMap>
#include <QTabBar>
#include <QHeaderView>
#include <QInputDevice>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>

using namespace praxo;

namespace {

// The base data has no titles; the cases store their own. Supplier 1 is active, 2 blocked and 3
// inactive, while 4 is active itself but belongs to an inactive entity, so the different refusals
// can be told apart. Company 1 allows a due date up to 30 days ahead. All three species are
// granted to the user, and both budget items belong to the expense group.
const char* kFixture = R"SQL(
INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social, codigo_indice) VALUES (1, 'MATRIZ LTDA', 1), (2, 'FILIAL LTDA', 1);
INSERT INTO praxo_fin.indice (codigo_indice, descricao, cifra) VALUES (1, 'REAL', 'R$'), (2, 'DÓLAR', 'US$');
UPDATE praxo.config_praxo SET moeda_nacional = 1;
INSERT INTO praxo_fin.especie_titulo VALUES (1, 'DUP', 'DUPLICATA'), (2, 'TIT', 'TÍTULO'), (3, 'NF', 'NOTA FISCAL');
INSERT INTO praxo_fin.especie_titulo_usuario VALUES (1, 'PRAXO_APP'), (2, 'PRAXO_APP'), (3, 'PRAXO_APP');
INSERT INTO praxo_ven.entidade (id_entidade, nome, ativa) VALUES (1, 'ATIVA', 1), (2, 'INATIVA', 0);
INSERT INTO praxo_mat.fornecedor (codigo_fornecedor, razao_social, cgc, situacao, id_entidade) VALUES
  (1, 'FORNECEDOR ATIVO LTDA', '11444777000161', 'A', 1), (2, 'FORNECEDOR BLOQUEADO LTDA', NULL, 'B', 1),
  (3, 'FORNECEDOR INATIVO LTDA', NULL, 'I', 1), (4, 'ENTIDADE INATIVA LTDA', NULL, 'A', 2);
INSERT INTO praxo_fin.parametros (codigo_empresa, dias_vencimento_futuro_pagar) VALUES (1, 30), (2, 0);
INSERT INTO praxo_rh.funcionario (id_funcionario, username, visualizar_titulo_pagar) VALUES (1, 'praxo_app', 1);
INSERT INTO praxo_ger.grupo_empenho VALUES (1, 'DESPESAS', 'D');
INSERT INTO praxo_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho) VALUES ('4101', 'MATERIAL', 1), ('4102', 'FRETE', 1);
)SQL";

// Each case gets a fresh database, a session connected as the host does and a list form with its
// editor. Dialogs do not block: ScriptedDialogs answers the messages, and a modal runner set by
// the case plays the clerk in any window opened modally. A case usually stores titles, opens the
// list on one of them with Abre, presses a button and then compares the database, the messages and
// the values noted during the visit.
class PayableScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        QInputDevice::devices();
        test::EnsureQtApplication();
        db = std::make_unique<test::TestDatabase>();
        db->AdminExec(QString::fromUtf8(kFixture));
        session.Adopt(db->ConnectAsHost(1));
        dialogs = std::make_shared<ScriptedDialogs>();
        dialogs->SetDefaultConfirmation(true);
        SetDialogBackend(dialogs);
        list = std::make_unique<TF_Titulo_Pagar>(session);
    }
    // GoogleTest runs this also when SetUp stopped early, so dialogs may still be null. After a
    // failure the dialogs shown are printed, since they often tell why a window stayed open. The
    // list goes first, while its session lives and the backends are in place; then the global
    // runner, backend and clock are put back for the next case.
    void TearDown() override {
        if (HasFailure() && dialogs)
            for (const ShownDialog& d : dialogs->Shown())
                std::fprintf(stderr, "shown %s: %s\n", qPrintable(d.kind), qPrintable(d.text + " " + d.detail));
        list.reset();
        SetModalRunner({});
        SetDialogBackend(nullptr);
        SetLocalClock({});
    }

    PayableQuery& q() { return *list->Q_TituloPagar; }
    TF_Titulo_Pagar_Detalhe& editor() { return *list->F_Titulo_Pagar_Detalhe; }
    QVariant stored(const QString& sql) { return session.SelectValue(sql); }
    // The texts in the order they were shown, so back() is the latest one. The list grows over the
    // whole case unless ClearShown is called between steps.
    QStringList messages() const {
        QStringList m;
        for (const ShownDialog& d : dialogs->Shown())
            m << d.text;
        return m;
    }

    // A stored title, as other screens leave them; `extra` runs with :c bound to its key.
    void storeTitle(int chave, const QString& numero, int vencimentoDias, const char* extra = "", const char* origem = "D") {
        // The row is written directly, past the editor's checks: company 1 twice, supplier 1,
        // species DUP, value 100, issued 10 days ago. The original and the current due date are
        // the same, the given number of days from today. With 5 the title has a 15-day term, a
        // figure several cases rely on.
        session.Execute(QStringLiteral(
                            "INSERT INTO praxo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
                            "codigo_fornecedor, numero_titulo, sequencial_especie_titulo, origem, codigo_indice, usuario_criacao, "
                            "data_emissao, data_vencimento_original, data_vencimento, valor) VALUES "
                            "(:c, 1, 1, 1, :n, 1, :o, 1, 'praxo_app', current_date - 10, current_date + CAST(:d AS integer), "
                            "current_date + CAST(:d AS integer), 100)"),
                        {{"c", chave}, {"n", numero}, {"d", vencimentoDias}, {"o", QString::fromLatin1(origem)}});
        // The text is cut at each semicolon, so a statement here must not hold one inside a
        // literal. The key is bound as :c for each statement.
        for (const QString& sql : QString::fromUtf8(extra).split(';', Qt::SkipEmptyParts))
            session.Execute(sql, {{"c", chave}});
    }
    // Walks the list to its end, which moves the current row. The keys come back sorted, so a
    // comparison with them says which titles were found and nothing about the order the list shows
    // them in.
    QList<int> keys() {
        QList<int> k;
        for (q().First(); !q().Eof(); q().Next())
            k << q().FieldByName("SEQUENCIAL_TITULO_PAGAR").AsInteger();
        std::sort(k.begin(), k.end());
        return k;
    }

    // The list shown and active, as the clerk has it before using its search.
    void showList() {
        // A list already on screen is left alone, so a second step does not disturb the focus.
        if (list->isVisible())
            return;
        list->show();
        test::MakeActive(*list);
    }
    // Pesquisa, pressed as the clerk presses it.
    void pressSearch() {
        showList();
        QTest::mouseClick(list->B_Pesquisa, Qt::LeftButton);
    }
    // The search field walked to with the arrow keys; the fields count from 0.
    void chooseField(int campo) {
        showList();
        test::ChooseWithArrows(list->ComboBox1, list->ComboBox1->itemText(campo));
        EXPECT_EQ(list->ComboBox1->currentIndex(), campo);
    }
    // The comparison walked to with the arrow keys.
    void chooseComparison(const char* comparacao) {
        showList();
        test::ChooseWithArrows(list->ComboBox2, QString::fromUtf8(comparacao));
        EXPECT_EQ(list->ComboBox2->currentText(), QString::fromUtf8(comparacao));
    }
    // Leaves an editor as a clerk does: Sair, answering "Não" to saving.
    void leaveWithoutSaving(QDialog& dialog) {
        // The answer is queued before the press because the question is answered while the press
        // is still being handled. Without it the default answer is yes and the title would be
        // saved.
        dialogs->QueueButton(mbNo);
        EXPECT_TRUE(test::Press(dialog.findChild<QToolButton*>("B_Sair")));
    }
    // The same for an editor the visit left open; the dialog's result.
    int leaveIfOpen(QDialog& dialog) {
        if (dialog.isVisible())
            leaveWithoutSaving(dialog);
        return dialog.result();
    }

    // The editor's visit: `act` runs on the shown editor; Sair (answering No) ends it.
    void whenEditorShows(std::function<void(TF_Titulo_Pagar_Detalhe&)> act) {
        // The runner stays installed for later windows until another replaces it or TearDown
        // removes it, so one call can serve several visits. The editor is one object used again
        // and again; its result is set to Rejected so that an earlier visit's result cannot be
        // returned. The action runs between showing and leaving, which makes it the one moment to
        // read what the clerk sees.
        SetModalRunner([this, act](QDialog& dialog) {
            dialog.show();
            dialog.setResult(QDialog::Rejected);
            if (auto* e = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(&dialog))
                act(*e);
            return leaveIfOpen(dialog);
        });
    }
    // Types into the edit as the clerk does, in the active window, and leaves it with Tab.
    static void type(QLineEdit* edit, const QString& text) { test::TypeInActiveWindow(edit, text); }
    static QLineEdit* edit(TF_Titulo_Pagar_Detalhe& e, const char* name) { return e.findChild<QLineEdit*>(name); }
    // The grid's column under that caption; -1 when none.
    static int coluna(TDBGrid& grade, const char* titulo) {
        // Found by caption and not by position, so reordering the grid's columns does not break
        // the cases.
        for (int c = 0; c < grade.model()->columnCount(); ++c)
            if (grade.model()->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(titulo))
                return c;
        return -1;
    }

    // Reverse destruction takes the list first, then the dialogs, the session and last the
    // database, so nothing outlives what it uses. The list keeps working on this session, which is
    // why the declaration order matters.
    std::unique_ptr<test::TestDatabase> db;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TF_Titulo_Pagar> list;
};

// Five titles cover open and paid against due later, due today and overdue. A title due today
// counts as not yet overdue, so 11 goes with 10.
TEST_F(PayableScreenTest, TheSituationBoxesChooseOpenPaidAndOverdueTitles) {
    storeTitle(10, "ABERTO", 5);
    storeTitle(11, "HOJE", 0);
    storeTitle(12, "VENCIDO", -5);
    storeTitle(13, "PAGO-FUTURO", 5, "UPDATE praxo_fin.titulo_pagar SET data_baixa = current_date WHERE sequencial_titulo_pagar = :c");
    storeTitle(14, "PAGO-VENCIDO", -5, "UPDATE praxo_fin.titulo_pagar SET data_baixa = current_date WHERE sequencial_titulo_pagar = :c");
    // The boxes do not simply add up. Open alone leaves out the overdue 12, and open with paid
    // still leaves it out although the paid 14 was due earlier. Paid with overdue narrows to what
    // fell due in the past, paid or not: 12 and 14. Overdue alone means unpaid, so just 12. No box
    // ticked lists the same five titles as all three.
    const struct {
        bool a, l, v;
        QList<int> rows;
    } cases[] = {
        {true, false, false, {10, 11}},         {true, true, false, {10, 11, 13, 14}}, {true, false, true, {10, 11, 12}},
        {false, true, false, {13, 14}},         {false, true, true, {12, 14}},         {false, false, true, {12}},
        {true, true, true, {10, 11, 12, 13, 14}}, {false, false, false, {10, 11, 12, 13, 14}},
    };
    for (const auto& c : cases) {
        showList();
        ASSERT_TRUE(test::ClickMarkTo(list->CheckBox1, c.a));
        ASSERT_TRUE(test::ClickMarkTo(list->CheckBox2, c.l));
        ASSERT_TRUE(test::ClickMarkTo(list->CheckBox3, c.v));
        pressSearch();
        EXPECT_EQ(keys(), c.rows) << c.a << c.l << c.v;
    }
}

TEST_F(PayableScreenTest, ASearchStartsFromTheSavedStatementSoContendoAfterLessOrEqualComparesWithLike) {
    storeTitle(20, "AB-1", 5);
    storeTitle(21, "XA-2", 5);
    storeTitle(22, "ZZ-3", 5);
    chooseField(0);  // Numero_Titulo
    chooseComparison("<=");
    test::TypeOver(list->Word_Search, "b");
    pressSearch();
    EXPECT_EQ(keys(), (QList<int>{20}));  // "AB-1" <= "B"
    // The statement is checked as well as the rows. The second search must replace the first
    // comparison, so afterwards LIKE is there and no "<=" is left over. With "a" contained, AB-1
    // and XA-2 match and ZZ-3 does not.
    EXPECT_TRUE(q().SQL.contains("x.numero_titulo <= :NUMERO_TITULO"));
    chooseComparison("Contendo");
    test::TypeOver(list->Word_Search, "a");
    pressSearch();
    EXPECT_EQ(keys(), (QList<int>{20, 21}));
    EXPECT_TRUE(q().SQL.contains("x.numero_titulo LIKE :NUMERO_TITULO"));
    EXPECT_FALSE(q().SQL.contains("<="));
    // A text that is no number is refused naming the field, before any statement runs.
    chooseField(9);  // Valor
    chooseComparison("=");
    // "cem" is a word where the field takes an amount.
    test::TypeOver(list->Word_Search, "cem");
    pressSearch();
    ASSERT_FALSE(dialogs->Shown().empty());
    EXPECT_TRUE(dialogs->Shown().back().text.contains("Pesquisa por Valor")) << qPrintable(dialogs->Shown().back().text);
}

TEST_F(PayableScreenTest, TheSpeciesOfANewTitleIsDupElseTitElseNone) {
    // The grants decide the default: with all three the new title takes DUP, with 2 and 3 it takes
    // TIT, and with NF as the one grant it takes NF. With no grant the code stays empty and the
    // key is 0. The grant table is rewritten for each case before the list is opened.
    const struct {
        const char* grants;  // species keys granted to the user
        const char* codigo;
        int chave;
    } cases[] = {{"1,2,3", "DUP", 1}, {"2,3", "TIT", 2}, {"3", "NF", 3}, {"", "", 0}};
    for (const auto& c : cases) {
        session.Execute("DELETE FROM praxo_fin.especie_titulo_usuario");
        for (const QString& k : QString::fromLatin1(c.grants).split(',', Qt::SkipEmptyParts))
            session.Execute("INSERT INTO praxo_fin.especie_titulo_usuario VALUES (CAST(:k AS integer), 'PRAXO_APP')", {{"k", k}});
        list->Abre(0, 0);
        q().Append();
        EXPECT_EQ(q().FieldByName("CODIGO_ESPECIE").AsString(), QLatin1String(c.codigo)) << c.grants;
        EXPECT_EQ(q().FieldByName("SEQUENCIAL_ESPECIE_TITULO").AsInteger(), c.chave) << c.grants;
        EXPECT_EQ(q().FieldByName("ORIGEM").AsString(), "D");
        EXPECT_EQ(q().FieldByName("MODALIDADE_PAGAMENTO").AsString(), "00");
        EXPECT_EQ(q().FieldByName("DESC_TIPO_DESCONTO").AsString(), "%");
        // The appended row is dropped, so the next case starts without a pending title.
        q().Cancel();
    }
}

TEST_F(PayableScreenTest, ATitleTypedInTheEditorIsSavedAndAnEmptyNumberIsRefused) {
    // The visit goes through a refusal and then a save in the same window. The supplier's exit
    // fills in the name, and the due date typed in the field also reaches DATA_VENCIMENTO. The
    // first press finds no number, so the window stays open and no row exists. After the number is
    // typed the second press closes it.
    whenEditorShows([&](TF_Titulo_Pagar_Detalhe& e) {
        type(edit(e, "DBEdit2"), "1");
        EXPECT_EQ(edit(e, "DBText4")->text(), "FORNECEDOR ATIVO LTDA");
        type(edit(e, "DBDateEdit2"), QDate::currentDate().addDays(10).toString("dd/MM/yyyy"));
        EXPECT_EQ(q().FieldByName("DATA_VENCIMENTO").AsDate(), QDate::currentDate().addDays(10));
        type(edit(e, "DBEdit7"), "250.75");
        EXPECT_TRUE(test::Press(e.findChild<QToolButton*>("B_Grava")));
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(messages().back(), "Numero do Titulo Precisa Ser Preenchido !");
        EXPECT_TRUE(stored("SELECT count(*) FROM praxo_fin.titulo_pagar").toInt() == 0);
        type(edit(e, "DBEdit1"), QString::fromUtf8("NFã-Ç@1"));
        EXPECT_TRUE(test::Press(e.findChild<QToolButton*>("B_Grava")));
        EXPECT_FALSE(e.isVisible()) << qPrintable(messages().join(" | "));
    });
    list->Abre(0, 0);
    EXPECT_TRUE(test::Press(list->B_Novo));
    // The number is cleaned before it is stored: "NFã-Ç@1" becomes "NFa-Ç.1". The accented ã turns
    // into a plain a, Ç is kept and @ becomes a full stop. The bank's number, never typed, is
    // stored as a single full stop.
    EXPECT_EQ(stored("SELECT numero_titulo FROM praxo_fin.titulo_pagar").toString(), QString::fromUtf8("NFa-Ç.1"));
    EXPECT_DOUBLE_EQ(stored("SELECT valor FROM praxo_fin.titulo_pagar").toDouble(), 250.75);
    EXPECT_EQ(stored("SELECT codigo_fornecedor FROM praxo_fin.titulo_pagar").toInt(), 1);
    EXPECT_EQ(stored("SELECT numero_titulo_banco FROM praxo_fin.titulo_pagar").toString(), ".");
    EXPECT_EQ(stored("SELECT sequencial_especie_titulo FROM praxo_fin.titulo_pagar").toInt(), 1);
}

// Leaving a new title with Sair and answering "Sim" to saving it refuses the title that
// misses its number or its supplier, naming the field and taking the clerk to it; nothing
// reaches the database and no error window is shown.
TEST_F(PayableScreenTest, SavingOnLeavingRefusesATitleWithoutItsNumberOrSupplier) {
    // One round leaves out the number, the other the supplier. The last two members are the
    // refusal expected and the object name of the field that must have the focus afterwards.
    struct Case {
        const char* numero;
        const char* fornecedor;
        const char* recusa;
        const char* foco;
    };
    for (const Case& c : {Case{"", "1", "Numero do Titulo Precisa Ser Preenchido !", "DBEdit1"},
                          Case{"NF1", "", "Campo obrigatório não informado: Fornecedor.", "DBEdit2"}}) {
        SCOPED_TRACE(c.recusa);
        dialogs->ClearShown();
        QString shown, foco;
        bool aberto = false;
        whenEditorShows([&](TF_Titulo_Pagar_Detalhe& e) {
            if (*c.fornecedor)
                type(edit(e, "DBEdit2"), QString::fromUtf8(c.fornecedor));
            type(edit(e, "DBDateEdit2"), QDate::currentDate().addDays(10).toString("dd/MM/yyyy"));
            if (*c.numero)
                type(edit(e, "DBEdit1"), QString::fromUtf8(c.numero));
            // What was shown while typing is cleared, since the text compared below must hold
            // exactly two dialogs: the question whether to save and the refusal.
            dialogs->ClearShown();
            QTest::mouseClick(e.findChild<QToolButton*>("B_Sair"), Qt::LeftButton);  // "Sim" to saving
            // Visibility, focus and messages are noted at once, because leaveIfOpen closes the
            // refused editor as soon as this action returns.
            aberto = e.isVisible();
            foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            for (const ShownDialog& d : dialogs->Shown())
                shown += d.kind + ": " + d.text + "\n";
        });
        list->Abre(0, 0);
        EXPECT_TRUE(test::Press(list->B_Novo));
        EXPECT_EQ(shown, "message: Dados alterados. Deseja gravar o registro?\nmessage: " + QString::fromUtf8(c.recusa) + "\n");
        EXPECT_TRUE(aberto);
        EXPECT_EQ(foco, QString::fromLatin1(c.foco));
        EXPECT_FALSE(session.InTransaction());
        EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.titulo_pagar").toInt(), 0);
    }
}

TEST_F(PayableScreenTest, ABlockedSupplierIsRefusedOnLeavingItsField) {
    whenEditorShows([&](TF_Titulo_Pagar_Detalhe& e) {
        // Supplier 2 is the blocked one. Leaving the field is enough for the refusal; nothing is
        // saved here, and the runner then leaves the new title.
        type(edit(e, "DBEdit2"), "2");
        ASSERT_FALSE(dialogs->Shown().empty());
        EXPECT_EQ(dialogs->Shown().back().caption, "Fornecedor bloqueado");
        EXPECT_EQ(dialogs->Shown().back().text, QString::fromUtf8("Não é possível realizar esta operação com um fornecedor bloqueado"));
    });
    list->Abre(0, 0);
    EXPECT_TRUE(test::Press(list->B_Novo));
}

// The editor is taller than a 1366x768 screen: its fields scroll under the tool bar, and a
// code typed into a field and left with Tab still runs the field's exit, refusals included;
// a date is taken as typed.
TEST_F(PayableScreenTest, TheScrolledEditorRunsItsExitsOnTab) {
    // Set by the action and checked at the end. Without it the case would pass with no expectation
    // run if the editor never opened.
    bool shown = false;
    whenEditorShows([&](TF_Titulo_Pagar_Detalhe& e) {
        shown = true;
        auto* scroll = e.findChild<QScrollArea*>("ScrollCampos");
        ASSERT_NE(scroll, nullptr);
        EXPECT_LE(e.height(), MaxWindowSize.height());
        QLineEdit* fornecedor = edit(e, "DBEdit2");
        // The supplier field must lie inside the scroll area, while the two buttons must lie
        // outside it, so saving and leaving stay within reach wherever the fields are scrolled.
        EXPECT_TRUE(scroll->isAncestorOf(fornecedor));
        for (const char* name : {"B_Grava", "B_Sair"}) {
            auto* button = e.findChild<QToolButton*>(name);
            EXPECT_TRUE(button->isVisible() && !scroll->isAncestorOf(button)) << name;
        }
        test::MakeActive(e);
        ASSERT_TRUE(e.isActiveWindow());
        auto typeAndTab = [&](const char* code) {
            test::TypeAndLeaveWithTab(fornecedor, code);
            QApplication::processEvents();
        };
        typeAndTab("1");
        EXPECT_EQ(edit(e, "DBText4")->text(), "FORNECEDOR ATIVO LTDA");
        // Supplier 1 is accepted, so Tab moves on. Supplier 2 below is refused and the focus must
        // come back to the same field.
        EXPECT_NE(QApplication::focusWidget(), fornecedor);
        dialogs->ClearShown();
        typeAndTab("2");
        ASSERT_FALSE(dialogs->Shown().empty());
        EXPECT_EQ(dialogs->Shown().back().caption, "Fornecedor bloqueado");
        EXPECT_EQ(QApplication::focusWidget(), fornecedor);  // the refusal keeps the clerk in the field
        // Until the clerk puts an accepted supplier back, the field is not left.
        typeAndTab("1");
        EXPECT_NE(QApplication::focusWidget(), fornecedor);
        // A date typed as a clerk types it, without its slashes.
        QLineEdit* vencimento = edit(e, "DBDateEdit2");
        ASSERT_TRUE(vencimento->isEnabled());
        vencimento->setFocus();
        vencimento->selectAll();
        // Eight digits typed over the selected text. They must be read as day, month and year,
        // 15/03/2027, and reach the original due date, and the field then shows them with slashes.
        QTest::keyClicks(vencimento, "15032027");
        QTest::keyClick(vencimento, Qt::Key_Tab);
        EXPECT_EQ(q().FieldByName("DATA_VENCIMENTO_ORIGINAL").AsDate(), QDate(2027, 3, 15));
        EXPECT_EQ(vencimento->text(), "15/03/2027");
    });
    list->Abre(0, 0);
    EXPECT_TRUE(test::Press(list->B_Novo));
    EXPECT_TRUE(shown);
}

TEST_F(PayableScreenTest, ADueDateMoreThanTheParameterAfterIssueIsRefusedOnlyWithCostLines) {
    // Title 30 has a cost line and 31 has none; nothing else that the rule looks at differs
    // between them.
    storeTitle(30, "C-30", 5, "INSERT INTO praxo_fin.custo_titulo_pagar VALUES (1, :c, '4101', NULL, 100)");
    storeTitle(31, "S-31", 5);
    // The issue date is set to 01/03/2026 and company 1 allows 30 days. 31/03 is exactly 30 days
    // later and passes; 01/04 is 31 days later and is refused. The same 01/04 passes for title 31,
    // since it has no cost lines.
    const struct {
        int chave;
        QDate vencimento;
        bool refused;
    } cases[] = {{30, QDate(2026, 3, 31), false}, {30, QDate(2026, 4, 1), true}, {31, QDate(2026, 4, 1), false}};
    for (const auto& c : cases) {
        list->Abre(0, c.chave);
        ASSERT_EQ(q().RecordCount(), 1);
        // Must run after Abre and before Post: the due-date rule depends on the cost lines, and
        // these are the ones loaded for the title now open.
        editor().GeraCustoTituloPagar();  // the editor's cost lines of the current title
        q().Edit();
        q().FieldByName("DATA_EMISSAO").SetAsDate(QDate(2026, 3, 1));
        q().FieldByName("DATA_VENCIMENTO").SetAsDate(c.vencimento);
        dialogs->ClearShown();
        bool refused = false;
        try {
            q().Post();
        } catch (const Abort&) {
            refused = true;
        }
        EXPECT_EQ(refused, c.refused) << c.chave << " " << qPrintable(c.vencimento.toString());
        if (c.refused)
            EXPECT_EQ(messages().value(0), "Data vencimento maior que 30 dias!");
        // A refused Post leaves the dataset in edit state, so the edit is cancelled first.
        // CancelUpdates then drops a row that was accepted but is still held in the cache, and
        // nothing of either case reaches the next one.
        if (q().State() != DatasetState::Browse)
            q().Cancel();
        q().CancelUpdates();
    }
}

TEST_F(PayableScreenTest, TheStandAloneIssueDateWindowEndsToday) {
    session.Execute("INSERT INTO praxo_fis.parametro_contabil (nome, valor_n) VALUES ('p$dias_emissao_titulo_avulso', 5)");
    // The clock is fixed at 10/03/2026 so that the refusal's text has known dates. With 5 days
    // allowed the window runs from 05/03 to 10/03, both ends included: 4 and 11 are refused, 5 and
    // 10 accepted. TearDown gives the real clock back.
    SetLocalClock([] { return QDateTime(QDate(2026, 3, 10), QTime(9, 0)); });
    list->Abre(0, 0);
    const struct {
        int dia;
        bool aceita;
    } cases[] = {{4, false}, {5, true}, {10, true}, {11, false}};
    for (const auto& c : cases) {
        q().Append();
        q().FieldByName("DATA_EMISSAO").SetAsDate(QDate(2026, 3, c.dia));
        dialogs->ClearShown();
        EXPECT_EQ(list->ValidaDataEmissao(q()), c.aceita) << c.dia;
        if (!c.aceita)
            EXPECT_EQ(messages().value(0), "Data de Emissão não permitida!\r Informe uma data entre 05/03/2026 e 10/03/2026");
        q().FieldByName("ORIGEM").SetAsString("M");  // other origins are never checked
        EXPECT_TRUE(list->ValidaDataEmissao(q()));
        q().Cancel();
    }
}

TEST_F(PayableScreenTest, AnApprovedTitleIsNotDeleted) {
    // Approval control has to be switched on, and title 40 gets an approval row marked 'A'. Title
    // 41 has none, so the same button deletes it, the confirmation being answered yes by default.
    // The pair shows that the approval makes the difference.
    session.Execute("UPDATE praxo.config_praxo SET aprovacao_pagamento = 1");
    storeTitle(40, "APROVADO", 5,
               "INSERT INTO praxo_fin.titulo_pagar_aprovacao VALUES (1, :c, 'A', 'PRAXO_APP', LOCALTIMESTAMP)");
    storeTitle(41, "LIVRE", 5);
    list->Abre(0, 40);
    EXPECT_TRUE(test::Press(list->B_Exclui));
    EXPECT_TRUE(messages().contains(QString::fromUtf8("Atenção! Não é permitido excluir um título já aprovado!")));
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 40").toInt(), 1);
    list->Abre(0, 41);
    EXPECT_TRUE(test::Press(list->B_Exclui));
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 41").toInt(), 0);
}

TEST_F(PayableScreenTest, TheRefundSequenceOfAMerchandiseReturnEntersOnePayable) {
    // As the wizard drives it: the first company, every title of it, refund mode, a new row.
    list->Q_Empresa->First();
    const int empresa = list->Q_Empresa->FieldByName("CODIGO_EMPRESA").AsInteger();
    ASSERT_EQ(empresa, 1);
    list->Abre(empresa, 0);
    // The refund values are set on the list before the row is appended, and the new row takes them
    // up: the visit finds the supplier's name filled in and types just the number and the due
    // date, yet 180.50 is stored as the value.
    list->utiliza_devolucao = 1;
    list->v_EmpresaDevolucao = 1;
    list->v_ClienteDevolucao = 1;
    list->v_ValorDevolucao = 180.5;
    editor().AtivaOuDesativa = true;
    editor().b_parcela->setEnabled(false);
    whenEditorShows([&](TF_Titulo_Pagar_Detalhe& e) {
        EXPECT_FALSE(e.B_Novo->isEnabled());
        EXPECT_EQ(edit(e, "DBText4")->text(), "FORNECEDOR ATIVO LTDA");
        type(edit(e, "DBEdit1"), "DEV-1");
        type(edit(e, "DBDateEdit2"), QDate::currentDate().addDays(5).toString("dd/MM/yyyy"));
        EXPECT_TRUE(test::Press(e.findChild<QToolButton*>("B_Grava")));
        EXPECT_FALSE(e.isVisible()) << qPrintable(messages().join(" | "));
    });
    q().Append();
    // The editor is run directly, as the wizard does, and not through the list's button. RunModal
    // hands it to the runner installed above. Afterwards the current row must hold the key of the
    // saved title, which the two queries below use.
    RunModal(editor());
    const double chave = q().FieldByName("SEQUENCIAL_TITULO_PAGAR").AsFloat();
    ASSERT_GT(chave, 0);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT valor FROM praxo_fin.titulo_pagar WHERE sequencial_titulo_pagar = %1")
                                .arg(chave)).toDouble(), 180.5);
    EXPECT_EQ(stored(QStringLiteral("SELECT numero_titulo FROM praxo_fin.titulo_pagar WHERE sequencial_titulo_pagar = %1")
                         .arg(chave)).toString(), "DEV-1");
}

TEST_F(PayableScreenTest, AFailingCostGenerationLeavesTheHostTransactionAndTheTitleUntouched) {
    session.Execute("INSERT INTO praxo_mat.nota_entrada VALUES (1, 1, 1, '77', '1', current_date, 100)");
    // The shares are 60 and 30, so they total 90 and the split cannot be completed. The title also
    // has a line of its own, number 9 with 100, whose survival shows that the old lines were not
    // lost on the way.
    session.Execute("INSERT INTO praxo_mat.custo_nota_entrada VALUES (1, 1, '4101', NULL, 60), (2, 1, '4102', NULL, 30)");
    storeTitle(50, "NF77-1", 5,
               "UPDATE praxo_fin.titulo_pagar SET sequencial_nota_entrada = 1 WHERE sequencial_titulo_pagar = :c;"
               "INSERT INTO praxo_fin.custo_titulo_pagar VALUES (9, :c, '4101', NULL, 100)",
               "M");
    session.Execute("UPDATE praxo.config_praxo SET data_sistema_custo_ne = current_date - 30");
    list->Abre(0, 50);
    q().Edit();
    q().FieldByName("VALOR").SetAsFloat(200);  // a changed value takes the invoice's split again
    // The host opens a transaction and writes its own row before the generation fails. The failure
    // may undo what the generation did, but neither the host's row nor its transaction.
    session.StartTransaction();
    session.Execute("INSERT INTO praxo_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao) VALUES (99, 'DO HOST')");
    EXPECT_THROW(editor().GeraCustoTituloPagar(), std::exception);  // the split totals 90%
    ASSERT_TRUE(session.InTransaction());
    // PostgreSQL refuses further statements in a transaction that has failed, so this query also
    // proves that the host's transaction can still be used, besides finding its row.
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.ocorrencia_pagar WHERE id_ocorrencia_pagar = 99").toInt(), 1);
    EXPECT_EQ(stored("SELECT string_agg(id_custo_titulo_pagar || ':' || valor, ',') FROM praxo_fin.custo_titulo_pagar").toString(),
              "9:100.00");
    session.Rollback();
    // With the split mended the lines follow the invoice.
    session.Execute("UPDATE praxo_mat.custo_nota_entrada SET percentual = 40 WHERE id_custo_nota_entrada = 2");
    editor().GeraCustoTituloPagar();
    EXPECT_EQ(stored("SELECT string_agg(codigo_empenho || ':' || valor, ',' ORDER BY codigo_empenho) FROM praxo_fin.custo_titulo_pagar")
                  .toString(),
              "4101:120.00,4102:80.00");
    EXPECT_EQ(editor().QuantidadeLinhasCusto(), 2);
    // The changed value was needed for the generation alone and is never posted.
    q().Cancel();
}

TEST_F(PayableScreenTest, AnOriginChangeUnlinksTheInvoicesOnlyWithTheSave) {
    session.Execute("INSERT INTO praxo_mat.nota_entrada VALUES (1, 1, 1, '77', '1', current_date, 100)");
    const char* link = "UPDATE praxo_fin.titulo_pagar SET sequencial_nota_entrada = 1 WHERE sequencial_titulo_pagar = :c;"
                       "INSERT INTO praxo_mat.vencimentos_nota (sequencial_titulo_pagar, parcela, sequencial_nota_entrada) VALUES (:c, 1, 1)";
    session.Execute("UPDATE praxo.config_praxo SET aprovacao_pagamento = 1");  // a pending title keeps its origin open
    storeTitle(60, "NF77-1", 5, link, "M");
    // Both ties to the invoice must hold: the due-date row that names the title and the invoice
    // key on the title itself.
    auto linked = [&] {
        return stored("SELECT count(*) FROM praxo_mat.vencimentos_nota WHERE sequencial_titulo_pagar = 60").toInt() == 1 &&
               stored("SELECT sequencial_nota_entrada FROM praxo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 60").toInt() == 1;
    };
    // The order matters. The visit closed without saving must leave both ties in place, which is
    // what the saving visit starts from. Inside the visit the row already shows origin D while the
    // database is still linked, so the unlinking waits for the save.
    for (bool save : {false, true}) {
        whenEditorShows([&](TF_Titulo_Pagar_Detalhe& e) {
            ASSERT_TRUE(e.OrigemItens["D"]->isEnabled() && e.RG_Origem->isEnabled());
            dialogs->QueueButton(mbYes);  // "Confirma a exclusão?"
            EXPECT_TRUE(test::Press(e.OrigemItens["D"]));
            EXPECT_EQ(q().FieldByName("ORIGEM").AsString(), "D");
            EXPECT_TRUE(linked());  // nothing written yet
            if (save)
                EXPECT_TRUE(test::Press(e.findChild<QToolButton*>("B_Grava")));
        });
        list->Abre(0, 60);
        EXPECT_TRUE(test::Press(list->B_Altera));
        EXPECT_EQ(linked(), !save) << (save ? "saved" : "closed without saving");
    }
}

TEST_F(PayableScreenTest, ATitleShownReadOnlyChangesNoRow) {
    session.Execute("UPDATE praxo.config_praxo SET aprovacao_pagamento = 1");
    storeTitle(70, "APROVADO", 5,
               "UPDATE praxo_fin.titulo_pagar SET situacao_aprovacao = 'A', valor_fechamento_cambio = 5, "
               "data_fechamento_cambio = current_date WHERE sequencial_titulo_pagar = :c;"
               "INSERT INTO praxo_fin.titulo_pagar_aprovacao VALUES (1, :c, 'A', 'PRAXO_APP', LOCALTIMESTAMP)");
    // The whole row is turned into text, so a change in any column shows, not just in those the
    // editor is known to touch.
    const QString before = stored("SELECT CAST(t AS text) FROM praxo_fin.titulo_pagar t").toString();
    bool shown = false;
    whenEditorShows([&](TF_Titulo_Pagar_Detalhe& e) {
        shown = true;
        EXPECT_FALSE(e.AtivaOuDesativa);
        EXPECT_FALSE(e.findChild<QToolButton*>("B_Grava")->isEnabled());
        // A read-only visit must not even put the row in edit state; the final check for pending
        // updates covers the cached side of the same rule.
        EXPECT_NE(q().State(), DatasetState::Edit);
        EXPECT_FALSE(e.findChild<QWidget*>("DBEdit7")->isEnabled());
    });
    list->Abre(0, 70);
    EXPECT_TRUE(test::Press(list->B_Altera));
    EXPECT_TRUE(shown);
    EXPECT_EQ(stored("SELECT CAST(t AS text) FROM praxo_fin.titulo_pagar t").toString(), before);
    EXPECT_FALSE(q().UpdatesPending());
}

// A title shown read-only opens its payment instruction read-only too: nothing on the
// instruction form takes input or saves.
TEST_F(PayableScreenTest, AReadOnlyTitleShowsItsInstructionReadOnly) {
    session.Execute("UPDATE praxo.config_praxo SET aprovacao_pagamento = 1");
    storeTitle(71, "APROVADO", 5,
               "UPDATE praxo_fin.titulo_pagar SET situacao_aprovacao = 'A' WHERE sequencial_titulo_pagar = :c;"
               "INSERT INTO praxo_fin.titulo_pagar_aprovacao VALUES (1, :c, 'A', 'PRAXO_APP', LOCALTIMESTAMP);"
               "INSERT INTO praxo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, valor) "
               "VALUES (1, :c, 100)");
    const QString antes = stored("SELECT CAST(m AS text) FROM praxo_fin.titulo_pagar_modalidade m").toString();
    bool formaVista = false;
    // One runner serves both windows. The editor opens the instruction form from inside its own
    // visit, so the runner is entered a second time before the first call returns, and the type of
    // the dialog tells which part to play. The flag proves that the inner form was really reached.
    SetModalRunner([&](QDialog& dialog) {
        dialog.show();
        dialog.setResult(QDialog::Rejected);
        if (auto* e = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(&dialog)) {
            EXPECT_FALSE(e->AtivaOuDesativa);
            e->SpeedButton2Click();
        } else if (auto* f = dynamic_cast<TF_Titulo_Pagar_Detalhe_Modalidade*>(&dialog)) {
            formaVista = true;
            EXPECT_TRUE(f->NotaEntradaFechada);
            EXPECT_FALSE(dialog.findChild<QToolButton*>("B_Grava")->isEnabled());
        }
        return leaveIfOpen(dialog);
    });
    list->Abre(0, 71);
    EXPECT_TRUE(test::Press(list->B_Altera));
    EXPECT_TRUE(formaVista);
    EXPECT_EQ(stored("SELECT CAST(m AS text) FROM praxo_fin.titulo_pagar_modalidade m").toString(), antes);
}

TEST_F(PayableScreenTest, AStoredNameWithFoldersOpensInsideAFreshPrivateFolder) {
    storeTitle(80, "ANEXO", 5);
    // The stored name climbs two folders and carries a script. Neither the path nor the right to
    // run may survive when the file is opened.
    session.Execute("INSERT INTO praxo_fin.titulo_pagar_anexos VALUES (1, 80, 'SCRIPT', '../../x.sh', :a)",
                    {{"a", QByteArray("#!/bin/sh\necho nao\n")}});
    auto shell = std::make_shared<RecordingShell>();
    SetShellBackend(shell);
    list->Abre(0, 80);
    editor().GeraCustoTituloPagar();
    // The attachments are loaded by hand because the editor is shown here directly and not through
    // the list's button.
    editor().Q_TituloPagarAnexos->ParamByName("sequencial_titulo_pagar", 80);
    editor().Q_TituloPagarAnexos->Open();
    // The file's link in the grid's "Arquivo" column.
    TDBGrid* grade = editor().cxGridAnexos;
    const int arquivo = coluna(*grade, "Arquivo");
    ASSERT_GE(arquivo, 0);
    EXPECT_FALSE(grade->isColumnHidden(arquivo));
    editor().show();
    // The cell's rectangle is taken after the editor is shown, when the grid has been laid out,
    // and the click goes to the viewport, where the cells are painted.
    const QRect celula = grade->visualRect(grade->model()->index(0, arquivo));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    // The recording shell is removed before the assertions, because a failing ASSERT leaves the
    // function and would leave it installed.
    SetShellBackend(nullptr);
    ASSERT_EQ(shell->requests.size(), 1u);
    const QFileInfo opened(shell->requests[0].path);
    const QDir pasta = opened.absoluteDir();
    // The file's folder must be a direct child of the temporary folder. The name ../../x.sh comes
    // out as ____x.sh, four underscores and the plain file name, so no part of it is taken as a
    // path. Its content must still be the stored bytes.
    EXPECT_EQ(QFileInfo(pasta.absolutePath()).absoluteDir().absolutePath(), QDir(QDir::tempPath()).absolutePath());
    EXPECT_TRUE(pasta.dirName().startsWith("praxo-anexo-"));
    EXPECT_EQ(opened.fileName(), "____x.sh");
    EXPECT_FALSE(opened.isExecutable());
    EXPECT_FALSE(QFileInfo(pasta.absolutePath()).permission(QFileDevice::ReadOther));
    QFile f(opened.absoluteFilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("#!/bin/sh\necho nao\n"));
    QDir(pasta.absolutePath()).removeRecursively();
}

TEST_F(PayableScreenTest, TitleChangingOccurrencesAreDeletedNewestFirstAndTheTitleIsReadBack) {
    session.Execute("UPDATE praxo_rh.funcionario SET permite_excluir_ocorrencia = 1");
    session.Execute("INSERT INTO praxo_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, tipo_complemento, "
                    "campo_modificacao, tipo_modificacao, atualiza_titulo) VALUES (1, 'ABATIMENTO', 1, 'N', 'A', 'A', 1)");
    // Two occurrences reduced the title by 10 and then by 5, so it stands at a rebate of 15 and a
    // portfolio value of 85. Their creation times are an hour apart, which makes clear which one
    // is the newest.
    storeTitle(90, "OCORRENCIA", 5,
               "INSERT INTO praxo_fin.historico_ocorrencia (id_historico_ocorrencia, id_ocorrencia_pagar, sequencial_titulo_pagar, "
               "data, complemento, data_criacao) VALUES (1, 1, :c, current_date, '10', LOCALTIMESTAMP - interval '1 hour'), "
               "(2, 1, :c, current_date, '5', LOCALTIMESTAMP);"
               "UPDATE praxo_fin.titulo_pagar SET abatimento = 15, valor_carteira = 85 WHERE sequencial_titulo_pagar = :c");
    list->Abre(0, 90);
    q().Edit();
    editor().GeraCustoTituloPagar();
    editor().Q_HistoricoOcorrencia->ParamByName("sequencial_titulo_pagar", 90);
    editor().Q_HistoricoOcorrencia->Open();
    editor().Q_HistoricoOcorrencia->First();  // the older one
    EXPECT_TRUE(test::Press(editor().findChild<QToolButton*>("b_del_ocorrencia")));
    EXPECT_TRUE(messages().back().startsWith(QString::fromUtf8("Exclusão Não Permitida!"))) << qPrintable(messages().back());
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.historico_ocorrencia").toInt(), 2);
    // The database changes the title as an occurrence goes; the row is read back unapplied.
    session.Execute("UPDATE praxo_fin.titulo_pagar SET abatimento = 10, observacao = 'ajustado' WHERE sequencial_titulo_pagar = 90");
    editor().Q_HistoricoOcorrencia->Last();
    EXPECT_TRUE(test::Press(editor().findChild<QToolButton*>("b_del_ocorrencia")));
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.historico_ocorrencia").toInt(), 1);
    EXPECT_DOUBLE_EQ(q().FieldByName("ABATIMENTO").AsFloat(), 10);
    EXPECT_EQ(q().FieldByName("OBSERVACAO").AsString(), "ajustado");
    // The values read back must not count as the clerk's changes, or a later save would write them
    // again.
    EXPECT_FALSE(q().UpdatesPending());
    EXPECT_EQ(stored("SELECT count(*) FROM praxo.clausula_in").toInt(), 0);
    // With the newer one gone the older is now the newest, so the deletion refused before must go
    // through.
    editor().Q_HistoricoOcorrencia->First();
    EXPECT_TRUE(test::Press(editor().findChild<QToolButton*>("b_del_ocorrencia")));
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.historico_ocorrencia").toInt(), 0);
}

// A cost line needs a budget item the user may charge, paired for the company, of an expense
// group; the dialog proposes what is still undistributed.
TEST_F(PayableScreenTest, ACostLineProposesTheUndistributedValueAndNeedsAPermittedExpenseBudgetItem) {
    session.Execute("INSERT INTO praxo_ger.grupo_empenho VALUES (2, 'RECEITAS', 'R')");
    session.Execute("INSERT INTO praxo_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho) VALUES ('3101', 'VENDAS', 2)");
    storeTitle(95, "CUSTO", 5, "INSERT INTO praxo_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, "
                               "codigo_empenho, valor) VALUES (1, :c, '4101', 30)");
    int seen = 0;
    // One attempt to add a line of the given budget item to title 95. The editor's part presses
    // the add button; any other dialog is taken for the cost form, counted, checked for its
    // proposal and saved. A form refused on saving is still open and is left without saving.
    auto linha = [&](const char* empenho) {
        SetModalRunner([this, empenho, &seen](QDialog& dialog) {
            dialog.show();
            dialog.setResult(QDialog::Rejected);
            if (auto* e = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(&dialog)) {
                EXPECT_TRUE(test::Press(e->findChild<QToolButton*>("b_adiciona")));
            } else {
                ++seen;
                EXPECT_EQ(dialog.findChild<QLineEdit*>("DBEdit1")->text(), "70,00");  // 100 less the 30 distributed
                type(dialog.findChild<QLineEdit*>("DBEdit3"), QLatin1String(empenho));
                EXPECT_TRUE(test::Press(dialog.findChild<QToolButton*>("B_Grava")));
            }
            return leaveIfOpen(dialog);
        });
        list->Abre(0, 95);
        EXPECT_TRUE(test::Press(list->B_Altera));
    };
    // Without the permission the form must not open at all, so the count of forms seen stays at 0.
    linha("4101");
    EXPECT_TRUE(messages().contains(QString::fromUtf8("Usuário não possui permissão para adicionar a Distribuição Financeira !")));
    EXPECT_EQ(seen, 0);
    session.Execute("UPDATE praxo_rh.funcionario SET permite_excluir_distrib_fin = 1");
    // The user charges cost object OC1; the company pairs it with 3101 and 4102 only.
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_ger.objeto_custo (codigo_objeto_custo, descricao) VALUES ('OC1', 'ADMINISTRACAO');"
        "INSERT INTO praxo_ger.objeto_custo_funcionario VALUES ('OC1', 1);"
        "INSERT INTO praxo_ger.empenho_conta VALUES (1, '3101', 'OC1'), (1, '3101', '0'), (1, '4102', 'OC1'), (1, '4102', '0')"));
    // The three attempts differ by one condition each. 4101 is not paired for the company; 3101 is
    // paired but belongs to the revenue group; 4102 is paired and of the expense group, and is
    // stored with the 70 that was proposed. The refused ones leave the single line of 30.
    linha("4101");
    EXPECT_TRUE(messages().contains(QString::fromUtf8("Empenho Inexistente ou não permitido para o usuário!")));
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.custo_titulo_pagar").toInt(), 1);
    linha("3101");
    EXPECT_TRUE(messages().contains(
        QString::fromUtf8("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !")));
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.custo_titulo_pagar").toInt(), 1);
    linha("4102");
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(stored("SELECT string_agg(codigo_empenho || ':' || valor, ',' ORDER BY id_custo_titulo_pagar) FROM praxo_fin.custo_titulo_pagar")
                  .toString(),
              "4101:30.00,4102:70.00");
}

// A payment instruction entered through the modality form reaches the database only past
// the editor's checks: the PIX key, the title's net value, the boleto's value against any
// one of the title's values, the paying bank.
TEST_F(PayableScreenTest, APaymentInstructionIsCheckedWhenTheModalityFormSavesIt) {
    session.Execute("INSERT INTO praxo_fin.banco (codigo_banco, nome) VALUES (237, 'BRADESCO'), (399, 'HSBC')");
    // The bank the payee cases pay through sends electronic payments: the form takes it as the paying bank.
    session.Execute("INSERT INTO praxo_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor) VALUES "
                    "(341, 'ITAU', 'ex_gera_pagamento_eletronico_itau', 'CNAB 240')");
    // Value 100.00, updated 103.50 by its expenses.
    storeTitle(70, "MODALIDADE", 5, "UPDATE praxo_fin.titulo_pagar SET despesas = 3.5 WHERE sequencial_titulo_pagar = :c");
    // One instruction to enter and what must come of it. Empty texts and zeros mean that the field
    // is left as the new row proposes it. A tax number also changes the way the form is filled,
    // from writing to the dataset to typing on the bank's page.
    struct Caso {
        int banco;
        const char* modalidade;
        const char* tipoChave;
        const char* chave;
        double documento;
        double valor;  // 0: the value the new row proposes
        const char* recusa;  // start of the refusal, empty when the row is saved
        const char* cnpj = "";  // a company payee's tax number, checked where the bank asks
    };
    // The title has two values, 100.00 and, with 3.50 of expenses, 103.50. A boleto of 101.00
    // matches neither and is refused; one of 100.00 matches the first. Paying 103.51 is one cent
    // above the updated value. A key of 12 digits is neither 11 nor 14 long. Keep the accepted
    // boleto last, since the check after the loop reads the row it leaves.
    const Caso casos[] = {
        {237, "45", "03", "123456789012", 0, 0, "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!"},
        {341, "31", "", "", 101.00, 0, "Atenção! O valor aberto do título é diferente do valor contido na linha digitável"},
        {341, "31", "", "", 0, 103.51, "O valor a pagar não pode ser maior que o valor do título!"},
        {0, "01", "", "", 0, 0, "É necessário informar o Banco! "},
        {399, "03", "", "", 0, 0, "Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes"},
        {341, "01", "", "", 0, 0, "CNPJ do Favorecido inválido !", "11444777000199"},
        {341, "16", "", "", 0, 0, "", "11444777000199"},  // a tax payment: Itaú does not check the payee
        {237, "45", "03", "11144477735", 0, 0, ""},
        {341, "31", "", "", 100.00, 0, ""},  // the title's value matches, though the updated one is 103.50
    };
    session.Execute("UPDATE praxo.config_praxo SET validar_cnpj_cpf = 1");
    // The supplier's own bank becomes 399. The case paying from 399 is then a payment between
    // accounts of the same bank, which its modality does not allow, and the same 399 appears as
    // the payee's bank in the stored row at the end.
    session.Execute("UPDATE praxo_mat.fornecedor SET codigo_banco = 399 WHERE codigo_fornecedor = 1");
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modalidade) + " " + c.chave + " " + std::to_string(c.documento));
        session.Execute("DELETE FROM praxo_fin.titulo_pagar_modalidade");
        dialogs->ClearShown();
        // Starts at a value no proposal can have, so the check for 103.50 fails if the instruction
        // form never opens.
        double proposto = -1;
        SetModalRunner([&](QDialog& dialog) {
            dialog.show();
            dialog.setResult(QDialog::Rejected);
            if (auto* e = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(&dialog)) {
                EXPECT_TRUE(test::Press(e->findChild<QToolButton*>("SpeedButton1")));
            } else if (dynamic_cast<TF_Titulo_Pagar_Detalhe_Modalidade*>(&dialog)) {
                TCachedQuery& m = *editor().Q_Titulo_Modalidade;
                proposto = m.FieldByName("VALOR").AsFloat();
                // A payee is typed on the paying bank's page, which the bank typed brings forward.
                if (*c.cnpj)
                    type(dialog.findChild<QLineEdit*>("DBEdit2"), QString::number(c.banco));
                else if (c.banco)
                    m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(c.banco);
                m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(c.modalidade);
                if (*c.tipoChave) m.FieldByName("TIPO_CHAVE").SetAsString(c.tipoChave);
                if (*c.chave) m.FieldByName("CHAVE_PIX").SetAsString(c.chave);
                m.FieldByName("FINALIDADE_DOC").SetAsString("01");
                if (c.documento) m.FieldByName("VALOR_DOCUMENTO").SetAsFloat(c.documento);
                if (c.valor) m.FieldByName("VALOR").SetAsFloat(c.valor);
                if (*c.cnpj) {
                    // Bank 341 must have brought its page to the front. The page's object name is
                    // the prefix of its field names, so the two payee fields are found through it.
                    // The company name is typed in small letters and must arrive in capitals.
                    const QString page = dialog.findChild<QTabWidget*>("PageControl1")->currentWidget()->objectName();
                    auto* pessoa = dialog.findChild<QComboBox*>("cxDBRadioGroup22");
                    EXPECT_EQ(page, "TabItau");
                    EXPECT_TRUE(pessoa && pessoa->isVisible());
                    test::MakeActive(dialog);
                    if (pessoa)
                        test::ChooseDataWithArrows(pessoa, "J");
                    type(dialog.findChild<QLineEdit*>(page + "_RAZAO_SOCIAL_FAVORECIDO"), "favorecido ltda");
                    type(dialog.findChild<QLineEdit*>(page + "_CNPJ_CPF_FAVORECIDO"), QLatin1String(c.cnpj));
                    EXPECT_EQ(m.FieldByName("TIPO_PESSOA_FAVORECIDO").AsString(), "J");
                    EXPECT_EQ(m.FieldByName("RAZAO_SOCIAL_FAVORECIDO").AsString(), "FAVORECIDO LTDA");
                    EXPECT_EQ(m.FieldByName("CNPJ_CPF_FAVORECIDO").AsString(), c.cnpj);
                }
                EXPECT_TRUE(test::Press(dialog.findChild<QToolButton*>("B_Grava")));
            }
            return leaveIfOpen(dialog);
        });
        list->Abre(0, 70);
        EXPECT_TRUE(test::Press(list->B_Altera));
        EXPECT_DOUBLE_EQ(proposto, 103.5);  // the updated value no other row covers
        // Counted after the editor was left as well, so a refused instruction is shown not to have
        // been stored at any later point of the visit.
        const int linhas = stored("SELECT count(*) FROM praxo_fin.titulo_pagar_modalidade").toInt();
        if (*c.recusa) {
            EXPECT_TRUE(messages().join("|").contains(QString::fromUtf8(c.recusa))) << qPrintable(messages().join("|"));
            EXPECT_EQ(linhas, 0);
        } else {
            EXPECT_EQ(linhas, 1) << qPrintable(messages().join("|"));
        }
    }
    // The last row as stored: the proposed value and the boleto's own.
    EXPECT_EQ(stored("SELECT valor || ' ' || valor_documento || ' ' || codigo_banco_fornecedor || ' ' || tipo_conta "
                     "FROM praxo_fin.titulo_pagar_modalidade").toString(),
              "103.50 100.00 399 1");
}

// The occurrence dialog records one occurrence: the server's date and user, a date
// complement as its eight digits, "." for a kind without complement; refusals write nothing.
TEST_F(PayableScreenTest, TheOccurrenceDialogRecordsOneOccurrenceOnTheTitle) {
    session.Execute("INSERT INTO praxo_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, tipo_complemento, "
                    "campo_modificacao, atualiza_titulo, permissao) VALUES (2, 'PRORROGACAO', 1, 'D', 'V', 0, 1), "
                    "(3, 'OBSERVACAO', 0, NULL, NULL, 0, 1), (4, 'RESTRITA', 0, NULL, NULL, 0, 0)");
    storeTitle(75, "OCORRE", 5);
    // The date complement is kept as its eight digits, and a kind without complement stores a full
    // stop. The two refusals are a complement left out where the kind needs one and a kind the
    // user has no permission for, number 4 with permission 0.
    struct Caso {
        const char* tipo;
        const char* complemento;
        const char* gravado;  // the stored complement; empty when refused
        const char* recusa;
    };
    const Caso casos[] = {
        {"2", "05032024", "05032024", ""},
        {"3", "", ".", ""},
        {"2", "", "", "Por Favor informe o Complemento!"},
        {"4", "", "", "Operação não permitida! Usuário: \"praxo_app\", não tem permissão na oocorrencia a pagar: \"RESTRITA\""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.complemento);
        session.Execute("DELETE FROM praxo_fin.historico_ocorrencia");
        dialogs->ClearShown();
        bool dataTravada = false;
        SetModalRunner([&](QDialog& dialog) {
            dialog.show();
            dialog.setResult(QDialog::Rejected);
            if (auto* e = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(&dialog)) {
                EXPECT_TRUE(test::Press(e->findChild<QToolButton*>("b_add_ocorrencia")));
            } else if (auto* o = dynamic_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia*>(&dialog)) {
                dataTravada = !o->VeveveDBDateTimeEdit1->isEnabled();
                type(o->DBEdit1, QLatin1String(c.tipo));
                if (*c.complemento) type(o->VeveveMaskEdit1, QLatin1String(c.complemento));
                // Moving the focus to the memo leaves the last field typed in, so its exit rule
                // runs before the save is pressed.
                o->DBMemo1->setFocus();
                EXPECT_TRUE(test::Press(dialog.findChild<QToolButton*>("B_Grava")));
            }
            return leaveIfOpen(dialog);
        });
        list->Abre(0, 75);
        EXPECT_TRUE(test::Press(list->B_Altera));
        EXPECT_TRUE(dataTravada);
        if (*c.recusa) {
            EXPECT_TRUE(messages().join("|").contains(QString::fromUtf8(c.recusa))) << qPrintable(messages().join("|"));
            EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.historico_ocorrencia").toInt(), 0);
        } else {
            // Complement, user, whether the date is today's and the kind are joined in one string,
            // such as "05032024 praxo_app true 2". The user and the date were not typed by the
            // clerk.
            EXPECT_EQ(stored("SELECT complemento || ' ' || usuario || ' ' || (data = current_date) || ' ' || id_ocorrencia_pagar "
                             "FROM praxo_fin.historico_ocorrencia WHERE sequencial_titulo_pagar = 75").toString(),
                      QString::fromUtf8(c.gravado) + " praxo_app true " + c.tipo)
                << qPrintable(messages().join("|"));
        }
    }
}

// The payee is a supplier whose entity one of the title supplier's accounts favours; the
// account is what the title keeps. Any other supplier is refused and the payee cleared.
TEST_F(PayableScreenTest, APayeeIsTakenFromTheSuppliersAccountsAndAnyOtherIsRefused) {
    session.Execute("INSERT INTO praxo_fin.banco (codigo_banco, nome) VALUES (237, 'BRADESCO')");
    session.Execute("INSERT INTO praxo_ven.entidade (id_entidade, nome, ativa) VALUES (3, 'FAVORECIDA', 1)");
    session.Execute("INSERT INTO praxo_mat.fornecedor (codigo_fornecedor, razao_social, cgc, situacao, id_entidade) VALUES "
                    "(5, 'JOSE FAVORECIDO', '52998224725', 'A', 3)");
    // Account 41 belongs to entity 1, the one of the title's supplier, and names entity 3 as its
    // payee. Supplier 5 is of entity 3 and can be chosen. Supplier 4 is of entity 2, which no
    // account names, so it is refused.
    session.Execute("INSERT INTO praxo_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, codigo_banco, "
                    "codigo_agencia, digito_agencia, conta_corrente, digito_conta, ativa, id_entidade_favorecido, cnpj_cpf, "
                    "tipo_pessoa) VALUES (41, 1, 237, 1234, '5', 99887, '1', 1, 3, '52998224725', 'F')");
    storeTitle(80, "FAVORECIDO", 5);
    QString legenda, banco, agencia, razao, cpf;
    whenEditorShows([&](TF_Titulo_Pagar_Detalhe& e) {
        type(edit(e, "edtFavorecido"), "4");  // a supplier, but no account favours it
        EXPECT_TRUE(messages().contains(QString::fromUtf8("Favorecido inválido, ou não ativo no Sistema!")));
        // The refusal must clear the description too, so a payee not accepted does not stay on
        // screen.
        EXPECT_TRUE(edit(e, "txtFavorecido")->text().isEmpty());
        type(edit(e, "edtFavorecido"), "5");
        razao = edit(e, "txtFavorecido")->text();
        banco = edit(e, "txtBanco")->text();
        agencia = edit(e, "txtAgencia")->text();
        legenda = e.findChild<QLabel*>("lblCNPJ")->text();
        cpf = edit(e, "txtCNPJ")->text();
        EXPECT_TRUE(test::Press(e.findChild<QToolButton*>("B_Grava")));
    });
    list->Abre(0, 80);
    EXPECT_TRUE(test::Press(list->B_Altera));
    EXPECT_EQ(razao, "JOSE FAVORECIDO");
    EXPECT_EQ(banco, "237-BRADESCO");
    EXPECT_EQ(agencia, "1234-5");
    EXPECT_EQ(legenda, "CPF");
    EXPECT_EQ(cpf, "529.982.247-25");  // under the configuration's mask for a person
    // The title keeps both the payee's supplier number, 5, and the account through which it is
    // paid, 41.
    EXPECT_EQ(stored("SELECT codigo_favorecido || ' ' || id_conta_corrente_entidade FROM praxo_fin.titulo_pagar "
                     "WHERE sequencial_titulo_pagar = 80").toString(),
              "5 41");
}

// The payment history prints on the report preview; with an empty history the print button
// is off, so nothing prints.
TEST_F(PayableScreenTest, ThePaymentHistoryPrintsOnThePreviewOnlyWithPayments) {
    storeTitle(85, "HISTORICO", 5);
    int previews = 0, paginas = 0;
    // One visit that tries to print, with the state expected of the button. The press gives back a
    // result with a reason, so the disabled case can also check that it failed for being disabled
    // and not for a button that is hidden or was not found.
    auto imprime = [&](bool habilitado) {
        SetModalRunner([&, habilitado](QDialog& dialog) {
            dialog.show();
            dialog.setResult(QDialog::Rejected);
            if (auto* e = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(&dialog)) {
                auto* imprimir = static_cast<QToolButton*>(e->Controle("b_imprimir"));
                const ::testing::AssertionResult pressionado = test::Press(imprimir);
                EXPECT_EQ(bool(pressionado), habilitado) << pressionado.message();
                if (!habilitado)
                    EXPECT_EQ(std::string(pressionado.message()), "b_imprimir is disabled");
            } else if (auto* p = dynamic_cast<TF_Preview*>(&dialog)) {
                ++previews;
                paginas = p->PageCount();
                // The preview is closed here, so the general leaving step below finds it hidden
                // and leaves it alone.
                dialog.reject();
            }
            if (dialog.isVisible() && dialog.findChild<QToolButton*>("B_Sair")) {
                leaveWithoutSaving(dialog);
            }
            return dialog.result();
        });
        list->Abre(0, 85);
        EXPECT_TRUE(test::Press(list->B_Altera));
    };
    imprime(false);
    EXPECT_EQ(previews, 0);
    // An untouched title asks nothing on leaving, so the disabled button must have caused no
    // message either.
    EXPECT_TRUE(messages().isEmpty()) << qPrintable(messages().join("|"));
    session.Execute("INSERT INTO praxo_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar, data_pagamento, "
                    "valor, codigo_indice) VALUES (1, 85, current_date - 1, 40, 1)");
    imprime(true);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(paginas, 1);
}

// The history shows a reversed payment twice, as the payment and as its reversal; the
// payments tied to no instruction count the reversal less; tabs without rows are hidden.
TEST_F(PayableScreenTest, AReversalShowsTwiceInTheHistoryAndCountsLessOutsideTheInstructions) {
    session.Execute("INSERT INTO praxo_fin.estorno_pagamento (id_estorno_pagamento, data) VALUES (1, current_date - 1)");
    // Three sums are in play: 30 paid outside any instruction, 10 paid through instruction 1, and
    // 20 paid five days ago and reversed yesterday. The reversed payment exists just in the
    // reversal table, yet must appear as a payment too.
    storeTitle(88, "HISTORICO", 5,
               "INSERT INTO praxo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, valor) "
               "VALUES (1, :c, 10);"
               "INSERT INTO praxo_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar, data_pagamento, valor, "
               "codigo_indice, id_titulo_pagar_modalidade) VALUES (1, :c, current_date - 3, 30, 1, NULL), "
               "(2, :c, current_date - 2, 10, 1, 1);"
               "INSERT INTO praxo_fin.estorno_pagamento_titulo (id_estorno_pagamento_titulo, id_estorno_pagamento, "
               "sequencial_titulo_pagar, data_pagamento, valor, codigo_indice) VALUES (1, 1, :c, current_date - 5, 20, 1)");
    QList<std::pair<int, double>> linhas;  // estorno, net
    double semModalidade = -1, liquidado = -1;
    // Both start at the opposite of what is expected, so a visit that did not happen cannot pass.
    bool cancelamentoVisivel = true, baixaVisivel = false;
    auto visivel = [](TF_Titulo_Pagar_Detalhe& e, const char* aba) {
        return e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.Controle(aba)));
    };
    whenEditorShows([&](TF_Titulo_Pagar_Detalhe& e) {
        for (e.Q_Baixa->First(); !e.Q_Baixa->Eof(); e.Q_Baixa->Next())
            linhas << std::pair{e.Q_Baixa->FieldByName("ESTORNO").AsInteger(), e.Q_Baixa->FieldByName("VALOR_LIQUIDO").AsFloat()};
        e.Q_Baixa->First();
        liquidado = e.Q_Baixa->FieldByName("VALOR_LIQUIDADO").AsFloat();
        semModalidade = e.ValorBaixadoSemModalidade();
        cancelamentoVisivel = visivel(e, "TabSheet7");
        baixaVisivel = visivel(e, "tbHistoricoCancelamentoBaixa");
    });
    list->Abre(0, 88);
    EXPECT_TRUE(test::Press(list->B_Altera));
    // By date: the reversed payment (5 days ago), the two payments, the reversal (yesterday).
    EXPECT_EQ(linhas, (QList<std::pair<int, double>>{{0, 20}, {0, 30}, {0, 10}, {1, 20}}));
    // All payments less the reversal: 20 + 30 + 10 - 20 = 40.
    EXPECT_DOUBLE_EQ(liquidado, 40);
    EXPECT_DOUBLE_EQ(semModalidade, 30);  // 30 + 20 - 20: the instruction's 10 is left out
    EXPECT_FALSE(cancelamentoVisivel);
    EXPECT_TRUE(baixaVisivel);
    // One cancellation row is enough for its tab to appear. The runner is still the one above, so
    // the second visit fills the same variables; the list of rows grows again but is not read any
    // more.
    session.Execute("INSERT INTO praxo_fin.historico_cancelamento_pagfor (id_historico_cancelamento_pagfor, sequencial_titulo_pagar, "
                    "id_titulo_pagar_modalidade, retorno) VALUES (1, 88, 1, 'R')");
    EXPECT_TRUE(test::Press(list->B_Altera));
    EXPECT_TRUE(cancelamentoVisivel);
}

// The portfolio value is the net value less the payments outside the instructions and less
// the instructions themselves; once they cover it no instruction is added and the payee stays.
TEST_F(PayableScreenTest, InstructionsThatCoverTheNetValueCloseTheAddButtonAndThePayee) {
    storeTitle(72, "CARTEIRA", 5,
               "INSERT INTO praxo_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar, data_pagamento, valor, "
               "codigo_indice) VALUES (72, :c, current_date - 1, 30, 1)");
    struct Caso {
        double instrucao;  // 0: none
        const char* carteira;
        bool adiciona, favorecido;
    };
    // The net value is 100 and 30 was paid outside the instructions, so 70 is left. An instruction
    // of 50 leaves 20 and one of 70 leaves nothing, which closes the add button. The payee is
    // locked from the first instruction on, even while there is value left.
    const Caso casos[] = {{0, "70,00", true, true}, {50, "20,00", true, false}, {70, "0,00", false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.instrucao);
        session.Execute("DELETE FROM praxo_fin.titulo_pagar_modalidade");
        if (c.instrucao)
            session.Execute("INSERT INTO praxo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, valor) "
                            "VALUES (1, 72, :v)", {{"v", c.instrucao}});
        QString carteira;
        bool adiciona = false, favorecido = false;
        whenEditorShows([&](TF_Titulo_Pagar_Detalhe& e) {
            carteira = edit(e, "edtValorCarteira")->text();
            adiciona = e.Controle("SpeedButton1")->isEnabled();
            favorecido = e.Controle("edtFavorecido")->isEnabled();
        });
        list->Abre(0, 72);
        EXPECT_TRUE(test::Press(list->B_Altera));
        EXPECT_EQ(carteira, c.carteira);
        EXPECT_EQ(adiciona, c.adiciona);
        EXPECT_EQ(favorecido, c.favorecido);
    }
    // Shown, never written: the title keeps its stored portfolio value.
    EXPECT_DOUBLE_EQ(stored("SELECT coalesce(valor_carteira, 0) FROM praxo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 72")
                         .toDouble(), 0);
}

// A title paid in two foreign currencies shows a settled row for each, under its symbol; a
// title without foreign payments or a configured foreign currency shows none.
TEST_F(PayableScreenTest, EachForeignCurrencyATitleWasPaidInHasItsSettledRow) {
    // The euro is added as a third currency beside the real and the dollar of the fixture. Title
    // 92 is paid 20 with 4 in dollars and 30 with 5 in euros; the amounts differ so that a row
    // showing the wrong column would be noticed.
    session.Execute("INSERT INTO praxo_fin.indice (codigo_indice, descricao, cifra) VALUES (3, 'EURO', '€')");
    storeTitle(92, "MOEDAS", 5,
               "INSERT INTO praxo_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar, data_pagamento, valor, "
               "codigo_indice, valor_moeda) VALUES (921, :c, current_date - 2, 20, 2, 4), (922, :c, current_date - 1, 30, 3, 5)");
    storeTitle(93, "NACIONAL", 5);
    struct Visto {
        bool e1 = false, e2 = false;
        QString r1, r2, v1;
        int linhaEmAberto = -1;
    };
    auto ve = [&](int chave) {
        Visto v;
        whenEditorShows([&](TF_Titulo_Pagar_Detalhe& e) {
            // isHidden and not isVisible: a control on a tab that is not in front is not visible,
            // though nobody hid it.
            v.e1 = !e.Controle("LbEstrangeira1")->isHidden();
            v.e2 = !e.Controle("LbEstrangeira2")->isHidden();
            v.r1 = static_cast<QLabel*>(e.Controle("LbEstrangeira1"))->text();
            v.r2 = static_cast<QLabel*>(e.Controle("LbEstrangeira2"))->text();
            v.v1 = edit(e, "DBText_Liquidado1")->text();
            // The grid position of the open amount is read to see the layout close up. With two
            // foreign rows it stands on row 5, and without them it moves to row 3, leaving no gap.
            auto* g = static_cast<QGridLayout*>(e.Controle("pMoedaNacional")->layout());
            int linha = 0, coluna = 0, a = 0, b = 0;
            g->getItemPosition(g->indexOf(e.Controle("DBText11")), &linha, &coluna, &a, &b);
            v.linhaEmAberto = linha;
        });
        list->Abre(0, chave);
        EXPECT_TRUE(test::Press(list->B_Altera));
        return v;
    };
    const Visto pago = ve(92);
    EXPECT_TRUE(pago.e1);
    EXPECT_TRUE(pago.e2);
    EXPECT_EQ(pago.r1, "Liquidado (US$) ");
    EXPECT_EQ(pago.r2, QString::fromUtf8("Liquidado (€) "));
    EXPECT_EQ(pago.v1, "4,00");  // what was paid in dollars
    EXPECT_EQ(pago.linhaEmAberto, 5);
    const Visto nacional = ve(93);
    EXPECT_FALSE(nacional.e1);
    EXPECT_FALSE(nacional.e2);
    EXPECT_EQ(nacional.linhaEmAberto, 3);  // up into the first foreign row's line
}

// An advance shows what compensated it (due-date payments, titles it paid) and its balance.
TEST_F(PayableScreenTest, AnAdvanceShowsWhatCompensatedItAndItsBalance) {
    // The advance of 100 is used up in two ways. A due date took 20 and title 97 was paid 50 from
    // it, which makes 70 and leaves 30. Title 97 is itself no advance, so the same panel must be
    // hidden for it.
    storeTitle(96, "ADIANTAMENTO", 5,
               "INSERT INTO praxo_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho, valor) "
               "VALUES (96, :c, '4101', 100);"
               "INSERT INTO praxo_mat.vencimentos_nota (sequencial_titulo_pagar, parcela, valor_pago) VALUES (:c, 1, 20)",
               "A");
    storeTitle(97, "PAGO-ADIANT", 5,
               "INSERT INTO praxo_fin.pagamento_tit_com_adiantamento (id_pagamento_tit_com_adiantamento, sequencial_titulo_pagar, "
               "sequencial_titulo_adiantamento, data_baixa, valor_pago) VALUES (1, :c, 96, current_date, 50)");
    std::array<double, 4> totais{};
    bool painel = false;
    int pagos = -1;
    whenEditorShows([&](TF_Titulo_Pagar_Detalhe& e) {
        std::copy(std::begin(e.Compensacao), std::end(e.Compensacao), totais.begin());
        // Checked by isHidden, since the panel may lie on a tab that is not in front.
        painel = !e.Controle("p_Total")->isHidden();
        pagos = e.Q_TipoBaixa->RecordCount();
    });
    list->Abre(0, 96);
    EXPECT_TRUE(test::Press(list->B_Altera));
    EXPECT_TRUE(painel);
    EXPECT_EQ(pagos, 1);
    // Value 100: 20 by its due date and 50 by the title it paid, 30 left.
    EXPECT_EQ(totais, (std::array<double, 4>{100, 70, 0, 30}));
    list->Abre(0, 97);
    EXPECT_TRUE(test::Press(list->B_Altera));
    EXPECT_FALSE(painel);  // not an advance
}

// A click on an occurrence's description shows the first 250 characters of its observation.
TEST_F(PayableScreenTest, AnOccurrencesObservationShowsItsFirst250Characters) {
    session.Execute("INSERT INTO praxo_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao) VALUES (3, 'OBSERVACAO')");
    // The text is 249 letters a, one b and 50 letters c. The b is the 250th character, so a cut
    // one too early loses it and a cut one too late lets a c through.
    storeTitle(98, "OBS", 5,
               "INSERT INTO praxo_fin.historico_ocorrencia (id_historico_ocorrencia, id_ocorrencia_pagar, sequencial_titulo_pagar, "
               "data, complemento, observacao) VALUES (1, 3, :c, current_date, '.', repeat('a', 249) || 'b' || repeat('c', 50))");
    QString mostrado;
    SetModalRunner([&](QDialog& dialog) {
        dialog.show();
        dialog.setResult(QDialog::Rejected);
        if (auto* e = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(&dialog)) {
            auto* grid = e->findChild<TDBGrid*>("DBGrid4");
            // The column is found by its field name and scrolled into view first, because the
            // click needs the place of a cell that is on screen.
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                if (grid->FieldNameOfColumn(c) == "DESCRICAO_OCORRENCIA") {
                    const QModelIndex i = grid->model()->index(0, c);
                    grid->scrollTo(i);
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(i).center());
                }
            leaveWithoutSaving(dialog);
        } else if (auto* m = dialog.findChild<QPlainTextEdit*>("mObservacao")) {
            mostrado = m->toPlainText();
        }
        return dialog.result();
    });
    list->Abre(0, 98);
    EXPECT_TRUE(test::Press(list->B_Altera));
    EXPECT_EQ(mostrado, QString(249, 'a') + "b");
}

// "Vencimentos" lists the invoice's titles, those its due-date rows name included.
TEST_F(PayableScreenTest, TheInvoiceDueDatesListEveryTitleOfTheInvoice) {
    session.Execute("INSERT INTO praxo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, numero_nota, "
                    "serie, data_emissao, valor_total) VALUES (501, 1, 1, '501', '1', current_date - 10, 300)");
    // Title 60 is tied to the invoice by its own key, and 61 by a due-date row alone. Title 62 has
    // no tie and must not be listed. The visit starts from 61, the less direct of the two.
    storeTitle(60, "NF501-1", 5, "UPDATE praxo_fin.titulo_pagar SET sequencial_nota_entrada = 501 WHERE sequencial_titulo_pagar = :c",
               "M");
    storeTitle(61, "NF501-2", 35, "INSERT INTO praxo_mat.vencimentos_nota (sequencial_titulo_pagar, parcela, valor_pago, "
                                  "sequencial_nota_entrada) VALUES (:c, 2, 0, 501)", "M");
    storeTitle(62, "OUTRO", 5);
    QList<int> chaves;
    QStringList titulos, liquidado;
    SetModalRunner([&](QDialog& dialog) {
        dialog.show();
        dialog.setResult(QDialog::Rejected);
        if (auto* e = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(&dialog)) {
            QTest::mouseClick(static_cast<QToolButton*>(e->Controle("SpeedButton6")), Qt::LeftButton);
            leaveWithoutSaving(dialog);
        } else if (auto* v = dynamic_cast<TF_Titulo_Pagar_Vencimentos_Notas_Entrada*>(&dialog)) {
            Query& q = *v->Q_VencimentosNotaEntrada;
            for (q.First(); !q.Eof(); q.Next())
                chaves << q.FieldByName("CHAVE").AsInteger();
            // What the clerk reads: the captions, and a title with nothing paid yet.
            QAbstractItemModel* m = v->DBGrid1->model();
            // Hidden columns are skipped, so the captions compared are the ones the clerk can
            // read, in the order of the model.
            for (int c = 0; c < m->columnCount(); ++c)
                if (!v->DBGrid1->isColumnHidden(c))
                    titulos << m->headerData(c, Qt::Horizontal).toString();
            for (int r = 0; r < m->rowCount(); ++r)
                liquidado << m->index(r, q.FieldIndex("LIQUIDADO")).data().toString();
        }
        return dialog.result();
    });
    // Opened from the title a due-date row names: its tab lists the invoice.
    list->Abre(0, 61);
    EXPECT_TRUE(test::Press(list->B_Altera));
    EXPECT_EQ(chaves, (QList<int>{60, 61}));
    EXPECT_EQ(titulos.join(',').toStdString(), "Origem,Chave,Espécie,Número Título,Emissão,Vencimento,Valor,Aberto,Liquidado");
    EXPECT_EQ(liquidado, (QStringList{"0,00", "0,00"}));
}

// The payee search needs the title's supplier first.
TEST_F(PayableScreenTest, ThePayeeSearchAsksForTheSupplierFirst) {
    bool habilitado = false;
    whenEditorShows([&](TF_Titulo_Pagar_Detalhe& e) {
        // The button must be enabled although no supplier was entered. The refusal comes from
        // pressing it, as a message that says what is missing.
        habilitado = e.Controle("btnFavorecido")->isEnabled();
        EXPECT_TRUE(test::Press(static_cast<QToolButton*>(e.Controle("btnFavorecido"))));
    });
    list->Abre(0, 0);
    EXPECT_TRUE(test::Press(list->B_Novo));
    EXPECT_TRUE(habilitado);
    EXPECT_TRUE(messages().contains("Informe o Fornecedor!")) << qPrintable(messages().join("|"));
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.titulo_pagar").toInt(), 0);
}

// Each of the eight searches of the new title's fields opens with F3 in its field, offers its
// rows and fills the field with the chosen one; the exit then shows the description.
TEST_F(PayableScreenTest, EachDocumentSearchOpensWithF3AndFillsItsField) {
    session.Execute("INSERT INTO praxo_fin.banco (codigo_banco, nome) VALUES (341, 'BANCO ITAU'), (237, 'BRADESCO')");
    // Contract 501 is the one to be offered: 502 has the other kind and 503 the other supplier.
    // Enrolment 901 leads through its class to a course of company 1, and 902 to one of company 2.
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_fin.tipo_contrato VALUES (1, 'FORNECIMENTO', 'FO', NULL), (2, 'OUTRO', 'XX', NULL);"
        "INSERT INTO praxo_fin.contrato (id_contrato, codigo_empresa, id_tipo_contrato, codigo_fornecedor) VALUES"
        " (501, 1, 1, 1), (502, 1, 2, 1), (503, 1, 1, 2);"
        "INSERT INTO praxo_acad.curso VALUES (1, 1, 'DIREITO'), (2, 2, 'MEDICINA');"
        "INSERT INTO praxo_acad.serie VALUES (1, 1, '1A'), (2, 2, '2B');"
        "INSERT INTO praxo_acad.matricula (id_matricula, id_serie, ano, situacao) VALUES (901, 1, 2026, 'A'), (902, 2, 2026, 'A')"));
    struct Caso {
        const char* campo;
        const char* coluna;     // the search's column that is located
        QVariant escolha;
        const char* gravado;    // the row's column and what it holds afterwards
        const char* valor;
        const char* descricao;  // the description field and its text, when it has one
        const char* texto;
    };
    // The order matters: the supplier comes before the contract, since the contract search offers
    // the contracts of the supplier already chosen. The values are texts because they are compared
    // with what the field and the row show.
    const Caso casos[] = {
        {"DBEdit20", "Código Empresa", 1, "CODIGO_EMPRESA", "1", "DBText2", "MATRIZ LTDA"},
        {"DBEdit13", "Código Empresa", 2, "CODIGO_EMPRESA_LOCAL", "2", "DBText16", "FILIAL LTDA"},
        {"DBEdit15", "Código", "NF", "CODIGO_ESPECIE", "NF", "DBText3", "NOTA FISCAL"},
        {"DBEdit2", "Código", 1, "CODIGO_FORNECEDOR", "1", "DBText4", "FORNECEDOR ATIVO LTDA"},
        {"DBEdit18", "Contrato", 501, "ID_CONTRATO", "501", nullptr, nullptr},
        {"dbdtDocumento", "Matricula", 901, "DOCUMENTO", "901", nullptr, nullptr},
        {"DBEdit4", "Código", 2, "CODIGO_INDICE", "2", "DBText5", "DÓLAR"},
        {"DBEdit10", "Código", 237, "CODIGO_BANCO", "237", "DBText6", "BRADESCO"},
    };
    QStringList oferecidos;
    // The search opens inside the editor's visit, in a nested call of the runner. This pointer
    // tells that call which case is running, so it must be set before F3 is pressed.
    const Caso* atual = nullptr;
    SetModalRunner([&](QDialog& dialog) {
        Query* consulta = nullptr;
        QToolButton* ok = nullptr;
        // The searches come in two form classes, so both are tried. What they share, the query and
        // the OK button, is picked out, and the rest is handled in one place.
        if (auto* p2 = dynamic_cast<TF_PesquisaGlobal2*>(&dialog)) {
            dialog.show();
            consulta = &p2->DialogQuery();
            ok = p2->B_OK;
        } else if (auto* p1 = dynamic_cast<TF_PesquisaGlobal*>(&dialog)) {
            dialog.show();
            consulta = &p1->DialogQuery();
            ok = p1->B_OK;
        }
        if (consulta) {
            oferecidos.clear();
            const Field* coluna = consulta->FindField(QString::fromUtf8(atual->coluna));
            EXPECT_NE(coluna, nullptr) << atual->coluna;
            for (consulta->First(); coluna && !consulta->Eof(); consulta->Next())
                oferecidos << coluna->AsString();
            oferecidos.sort();
            // When the wanted row is not offered the search is rejected, so the visit goes on and
            // the field comparison reports the case.
            if (consulta->Locate(QString::fromUtf8(atual->coluna), atual->escolha))
                EXPECT_TRUE(test::Press(ok));
            else
                dialog.done(QDialog::Rejected);
            return dialog.result();
        }
        dialog.show();
        dialog.setResult(QDialog::Rejected);
        if (auto* e = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(&dialog)) {
            e->RG_OrigemClick(QStringLiteral("T"));  // the contract field shows for contracts
            for (const Caso& c : casos) {
                SCOPED_TRACE(c.campo);
                atual = &c;
                QLineEdit* campo = edit(*e, c.campo);
                campo->setFocus();
                QTest::keyClick(campo, Qt::Key_F3);
                EXPECT_EQ(q().FieldByName(QString::fromUtf8(c.gravado)).AsString(), QString::fromUtf8(c.valor));
                EXPECT_EQ(campo->text(), QString::fromUtf8(c.valor));
                if (c.descricao)
                    EXPECT_EQ(edit(*e, c.descricao)->text(), QString::fromUtf8(c.texto));
                // What each search offers: permitted companies, the user's species, active
                // suppliers, the supplier's own contracts of the paying kinds, the company's
                // enrolments.
                if (QLatin1String(c.campo) == QLatin1String("DBEdit18"))
                    EXPECT_EQ(oferecidos, (QStringList{"501"}));
                if (QLatin1String(c.campo) == QLatin1String("dbdtDocumento"))
                    EXPECT_EQ(oferecidos, (QStringList{"901"}));
                if (QLatin1String(c.campo) == QLatin1String("DBEdit2"))
                    EXPECT_EQ(oferecidos, (QStringList{"1", "4"}));
            }
        }
        return leaveIfOpen(dialog);
    });
    list->Abre(0, 0);
    EXPECT_TRUE(test::Press(list->B_Novo));
}

// An attachment is added in its dialog with its file (F3 in the file field) and description,
// its description then changed with the stored file kept, its file replaced, and finally
// deleted after the question; a row without a file is refused.
TEST_F(PayableScreenTest, AnAttachmentIsAddedChangedAndDeleted) {
    storeTitle(81, "ANEXOS", 5);
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    auto arquivo = [&](const char* nome, const QByteArray& conteudo) {
        QFile f(QDir(pasta.path()).filePath(QLatin1String(nome)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return f.fileName();
    };
    const QString nota = arquivo("nota.pdf", "%PDF nota");
    const QString recibo = arquivo("recibo.txt", "recibo assinado");
    const char* descricao = nullptr;  // what the clerk types in the dialog, when anything
    // Description, file name and content in one text, or "-" when the title has no attachment. The
    // content is stored as bytes and is converted, so a replaced file can be told from a merely
    // renamed one.
    const QString linha = QStringLiteral(
        "SELECT coalesce(string_agg(descricao || '|' || nome_arquivo || '|' || convert_from(arquivo, 'UTF8'), ','), '-')"
        "  FROM praxo_fin.titulo_pagar_anexos WHERE sequencial_titulo_pagar = 81");
    // One press of an attachment button and the stored row after it. A file chosen is queued as
    // the answer to the file dialog that F3 will open; with an empty one nothing is queued. The
    // description is left in a shared variable for the attachment dialog, where null means that
    // the clerk types nothing.
    auto passo = [&](TF_Titulo_Pagar_Detalhe& e, const char* botao, const QString& escolhido, const char* texto) {
        if (!escolhido.isEmpty())
            dialogs->QueueText(escolhido);
        descricao = texto;
        EXPECT_TRUE(test::Press(e.findChild<QToolButton*>(QLatin1String(botao))));
        return stored(linha).toString();
    };
    SetModalRunner([&](QDialog& dialog) {
        dialog.show();
        dialog.setResult(QDialog::Rejected);
        if (auto* e = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(&dialog)) {
            EXPECT_FALSE(e->findChild<QToolButton*>("B_ExcluiAnexos")->isEnabled());
            // The steps build on each other. A row without a file is refused, then one is added,
            // its description changed with the file kept, its file replaced with the description
            // kept, and finally it is deleted. The delete button is enabled just while there is
            // something to delete.
            EXPECT_EQ(passo(*e, "B_AdicionaAnexos", QString(), "SEM ARQUIVO"), "-");
            EXPECT_TRUE(messages().contains(
                QString::fromUtf8("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.")));
            EXPECT_EQ(passo(*e, "B_AdicionaAnexos", nota, "NOTA FISCAL"), "NOTA FISCAL|nota.pdf|%PDF nota");
            EXPECT_TRUE(e->findChild<QToolButton*>("B_ExcluiAnexos")->isEnabled());
            EXPECT_EQ(passo(*e, "B_ModificaAnexos", QString(), "NOTA FISCAL 123"), "NOTA FISCAL 123|nota.pdf|%PDF nota");
            EXPECT_EQ(passo(*e, "B_ModificaAnexos", recibo, nullptr), "NOTA FISCAL 123|recibo.txt|recibo assinado");
            EXPECT_EQ(passo(*e, "B_ExcluiAnexos", QString(), nullptr), "-");
            EXPECT_FALSE(e->findChild<QToolButton*>("B_ExcluiAnexos")->isEnabled());
        } else if (dialog.objectName() == QLatin1String("F_Titulo_Pagar_Detalhe_Anexos")) {
            auto* campo = dialog.findChild<QLineEdit*>("edtArquivo");
            // The file field takes no typing; F3 is the way to fill it.
            EXPECT_TRUE(campo->isReadOnly());
            campo->setFocus();
            QTest::keyClick(campo, Qt::Key_F3);
            if (descricao)
                type(dialog.findChild<QLineEdit*>("edtDescricao"), QString::fromUtf8(descricao));
            EXPECT_TRUE(test::Press(dialog.findChild<QToolButton*>("B_Grava")));
        }
        return leaveIfOpen(dialog);
    });
    list->Abre(0, 81);
    EXPECT_TRUE(test::Press(list->B_Altera));
}

// An occurrence a logistics occurrence recorded is deleted only from the logistics screen.
TEST_F(PayableScreenTest, AnOccurrenceOfALogisticsOccurrenceIsNotDeletedHere) {
    session.Execute("UPDATE praxo_rh.funcionario SET permite_excluir_ocorrencia = 1");
    session.Execute("INSERT INTO praxo_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, atualiza_titulo) "
                    "VALUES (3, 'OBSERVACAO', 0, 0)");
    storeTitle(92, "LOGISTICA", 5,
               "INSERT INTO praxo_fin.historico_ocorrencia (id_historico_ocorrencia, id_ocorrencia_pagar, sequencial_titulo_pagar, "
               "data, complemento, data_criacao) VALUES (7, 3, :c, current_date, '.', LOCALTIMESTAMP)");
    // Logistics occurrence 77 points to history row 7. The refusal must quote 77, the number the
    // clerk needs to find it on the other screen, and not 7.
    db->AdminExec(QStringLiteral("INSERT INTO praxo_fin.ocorrencia_logistica VALUES (77, 7, 'AVARIA NA ENTREGA')"));
    list->Abre(0, 92);
    q().Edit();
    editor().Q_HistoricoOcorrencia->ParamByName("sequencial_titulo_pagar", 92);
    editor().Q_HistoricoOcorrencia->Open();
    EXPECT_TRUE(test::Press(editor().findChild<QToolButton*>("b_del_ocorrencia")));
    EXPECT_EQ(messages().back(), QString::fromUtf8("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (77). "
                                                   "Por favor, efetue a exclusão pela tela de Ocorrência de Logística."));
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.historico_ocorrencia").toInt(), 1);
}

// The sales orders an entry invoice bills name its titles: the list shows them joined and the
// search fields "No. Ordem Venda", "No. Referência Frigorifico" and "No. Referência Cliente"
// find the titles; an instalment row's own invoice takes the place of the title's.
TEST_F(PayableScreenTest, TheSalesOrderSearchesFindTheTitlesOfTheirInvoices) {
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, numero_nota) VALUES (1, 1, '100'), (2, 1, '200');"
        "INSERT INTO praxo_ven.ordem_venda VALUES (1, 'OV-1', 'FRIG-1', 'CLI-1'), (2, 'OV-2', 'FRIG-2', NULL), (3, 'OV-3', NULL, 'CLI-3');"
        "INSERT INTO praxo_ven.invoice (id_invoice, id_ordem_venda) VALUES (1, 1), (2, 2), (3, 3);"
        "INSERT INTO praxo_mat.nota_entrada_invoice VALUES (1, 1), (1, 2), (2, 3)"));
    storeTitle(30, "NF-100", 5, "UPDATE praxo_fin.titulo_pagar SET sequencial_nota_entrada = 1 WHERE sequencial_titulo_pagar = :c");
    // Title 31 carries invoice 1 on its row, but its due-date row names invoice 2, which comes
    // first. Through invoice 2 it belongs to order 3, so CLI-3 finds it while OV-2 and FRIG-1 find
    // just title 30.
    storeTitle(31, "NF-100-2", 5,
               "UPDATE praxo_fin.titulo_pagar SET sequencial_nota_entrada = 1 WHERE sequencial_titulo_pagar = :c;"
               "INSERT INTO praxo_mat.vencimentos_nota (sequencial_titulo_pagar, parcela, sequencial_nota_entrada) VALUES (:c, 1, 2)");
    storeTitle(32, "AVULSO", 5);
    struct Caso {
        int campo;
        const char* palavra;
        QList<int> titulos;
    };
    const Caso casos[] = {{11, "OV-2", {30}}, {12, "FRIG-1", {30}}, {13, "CLI-3", {31}}, {11, "OV-9", {}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.palavra);
        chooseField(c.campo);
        chooseComparison("Contendo");  // one order among the invoice's
        test::TypeOver(list->Word_Search, QLatin1String(c.palavra));
        pressSearch();
        EXPECT_EQ(keys(), c.titulos);
    }
    chooseField(0);
    test::TypeOver(list->Word_Search, "NF-100");
    pressSearch();
    ASSERT_TRUE(q().Locate("SEQUENCIAL_TITULO_PAGAR", 30));
    // Invoice 1 bills two orders, and their numbers are joined into one field. This is why the
    // searches above look for a contained text and not for an equal one.
    EXPECT_EQ(q().FieldByName("NUMERO_ORDEM_VENDA").AsString(), "OV-1,OV-2");
    EXPECT_EQ(q().FieldByName("NUMERO_REFERENCIA_FRIGORIFICO").AsString(), "FRIG-1,FRIG-2");
}

// The history marks a payment whose bank movement is reconciled with "*", and lists an
// invoice payment still awaiting approval as such without counting it as paid.
TEST_F(PayableScreenTest, TheHistoryShowsReconciledPaymentsAndInvoicePaymentsAwaitingApproval) {
    session.Execute("INSERT INTO praxo_fin.movimento_bancario (sequencial_movimento_bancario, data, valor, codigo_especie_movimento, "
                    "documento, situacao) VALUES (5, current_date - 3, 30, 'TED', '991', 'C')");
    // The invoice payment of 50 awaits approval, the one of 70 has another situation and must not
    // be listed, and the 20 comes from a return. The last statement names :c in a condition that
    // is true for any key, since storeTitle binds it in each statement.
    storeTitle(89, "HISTORICO", 5,
               "INSERT INTO praxo_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar, data_pagamento, valor, "
               "codigo_indice, sequencial_movimento_bancario) VALUES (1, :c, current_date - 3, 30, 1, 5);"
               "INSERT INTO praxo_ger.pagamento_fatura_wf (id_pagamento_fatura_wf, sequencial_titulo_pagar, situacao, data, "
               "valor_bruto, valor_liquido) VALUES (1, :c, 'P', current_date - 1, 50, 50), (2, :c, 'R', current_date - 1, 70, 70);"
               "INSERT INTO praxo_fin.pagamento_fatura (id_pagamento_fatura, sequencial_titulo_pagar, data, valor_bruto, "
               "valor_liquido) VALUES (1, :c, current_date - 2, 20, 20);"
               "INSERT INTO praxo_mat.nota_devolucao_abatimento SELECT 1, 1, '555' WHERE CAST(:c AS bigint) IS NOT NULL");
    QStringList linhas;
    double liquidado = -1;
    whenEditorShows([&](TF_Titulo_Pagar_Detalhe& e) {
        for (e.Q_Baixa->First(); !e.Q_Baixa->Eof(); e.Q_Baixa->Next())
            linhas << e.Q_Baixa->FieldByName("CONCILIADO").AsString() + "|" + e.Q_Baixa->FieldByName("SITUACAO").AsString() + "|" +
                          e.Q_Baixa->FieldByName("DOCUMENTO").AsString();
        e.Q_Baixa->First();
        liquidado = e.Q_Baixa->FieldByName("VALOR_LIQUIDADO").AsFloat();
    });
    list->Abre(0, 89);
    EXPECT_TRUE(test::Press(list->B_Altera));
    // A return's rebate names the return invoice it comes from.
    EXPECT_EQ(linhas, (QStringList{"*|Aprovado|(TED) 991", "|Aprovado|(DEV-NF: 555)",
                                   QString::fromUtf8("|Aguardando Aprovação|(DUP) HISTORICO")}));
    // 30 and 20 are counted. The 50 awaiting approval is listed but left out.
    EXPECT_DOUBLE_EQ(liquidado, 50);
}

// A stored title whose term is shorter than the local company's minimum is left with one
// "&Sair" when nothing was changed: its due dates are locked in a change visit.
TEST_F(PayableScreenTest, AnUnchangedTitleWithAShortTermIsLeftAtOnce) {
    storeTitle(93, "PRAZO", 5);  // issued 10 days ago, due in 5: a 15-day term
    // The minimum of 40 days is set after the title was stored, so its 15-day term is already too
    // short when the editor opens. A check that ran on leaving would complain about dates the
    // clerk cannot change.
    session.Execute("UPDATE praxo_fin.parametros SET dias_minimo_vencimento = 40 WHERE codigo_empresa = 1");
    const QString antes = stored("SELECT row_to_json(t)::text FROM praxo_fin.titulo_pagar t WHERE sequencial_titulo_pagar = 93").toString();
    bool aberto = true;
    SetModalRunner([&](QDialog& dialog) {
        dialog.show();
        dialog.setResult(QDialog::Rejected);
        // The button is pressed without queueing an answer, and the window must be gone after this
        // one press. The hide afterwards just keeps a failed case from leaving the editor on
        // screen.
        EXPECT_TRUE(test::Press(dialog.findChild<QToolButton*>("B_Sair")));
        aberto = dialog.isVisible();
        dialog.hide();
        return dialog.result();
    });
    list->Abre(0, 93);
    EXPECT_TRUE(test::Press(list->B_Altera));
    EXPECT_FALSE(aberto);
    EXPECT_EQ(messages().filter("prazo de vencimento"), QStringList());
    EXPECT_EQ(stored("SELECT row_to_json(t)::text FROM praxo_fin.titulo_pagar t WHERE sequencial_titulo_pagar = 93").toString(), antes);
}

// With the unified chart the tab names the budget item "Conta Contábil" and offers the
// apportionment tables: one chosen with F3 adds its lines, and the totals panel follows.
TEST_F(PayableScreenTest, AnApportionmentTableFillsTheLinesAndTheTotals) {
    session.Execute("UPDATE praxo.config_praxo SET plano_contas_unificado = 1");
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_ger.tabela_rateio VALUES (3, 'ADMINISTRATIVO 60/40');"
        "INSERT INTO praxo_ger.tabela_rateio_item VALUES (1, 3, '4101', NULL, 60), (2, 3, '4102', NULL, 40)"));
    storeTitle(94, "RATEIO", 5);  // value 100
    QString coluna, distribuido, aDistribuir;
    bool painel = false;
    SetModalRunner([&](QDialog& dialog) {
        dialog.show();
        dialog.setResult(QDialog::Rejected);
        if (auto* p = dynamic_cast<TF_PesquisaGlobal2*>(&dialog)) {
            EXPECT_TRUE(p->DialogQuery().Locate(QStringLiteral("Tabela"), 3));
            EXPECT_TRUE(test::Press(p->B_OK));
            return dialog.result();
        }
        if (auto* e = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(&dialog)) {
            // The tab has to be in front before the panel is asked whether it is visible, since a
            // widget on a tab behind is not.
            e->PageControl1->setCurrentWidget(e->Controle("TabSheet2"));
            painel = e->Controle("Panel12")->isVisible();
            // The grid's third column names the budget item as the chart does.
            for (int c = 0; c < e->DBGrid2->model()->columnCount(); ++c)
                if (e->DBGrid2->horizontalHeader()->visualIndex(c) == 2)
                    coluna = e->DBGrid2->model()->headerData(c, Qt::Horizontal).toString();
            auto* tabela = edit(*e, "Edit2");
            tabela->setFocus();
            QTest::keyClick(tabela, Qt::Key_F3);
            EXPECT_EQ(e->findChild<QLabel*>("Label44")->text(), "ADMINISTRATIVO 60/40");
            // The table's shares of 60 and 40 are applied to the title's 100. The lines must be in
            // the database, and the two totals are read while the editor is still open, so they
            // show that the panel followed without a new opening.
            EXPECT_TRUE(test::Press(static_cast<QToolButton*>(e->Controle("SpeedButton5"))));
            distribuido = e->findChild<QLabel*>("lbDistribuido")->text();
            aDistribuir = e->findChild<QLabel*>("lbADistribuir")->text();
        }
        return leaveIfOpen(dialog);
    });
    list->Abre(0, 94);
    EXPECT_TRUE(test::Press(list->B_Altera));
    EXPECT_TRUE(painel);
    EXPECT_EQ(coluna, QString::fromUtf8("Conta Contábil"));
    EXPECT_TRUE(messages().contains(QString::fromUtf8("Deseja incluir a Distribuição Financeira com base na Tabela ADMINISTRATIVO 60/40?")));
    EXPECT_EQ(stored("SELECT string_agg(codigo_empenho || ':' || valor, ',' ORDER BY codigo_empenho) FROM praxo_fin.custo_titulo_pagar")
                  .toString(),
              "4101:60.00,4102:40.00");
    EXPECT_EQ(distribuido, "100,00");
    EXPECT_EQ(aDistribuir, "0,00");
}

} // namespace

namespace {

// The tabs read as a clerk reads them: captioned buttons and columns, amounts in their
// format, and under the advance titles that paid this one their "Total Pago".
TEST_F(PayableScreenTest, TheTabsShowCaptionsFormatsAndTheAdvancesTotal) {
    storeTitle(95, "PAGO-ADIANT", 5);
    storeTitle(96, "ADIANT-1", 5, "", "A");
    storeTitle(97, "ADIANT-2", 5, "", "A");
    // Two advances paid parts of title 95, 1234.50 and 65.50. The total must be 1.300,00, with the
    // thousands point and the decimal comma that the cells also use.
    session.Execute("INSERT INTO praxo_fin.pagamento_tit_com_adiantamento (id_pagamento_tit_com_adiantamento, "
                    "sequencial_titulo_pagar, sequencial_titulo_adiantamento, data_baixa, valor_pago) VALUES "
                    "(1, 95, 96, current_date, 1234.5), (2, 95, 97, current_date, 65.5)");
    QStringList botoes, titulos;
    QString total, pago;
    bool abaVisivel = false;
    whenEditorShows([&](TF_Titulo_Pagar_Detalhe& e) {
        for (const char* b : {"b_adiciona", "b_modifica", "b_exclui", "SpeedButton1", "b_imprimir", "B_AdicionaAnexos",
                              "B_ExcluiAnexos", "SpeedButton6", "B_AnexosNotaEntrada"})
            botoes << e.findChild<QToolButton*>(QLatin1String(b))->text();
        const int aba = e.PageControl1->indexOf(e.Controle("tabTitulosAdiantamento"));
        abaVisivel = e.PageControl1->isTabVisible(aba);
        e.PageControl1->setCurrentIndex(aba);
        auto* grade = e.findChild<TDBGrid*>("tabTitulosAdiantamento_Grid");
        // The captions are placed by their visual position, so the list reads from left to right
        // as on the screen. Hidden columns are left out.
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            if (!grade->isColumnHidden(c))
                titulos.insert(grade->horizontalHeader()->visualIndex(c), grade->model()->headerData(c, Qt::Horizontal).toString());
        pago = grade->model()->index(0, coluna(*grade, "Valor Pago")).data().toString();
        total = edit(e, "edtTotalPago")->text();
    });
    list->Abre(0, 95);
    EXPECT_TRUE(test::Press(list->B_Altera));
    EXPECT_EQ(botoes, (QStringList{"A&diciona", "M&odifica", "E&xclui", "Ad&iciona", "Im&prime", "&Adiciona", "E&xclui",
                                   "&Vencimentos", "&Anexos"}));
    EXPECT_TRUE(abaVisivel);
    EXPECT_EQ(titulos, (QStringList{QString::fromUtf8("Chave"), QString::fromUtf8("Número Título"), QString::fromUtf8("Valor Título"),
                                    "Data Baixa", "Fornecedor", "Valor Pago"}));
    EXPECT_EQ(pago, "1.234,50");
    EXPECT_EQ(total, "1.300,00");
}

// The entry-invoice tab, reached by clicking it, lists the title's own invoice while that
// invoice has no due dates (paid in full; an advance without due dates advanced its value)
// and each due date of an invoice naming the title (paid as that due date; advanced what
// the invoice's advance titles paid), with species, dates, category and purchase orders.
TEST_F(PayableScreenTest, TheEntryInvoiceTabListsTheTitlesInvoicesWithWhatWasPaidAndAdvanced) {
    // Invoice 1 has no due-date rows and invoice 2 gets them from titles 101 and 102, which are
    // the two ways the tab works out its amounts. The purchase orders are stored out of order, so
    // the cell must sort them.
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_mat.categoria_nota_entrada VALUES (7, 'REVENDA');"
        "INSERT INTO praxo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, numero_nota, especie, serie, data_entrada,"
        " data_emissao, categoria, valor_total) VALUES (1, 1, '501', 'NFE', '1', '2026-12-01', '2026-11-28', 7, 1234.56),"
        " (2, 1, '502', 'NF', '2', '2026-12-03', '2026-12-02', NULL, 2000);"
        "INSERT INTO praxo_mat.ordem_compra_entregue VALUES (1, 'OC-2'), (1, 'OC-1')"));
    const char* notaPropria = "UPDATE praxo_fin.titulo_pagar SET sequencial_nota_entrada = 1 WHERE sequencial_titulo_pagar = :c";
    storeTitle(100, "ADIANT-NF", 5, notaPropria, "A");
    storeTitle(103, "NF501-1", 5, notaPropria, "M");
    storeTitle(101, "NF502-1", 5,
               "UPDATE praxo_fin.titulo_pagar SET sequencial_nota_entrada = 2 WHERE sequencial_titulo_pagar = :c;"
               "INSERT INTO praxo_mat.vencimentos_nota VALUES (:c, 1, 800, 2), (:c, 2, 150, 2)",
               "M");
    storeTitle(102, "ADIANT-VENC", 5, "INSERT INTO praxo_mat.vencimentos_nota VALUES (:c, 1, 300, 2)", "A");
    storeTitle(104, "NF-SEM-NOTA", 5, "", "M");
    const QString cabecalho = QString::fromUtf8(
        "Nota Entrada|Espécie|Série|Data Entrada|Data Emissão|Categoria|Valor Total|Valor Pago|Valor Adiantamento|Ordem Compra");
    const QString nota501 = QStringLiteral("501|NFE|1|01/12/2026|28/11/2026|7 - REVENDA|1.234,56|1.234,56|");
    const QString nota502 = QStringLiteral("502|NF|2|03/12/2026|02/12/2026||2.000,00|");
    struct Caso {
        int titulo;
        QStringList linhas;
    };
    // Through invoice 1 the paid amount is its full 1.234,56. The advance column is 100,00 when
    // the title is itself an advance of 100, and 0,00 for title 103. Through invoice 2 each due
    // date gives a row, 800 and 150 for title 101, and all show the 300 that the advance 102 paid.
    // Title 104 has no invoice and so no row.
    const Caso casos[] = {
        {100, {nota501 + "100,00|OC-1, OC-2"}},
        {103, {nota501 + "0,00|OC-1, OC-2"}},
        {101, {nota502 + "800,00|300,00|", nota502 + "150,00|300,00|"}},
        {102, {nota502 + "300,00|300,00|"}},
        {104, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        QString titulos;
        QStringList linhas;
        bool anexos = false;
        whenEditorShows([&](TF_Titulo_Pagar_Detalhe& e) {
            auto* abas = e.PageControl1->findChild<QTabBar*>();
            const int aba = e.PageControl1->indexOf(e.Controle("TabSheet6"));
            // The tab is reached by a click on the bar, as the clerk does it, and not by setting
            // the index. If the click does not bring it forward the action returns with the
            // captions empty, and the comparison after the visit fails.
            QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(aba).center());
            if (e.PageControl1->currentIndex() != aba)
                return;
            auto* grade = e.findChild<TDBGrid*>("DBGrid5");
            // The map sorts by its key, the visual position, so going through it gives the columns
            // from left to right for both the captions and the cells.
            QMap<int, int> visiveis;  // visual position -> model column
            for (int col = 0; col < grade->model()->columnCount(); ++col)
                if (!grade->isColumnHidden(col))
                    visiveis.insert(grade->horizontalHeader()->visualIndex(col), col);
            QStringList cab;
            for (int col : visiveis)
                cab << grade->model()->headerData(col, Qt::Horizontal).toString();
            titulos = cab.join('|');
            for (int row = 0; row < grade->model()->rowCount(); ++row) {
                QStringList celulas;
                for (int col : visiveis)
                    celulas << grade->model()->index(row, col).data().toString();
                linhas << celulas.join('|');
            }
            anexos = e.findChild<QToolButton*>("B_AnexosNotaEntrada")->isEnabled();
        });
        list->Abre(0, c.titulo);
        EXPECT_TRUE(test::Press(list->B_Altera));
        EXPECT_EQ(titulos, cabecalho);
        EXPECT_EQ(linhas, c.linhas);
        // The attachments button needs an invoice row to work on, so it is expected to be disabled
        // exactly when the grid is empty.
        EXPECT_EQ(anexos, !c.linhas.isEmpty());
    }
}

// The entry invoice's attachments: its own files and those of the titles its due-date rows
// name (not another title carrying the invoice key); a link click opens the file. An invoice
// without any attachment is answered with the warning.
TEST_F(PayableScreenTest, TheEntryInvoicesAttachmentsListItsFilesAndItsTitles) {
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, numero_nota) VALUES (1, 1, '100'), (2, 1, '200');"
        "INSERT INTO praxo_mat.nota_entrada_anexos VALUES (1, 1, 'NOTA DIGITALIZADA', 'nota.pdf', 'PDF NOTA')"));
    storeTitle(98, "NF-100-1", 5,
               "UPDATE praxo_fin.titulo_pagar SET sequencial_nota_entrada = 1 WHERE sequencial_titulo_pagar = :c;"
               "INSERT INTO praxo_mat.vencimentos_nota (sequencial_titulo_pagar, parcela, sequencial_nota_entrada) VALUES (:c, 1, 1);"
               "INSERT INTO praxo_fin.titulo_pagar_anexos VALUES (5, :c, 'BOLETO', 'boleto.pdf', 'PDF BOLETO')",
               "M");
    // Title 99 carries the key of invoice 1 but has no due-date row, so its file must not be
    // listed. It is the counterpart of title 98, which has both.
    storeTitle(99, "NF-100-X", 5,
               "UPDATE praxo_fin.titulo_pagar SET sequencial_nota_entrada = 1 WHERE sequencial_titulo_pagar = :c;"
               "INSERT INTO praxo_fin.titulo_pagar_anexos VALUES (6, :c, 'OUTRO', 'outro.pdf', 'PDF OUTRO')",
               "M");
    storeTitle(90, "NF-200", 5, "UPDATE praxo_fin.titulo_pagar SET sequencial_nota_entrada = 2 WHERE sequencial_titulo_pagar = :c", "M");
    auto shell = std::make_shared<RecordingShell>();
    SetShellBackend(shell);
    QStringList origens;
    bool habilitado = false;
    SetModalRunner([&](QDialog& dialog) {
        dialog.show();
        dialog.setResult(QDialog::Rejected);
        if (auto* e = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(&dialog)) {
            e->PageControl1->setCurrentWidget(e->Controle("TabSheet6"));
            auto* anexos = e->findChild<QToolButton*>("B_AnexosNotaEntrada");
            habilitado = anexos->isEnabled();
            EXPECT_TRUE(test::Press(anexos));
        } else if (dialog.objectName() == QLatin1String("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada")) {
            auto* grade = dialog.findChild<TDBGrid*>("DBGrid1");
            Dataset& d = grade->DataSet();
            for (d.First(); !d.Eof(); d.Next())
                origens << d.FieldByName("ORIGEM").AsString() + "|" + d.FieldByName("NOME_ARQUIVO").AsString();
            const int arquivo = coluna(*grade, "Arquivo");
            EXPECT_GE(arquivo, 0);
            if (arquivo >= 0)
                QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(1, arquivo)).center());
            dialog.reject();
            return dialog.result();
        }
        return leaveIfOpen(dialog);
    });
    list->Abre(0, 98);
    EXPECT_TRUE(test::Press(list->B_Altera));
    EXPECT_TRUE(habilitado);
    EXPECT_EQ(origens, (QStringList{"Nota Entrada|nota.pdf", QString::fromUtf8("Título - NF-100-1|boleto.pdf")}));
    ASSERT_EQ(shell->requests.size(), 1u);
    QFile aberto(shell->requests[0].path);
    ASSERT_TRUE(aberto.open(QIODevice::ReadOnly));
    EXPECT_EQ(aberto.readAll(), "PDF BOLETO");

    // Invoice 2 has no files of its own or of a title. The button is still pressed in the same
    // way, and the answer is the warning.
    list->Abre(0, 90);
    EXPECT_TRUE(test::Press(list->B_Altera));
    EXPECT_TRUE(messages().contains(QString::fromUtf8("ATENÇÃO! A Nota Fiscal selecionada não possue anexos.")));
    SetShellBackend(nullptr);
}

} // namespace

namespace {

// The cost-line dialog as a clerk fills it: F3 in the budget item, the cost object and the
// history opens each search with only what the user may use; the exits describe what was
// chosen and refuse what the user may not charge; the account the line posts to shows
// beside the budget item; the line is stored with its history.
TEST_F(PayableScreenTest, TheCostDialogsSearchesAndExitsFillTheLine) {
    session.Execute("UPDATE praxo_rh.funcionario SET permite_excluir_distrib_fin = 1");
    // Both cost objects are granted to the user, but 4101 is paired with OC1 and 4102 with OC2.
    // After 4101 is chosen the second search must therefore narrow to OC1. The histories have a
    // key and a code that differ, 8 and 320, to show which of the two is stored.
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_ger.objeto_custo (codigo_objeto_custo, descricao) VALUES ('OC1', 'ADMINISTRACAO'), ('OC2', 'FABRICA');"
        "INSERT INTO praxo_ger.objeto_custo_funcionario VALUES ('OC1', 1), ('OC2', 1);"
        "INSERT INTO praxo_ger.empenho_conta VALUES (1, '4101', 'OC1'), (1, '4102', 'OC2');"
        "INSERT INTO praxo_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao) VALUES (11, 1, '4101', 'MATERIAL DE CONSUMO');"
        "INSERT INTO praxo_fis.historico VALUES (7, 310, 'PAGAMENTO DE MATERIAL'), (8, 320, 'FRETE SOBRE COMPRAS');"
        "INSERT INTO praxo_fis.parametro_contabil (nome, valor_n) VALUES ('p$_visualiza_historico_titulo_pagar', 1)"));
    storeTitle(96, "CUSTO-DIALOGO", 5);
    // These three are set before an F3 and read by the nested call that plays the search: the
    // column to look in and the row to choose go in, and the rows offered come out.
    QStringList oferecidos;
    QVariant escolha;
    QString coluna;
    QString rotulo, conta, descricaoHistorico, objetoDescrito;
    bool painelHistorico = false;
    SetModalRunner([&](QDialog& dialog) {
        if (auto* p = dynamic_cast<TF_PesquisaGlobal*>(&dialog)) {
            dialog.show();
            Query& q = p->DialogQuery();
            oferecidos.clear();
            for (q.First(); !q.Eof(); q.Next())
                oferecidos << q.FieldByName(coluna).AsString();
            oferecidos.sort();
            if (q.Locate(coluna, escolha))
                EXPECT_TRUE(test::Press(p->B_OK));
            else
                dialog.done(QDialog::Rejected);
            return dialog.result();
        }
        dialog.show();
        dialog.setResult(QDialog::Rejected);
        if (auto* e = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(&dialog)) {
            EXPECT_TRUE(test::Press(e->findChild<QToolButton*>("b_adiciona")));
        } else if (auto* c = dynamic_cast<TF_Titulo_Pagar_Detalhe_Custo*>(&dialog)) {
            painelHistorico = c->Panelhistorico->isVisible();
            rotulo = c->Label3->text();
            // A budget item the user may not charge is refused on leaving it.
            type(c->DBEdit3, "4999");
            EXPECT_TRUE(messages().contains(QString::fromUtf8(
                "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou não ser "
                "um empenho financeiro! Verifique no cadastro de empenho!")));
            // A refused code was typed just before, so F3 must work from a field that still holds
            // it. Both budget items are offered because no cost object has been chosen yet.
            coluna = QString::fromUtf8("Código Empenho");
            escolha = QStringLiteral("4101");
            c->DBEdit3->setFocus();
            QTest::keyClick(c->DBEdit3, Qt::Key_F3);
            EXPECT_EQ(oferecidos, (QStringList{"4101", "4102"}));
            EXPECT_EQ(c->DBEdit3->text(), "4101");
            coluna = QString::fromUtf8("Código");
            escolha = QStringLiteral("OC1");
            c->DBEdit2->setFocus();
            QTest::keyClick(c->DBEdit2, Qt::Key_F3);
            EXPECT_EQ(oferecidos, (QStringList{"OC1"}));  // the only cost object the company pairs with 4101
            objetoDescrito = c->MainTable->FieldByName("DESCRICAO_OBJETO_CUSTO").AsString();
            conta = c->L_Conta_Contabil->text();
            // The clerk chooses the code 320; the line stores the key 8. The column name set for
            // the cost object search also serves here.
            escolha = 320;
            c->DBEdit4->setFocus();
            QTest::keyClick(c->DBEdit4, Qt::Key_F3);
            descricaoHistorico = c->lbDescricaoHistorico->text();
            EXPECT_TRUE(test::Press(c->B_Grava));
        }
        return leaveIfOpen(dialog);
    });
    list->Abre(0, 96);
    EXPECT_TRUE(test::Press(list->B_Altera));
    EXPECT_TRUE(painelHistorico);
    EXPECT_EQ(rotulo, "Empenho");
    EXPECT_EQ(objetoDescrito, "ADMINISTRACAO");
    EXPECT_EQ(conta, QString::fromUtf8("4101 - MATERIAL DE CONSUMO"));
    EXPECT_EQ(descricaoHistorico, "FRETE SOBRE COMPRAS");
    // The line is stored with 100.00, the whole value of the title, though no amount was typed.
    EXPECT_EQ(stored("SELECT codigo_empenho || '|' || codigo_objeto_custo || '|' || id_historico || '|' || valor"
                     "  FROM praxo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = 96").toString(),
              "4101|OC1|8|100.00");
}

// Under the "METODO_C" billing the user's own budget items and cost objects are not asked
// for, but a budget item and a cost object the company never paired are still refused when
// the clerk saves the line, and nothing is stored.
TEST_F(PayableScreenTest, UnderMethodCALineStillNeedsAPairedBudgetItemAndCostObject) {
    session.Execute("UPDATE praxo_rh.funcionario SET permite_excluir_distrib_fin = 1");
    db->AdminExec(QStringLiteral(
        "UPDATE praxo.config_praxo SET calculo_faturamento = 'METODO_C';"
        "INSERT INTO praxo_ger.objeto_custo (codigo_objeto_custo, descricao) VALUES ('OC1', 'ADMINISTRACAO'), ('OC2', 'FABRICA');"
        "INSERT INTO praxo_ger.objeto_custo_funcionario VALUES ('OC1', 1), ('OC2', 1);"
        "INSERT INTO praxo_ger.empenho_conta VALUES (1, '4101', 'OC1'), (1, '4102', 'OC2')"));
    storeTitle(98, "CUSTO-METODO-C", 5);
    bool visto = false;
    SetModalRunner([&](QDialog& dialog) {
        dialog.show();
        dialog.setResult(QDialog::Rejected);
        if (auto* e = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(&dialog)) {
            EXPECT_TRUE(test::Press(e->findChild<QToolButton*>("b_adiciona")));
        } else if (auto* c = dynamic_cast<TF_Titulo_Pagar_Detalhe_Custo*>(&dialog)) {
            visto = true;
            // Each pair is accepted while it is typed: first 4101 with OC1, then the budget item
            // is changed to 4102, which belongs to OC2. The mismatch is left for the save to find,
            // and the messages are cleared before it so that the refusal must come from there.
            type(c->DBEdit3, "4101");
            type(c->DBEdit2, "OC1");
            type(c->DBEdit3, "4102");  // a budget item of its own cost object, not of OC1
            dialogs->ClearShown();
            EXPECT_TRUE(test::Press(c->B_Grava));
            EXPECT_TRUE(messages().contains(QString::fromUtf8("Empenho não cadastrado ou não permitido para o objeto de custo!")))
                << messages().join('|').toStdString();
        }
        return leaveIfOpen(dialog);
    });
    list->Abre(0, 98);
    EXPECT_TRUE(test::Press(list->B_Altera));
    EXPECT_TRUE(visto);
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = 98").toInt(), 0);
}

// "Distribuído" and "A Distribuir" follow the stored lines as soon as a line is changed
// through its dialog and as soon as one is deleted, not only when the lines are read again.
TEST_F(PayableScreenTest, TheApportionmentTotalsFollowEveryChangeOfALine) {
    session.Execute("UPDATE praxo_rh.funcionario SET permite_excluir_distrib_fin = 1");
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_ger.objeto_custo (codigo_objeto_custo, descricao) VALUES ('OC1', 'ADMINISTRACAO');"
        "INSERT INTO praxo_ger.objeto_custo_funcionario VALUES ('OC1', 1);"
        "INSERT INTO praxo_ger.empenho_conta VALUES (1, '4101', 'OC1')"));
    storeTitle(99, "CUSTO-TOTAIS", 5,
               "INSERT INTO praxo_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho,"
               " codigo_objeto_custo, valor) VALUES (9901, :c, '4101', 'OC1', 100)");
    const auto rotulo = [](TF_Titulo_Pagar_Detalhe& e, const char* nome) {
        auto* l = e.findChild<QLabel*>(QLatin1String(nome));
        return l ? l->text().toStdString() : std::string("<sem rótulo>");
    };
    // Each text holds both totals at one moment of the same visit. For a title of 100 they go from
    // 100,00 / 0,00 to 60,00 / 40,00 when the line is changed to 60, and to 0,00 / 100,00 when it
    // is deleted. In each pair the two amounts add up to the title's value.
    std::string antes, depois, excluido;
    SetModalRunner([&](QDialog& dialog) {
        dialog.show();
        dialog.setResult(QDialog::Rejected);
        if (auto* e = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(&dialog)) {
            e->PageControl1->setCurrentWidget(e->Controle("TabSheet2"));
            antes = rotulo(*e, "lbDistribuido") + " / " + rotulo(*e, "lbADistribuir");
            EXPECT_TRUE(test::Press(e->findChild<QToolButton*>("b_modifica")));
            depois = rotulo(*e, "lbDistribuido") + " / " + rotulo(*e, "lbADistribuir");
            dialogs->QueueButton(mbYes);  // "Deseja excluir registro?"
            EXPECT_TRUE(test::Press(e->findChild<QToolButton*>("b_exclui")));
            excluido = rotulo(*e, "lbDistribuido") + " / " + rotulo(*e, "lbADistribuir");
        } else if (auto* c = dynamic_cast<TF_Titulo_Pagar_Detalhe_Custo*>(&dialog)) {
            // The cost form opens from the change button, so typing 60 replaces the line's 100.
            type(c->DBEdit1, "60");
            EXPECT_TRUE(test::Press(c->B_Grava));
        }
        return leaveIfOpen(dialog);
    });
    list->Abre(0, 99);
    EXPECT_TRUE(test::Press(list->B_Altera));
    EXPECT_EQ(antes, "100,00 / 0,00");
    EXPECT_EQ(depois, "60,00 / 40,00");
    EXPECT_EQ(excluido, "0,00 / 100,00");
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = 99").toInt(), 0);
}

// The contract field shows for a contract title without an exchange contract and the
// document field for an academic one as soon as the editor opens, with no click on the
// origin group.
TEST_F(PayableScreenTest, TheContractAndDocumentFieldsFollowTheOriginAtOpen) {
    struct Caso {
        const char* origem;
        bool contrato, documento;
    };
    // A contract title shows the contract field, an academic one the document field, and a
    // stand-alone one neither.
    const Caso casos[] = {{"T", true, false}, {"C", false, true}, {"D", false, false}};
    int chave = 120;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.origem);
        storeTitle(chave, QStringLiteral("ORIGEM-%1").arg(chave), 40, "", caso.origem);
        // Both start as the opposite of what is expected, so the case fails if the editor is never
        // reached.
        bool contrato = !caso.contrato, documento = !caso.documento;
        SetModalRunner([&](QDialog& dialog) {
            dialog.show();
            dialog.setResult(QDialog::Rejected);
            if (auto* e = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(&dialog)) {
                contrato = e->Controle("DBEdit18")->isVisible();
                documento = e->Controle("dbdtDocumento")->isVisible();
            }
            return leaveIfOpen(dialog);
        });
        list->Abre(0, chave);
        EXPECT_TRUE(test::Press(list->B_Altera));
        EXPECT_EQ(contrato, caso.contrato);
        EXPECT_EQ(documento, caso.documento);
        ++chave;
    }
}

// Posting a line: the budget item's own minimum term replaces the company's; in the unified
// chart a cost object not configured for the account is refused, and an entry invoice that
// entered on or after the configured date keeps its apportionment (nothing added or deleted).
TEST_F(PayableScreenTest, ALineIsCheckedForItsTermItsAccountAndTheInvoicesApportionment) {
    session.Execute("UPDATE praxo_rh.funcionario SET permite_excluir_distrib_fin = 1");
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_ger.objeto_custo (codigo_objeto_custo, descricao) VALUES ('OC1', 'ADMINISTRACAO'), ('OC2', 'FABRICA');"
        "INSERT INTO praxo_ger.objeto_custo_funcionario VALUES ('OC1', 1), ('OC2', 1);"
        "INSERT INTO praxo_ger.empenho_conta VALUES (1, '4101', 'OC1'), (1, '4101', 'OC2');"
        "INSERT INTO praxo_fin.parametros_empenho VALUES (1, '4101', 30)"));
    storeTitle(97, "PRAZO-LINHA", 5);  // a 15-day term
    // Posts a line of 4101 with the given cost object straight to the editor's dataset, without
    // the cost form. RunGuarded turns a refusal into a message and false. The refused row is then
    // cancelled, since the next attempt appends again.
    const auto posta = [&](const char* objeto) {
        editor().Q_Custo_Titulo_Pagar->Append();
        editor().Q_Custo_Titulo_Pagar->FieldByName("CODIGO_EMPENHO").SetAsString("4101");
        editor().Q_Custo_Titulo_Pagar->FieldByName("CODIGO_OBJETO_CUSTO").SetAsString(QLatin1String(objeto));
        const bool ok = RunGuarded([&] { editor().Q_Custo_Titulo_Pagar->Post(); });
        if (!ok)
            editor().Q_Custo_Titulo_Pagar->Cancel();
        return ok;
    };
    list->Abre(0, 97);
    editor().GeraCustoTituloPagar();
    EXPECT_FALSE(posta("OC1"));
    EXPECT_EQ(messages().back(), "O prazo de vencimento deve ser maior que 30 dias!");
    session.Execute("UPDATE praxo_fin.parametros_empenho SET dias_minimo_vencimento = 10");
    EXPECT_TRUE(posta("OC1"));
    // The accepted line is held in the cache; dropping it keeps the next checks from finding a
    // line already there.
    editor().Q_Custo_Titulo_Pagar->CancelUpdates();

    // The unified chart: account 4101 takes cost object OC2 only.
    session.Execute("UPDATE praxo.config_praxo SET plano_contas_unificado = 1");
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao, possui_centro_custo)"
        " VALUES (11, 1, '4101', 'MATERIAL', 1);"
        "INSERT INTO praxo_fis.conta_contabil_objeto_custo VALUES (11, 'OC2')"));
    // The cost form keeps its own copy of the setting, which is changed by hand because the list
    // and editor were created before the configuration was updated. Both are set back below, or
    // the invoice part would run under the unified chart.
    editor().F_Titulo_Pagar_Detalhe_Custo->plano_contas_unificado = 1;
    EXPECT_FALSE(posta("OC1"));
    EXPECT_EQ(messages().back(),
              QString::fromUtf8("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "));
    EXPECT_TRUE(posta("OC2"));
    editor().Q_Custo_Titulo_Pagar->CancelUpdates();
    editor().F_Titulo_Pagar_Detalhe_Custo->plano_contas_unificado = 0;
    session.Execute("UPDATE praxo.config_praxo SET plano_contas_unificado = 0");

    // An entry invoice that entered after the configured date.
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, numero_nota, origem, data_entrada)"
        " VALUES (3, 1, '300', 'M', current_date - 5);"
        "UPDATE praxo_fin.titulo_pagar SET origem = 'M', sequencial_nota_entrada = 3 WHERE sequencial_titulo_pagar = 97;"
        "INSERT INTO praxo_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho,"
        " codigo_objeto_custo, valor) VALUES (40, 97, '4101', 'OC1', 100);"
        "UPDATE praxo.config_praxo SET data_sistema_custo_ne = current_date - 20"));
    list->Abre(0, 97);
    editor().GeraCustoTituloPagar();
    EXPECT_FALSE(posta("OC1"));
    EXPECT_EQ(messages().back(), QString::fromUtf8("Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos "
                                                   "originados de Notas de Entrada, é necessário ajustar a Distribuição "
                                                   "Financeira da Nota!"));
    // The amount of a line may change; deleting it may not.
    editor().Q_Custo_Titulo_Pagar->First();
    // Changing 100 to 90 passes where adding and deleting do not: the set of lines is what is
    // locked. The cached change is dropped at the end.
    editor().Q_Custo_Titulo_Pagar->Edit();
    editor().Q_Custo_Titulo_Pagar->FieldByName("VALOR").SetAsFloat(90);
    EXPECT_TRUE(RunGuarded([&] { editor().Q_Custo_Titulo_Pagar->Post(); }));
    EXPECT_FALSE(RunGuarded([&] { editor().Q_Custo_Titulo_Pagar->Delete(); }));
    editor().Q_Custo_Titulo_Pagar->CancelUpdates();
}

} // namespace

namespace {

// "Novo" saves the title only when its apportionment agrees with its value; entering the
// tab "Distribuição Financeira" of an entry-invoice title takes the invoice's split.
TEST_F(PayableScreenTest, TheNewButtonChecksTheApportionmentAndTheCostTabTakesTheInvoicesSplit) {
    // The species of the title is made to require a full apportionment. Title 60 has a line of 60
    // against a value of 100, so the button must refuse, keep the window open and leave the count
    // of titles at one.
    session.Execute("UPDATE praxo_fin.especie_titulo SET obrigatorio_rateio_custo_pagar = 1 WHERE sequencial_especie_titulo = 1");
    storeTitle(60, "RATEIO-60", 5, "INSERT INTO praxo_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, "
                                   "codigo_empenho, valor) VALUES (61, :c, '4101', 60)");
    int linhasAntes = -1;
    bool aberto = false;
    whenEditorShows([&](TF_Titulo_Pagar_Detalhe& e) {
        linhasAntes = q().RecordCount();
        EXPECT_TRUE(test::Press(e.B_Novo));
        aberto = e.isVisible();
    });
    list->Abre(0, 60);
    EXPECT_TRUE(test::Press(list->B_Altera));
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(messages().contains(
        QString::fromUtf8("O total do rateio custo ( 60,00 ) não confere com o \nvalor do título ( 100,00 ) !")));
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.titulo_pagar").toInt(), 1);
    EXPECT_EQ(linhasAntes, 1);

    // The requirement is lifted again so that it has no part in the second half, which is about
    // taking over the invoice's split.
    session.Execute("UPDATE praxo_fin.especie_titulo SET obrigatorio_rateio_custo_pagar = 0");
    session.Execute("UPDATE praxo.config_praxo SET data_sistema_custo_ne = current_date - 30");
    session.Execute("INSERT INTO praxo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, numero_nota) VALUES (1, 1, '77')");
    session.Execute("INSERT INTO praxo_mat.custo_nota_entrada VALUES (1, 1, '4101', NULL, 70), (2, 1, '4102', NULL, 30)");
    storeTitle(62, "NF77-1", 5, "UPDATE praxo_fin.titulo_pagar SET sequencial_nota_entrada = 1 WHERE sequencial_titulo_pagar = :c", "M");
    int linhas = -1;
    whenEditorShows([&](TF_Titulo_Pagar_Detalhe& e) {
        // Entering the tab is the whole action. The title starts without lines, and the shares 70
        // and 30 of its value 100 must be both in the grid and in the database, although the visit
        // then ends without saving.
        e.PageControl1->setCurrentWidget(e.Controle("TabSheet2"));
        linhas = e.Q_Custo_Titulo_Pagar->RecordCount();
    });
    list->Abre(0, 62);
    EXPECT_TRUE(test::Press(list->B_Altera));
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(stored("SELECT string_agg(codigo_empenho || ':' || valor, ',' ORDER BY codigo_empenho) FROM praxo_fin.custo_titulo_pagar"
                     " WHERE sequencial_titulo_pagar = 62").toString(),
              "4101:70.00,4102:30.00");
}

} // namespace

namespace {

// A stored instruction whose payee account was left empty shows the supplier's account, as a
// new one does; one with its own account keeps it.
TEST_F(PayableScreenTest, AStoredInstructionWithoutAnAccountShowsTheSuppliers) {
    session.Execute("UPDATE praxo_mat.fornecedor SET codigo_banco = 237, codigo_agencia = 4455, conta_corrente_fornecedor = 778899,"
                    " digito_conta_corrente = '3' WHERE codigo_fornecedor = 1");
    // Instruction 1 has no payee account and instruction 2 has one that differs from the
    // supplier's in all its parts, so a mix of the two would show.
    storeTitle(63, "INSTRUCAO", 5,
               "INSERT INTO praxo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, valor,"
               " codigo_banco_modalidade) VALUES (1, :c, 40, 341);"
               "INSERT INTO praxo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, valor,"
               " codigo_banco_modalidade, codigo_banco_fornecedor, codigo_agencia_fornecedor, conta_corrente_fornecedor,"
               " digito_conta_fornecedor) VALUES (2, :c, 60, 341, 1, '12', '345', '6')");
    QStringList contas;
    whenEditorShows([&](TF_Titulo_Pagar_Detalhe& e) {
        // Read from the editor's dataset while it is open: what counts here is what the row shows,
        // not what is stored.
        Dataset& m = *e.Q_Titulo_Modalidade;
        for (m.First(); !m.Eof(); m.Next())
            contas << m.FieldByName("CODIGO_BANCO_FORNECEDOR").AsString() + "|" + m.FieldByName("CODIGO_AGENCIA_FORNECEDOR").AsString() +
                          "|" + m.FieldByName("CONTA_CORRENTE_FORNECEDOR").AsString() + "-" +
                          m.FieldByName("DIGITO_CONTA_FORNECEDOR").AsString();
    });
    list->Abre(0, 63);
    EXPECT_TRUE(test::Press(list->B_Altera));
    EXPECT_EQ(contas, (QStringList{"237|4455|778899-3", "1|12|345-6"}));
}

} // namespace

namespace {

// A code typed into an exit-ruled field and left with Tab, as the clerk does.
struct SaidaDeCampo {
    // One field and two codes for it: the first must be refused with the given message and the
    // second accepted. The accepted one also leaves the field in order for the next entry.
    const char* edit;
    const char* recusado;
    const char* mensagem;
    const char* aceito;
};

void digitaESai(QLineEdit* edit, const char* texto) { test::TypeAndLeaveWithTab(edit, texto); }

// The object name of the focused widget, or an empty text when nothing has the focus, so a lost
// focus shows up as a plain difference.
QString foco() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

} // namespace

// A refused code keeps the focus in its field and its refusal is shown once; an accepted
// code lets the focus go on. Each of the title editor's and the cost line's refusing exits.
TEST_F(PayableScreenTest, ARefusedCodeKeepsTheFocusInItsFieldAndAnAcceptedOneLetsItGo) {
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_ger.objeto_custo (codigo_objeto_custo, descricao) VALUES ('OC1', 'ADMINISTRACAO'), ('OC2', 'FABRICA');"
        "INSERT INTO praxo_ger.objeto_custo_funcionario VALUES ('OC1', 1), ('OC2', 1);"
        "INSERT INTO praxo_ger.empenho_conta VALUES (1, '4101', 'OC1'), (1, '4102', 'OC2')"));
    // Supplier 4 is refused for its entity, with another message than the blocked supplier 2. The
    // currency is refused for being empty.
    const SaidaDeCampo titulo[] = {
        {"DBEdit20", "9", "Empresa não permitida!", "1"},
        {"DBEdit2", "2", "Não é possível realizar esta operação com um fornecedor bloqueado", "1"},
        {"DBEdit2", "4", "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", "1"},
        {"DBEdit15", "XX", "Espécie de título não permitida para o usuário! Por favor, verifique!", "DUP"},
        {"DBEdit4", "", "Moeda Inválida", "1"},
    };
    // The budget item comes first and is left at 4101, which is paired with OC1. That is what
    // makes OC2, valid for the user in general, a refused cost object in the second entry.
    const SaidaDeCampo custo[] = {
        {"DBEdit3", "4999",
         "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou não ser um "
         "empenho financeiro! Verifique no cadastro de empenho!",
         "4101"},
        {"DBEdit2", "OC2",
         "Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou não "
         "pertencer a este empenho! Verifique no cadastro de empenho!",
         "OC1"},
    };
    // Refusal and acceptance are tried in the same field. The messages must be exactly one text
    // after the refused code, so a refusal shown twice fails, and none after the accepted one. The
    // window is made active first, because focus is given just within the active window.
    auto confere = [&](QWidget& tela, const SaidaDeCampo& c) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.recusado);
        auto* edit = tela.findChild<QLineEdit*>(QLatin1String(c.edit));
        ASSERT_TRUE(edit && edit->isEnabled() && !edit->isReadOnly());
        tela.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &tela; }));
        dialogs->ClearShown();
        digitaESai(edit, c.recusado);
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(foco(), edit->objectName());
        dialogs->ClearShown();
        digitaESai(edit, c.aceito);
        EXPECT_TRUE(messages().isEmpty()) << qPrintable(messages().join(" | "));
        EXPECT_NE(QApplication::focusWidget(), edit);
    };
    session.Execute("UPDATE praxo_rh.funcionario SET permite_excluir_distrib_fin = 1");
    storeTitle(97, "SAIDAS", 5);
    int vistos = 0;
    bool novo = true;  // a new title's header, then a cost line of a stored title
    SetModalRunner([&](QDialog& dialog) {
        dialog.show();
        dialog.setResult(QDialog::Rejected);
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        if (auto* e = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(&dialog)) {
            ++vistos;
            if (novo)
                for (const SaidaDeCampo& c : titulo)
                    confere(*e, c);
            else
                EXPECT_TRUE(test::Press(e->findChild<QToolButton*>("b_adiciona")));
        } else if (auto* c = dynamic_cast<TF_Titulo_Pagar_Detalhe_Custo*>(&dialog)) {
            ++vistos;
            for (const SaidaDeCampo& s : custo)
                confere(*c, s);
        }
        return leaveIfOpen(dialog);
    });
    list->Abre(0, 0);
    EXPECT_TRUE(test::Press(list->B_Novo));
    novo = false;
    list->Abre(0, 97);
    EXPECT_TRUE(test::Press(list->B_Altera));
    // The editor for the new title, the editor for the stored one and the cost form opened from
    // it. A form that did not appear would otherwise skip its checks unnoticed.
    EXPECT_EQ(vistos, 3);
}

// "Novo" opens the editor with the new title's defaults already in its fields, before the
// clerk types anything: the key, both companies, the species, the issue date, the currency
// and the zero amounts.
TEST_F(PayableScreenTest, ANewTitleShowsItsDefaultsBeforeTheFirstKey) {
    QMap<QString, QString> shown;
    const char* names[] = {"DBText1", "DBEdit20", "DBText2", "DBEdit13", "DBText16", "DBEdit15", "DBText3",
                           "DBDateEdit1", "DBEdit4", "DBText5", "DBEdit7"};
    // The texts are copied during the visit, before anything is typed. A field that is not found
    // leaves no entry, and its comparison below then fails with an empty text.
    whenEditorShows([&](TF_Titulo_Pagar_Detalhe& e) {
        for (const char* n : names)
            if (QLineEdit* l = edit(e, n))
                shown[QLatin1String(n)] = l->text();
    });
    list->Abre(0, 0);
    QTest::mouseClick(list->B_Novo, Qt::LeftButton);
    const struct {
        const char* edit;
        QString expected;
    } cases[] = {{"DBEdit20", "1"},
                 {"DBText2", "MATRIZ LTDA"},
                 {"DBEdit13", "1"},
                 {"DBText16", "MATRIZ LTDA"},
                 {"DBEdit15", "DUP"},
                 {"DBText3", "DUPLICATA"},
                 {"DBDateEdit1", QDate::currentDate().toString("dd/MM/yyyy")},
                 {"DBEdit4", "1"},
                 {"DBText5", "REAL"},
                 {"DBEdit7", "0,00"}};
    for (const auto& c : cases)
        EXPECT_EQ(shown.value(QLatin1String(c.edit)), c.expected) << c.edit;
    // The key comes from the sequence, so just its presence can be checked: not empty and above 0.
    EXPECT_FALSE(shown.value("DBText1").isEmpty());
    EXPECT_GT(shown.value("DBText1").toLongLong(), 0);
}

// The portfolio value the instructions' tab shows is what the title's save stores: a title
// of 1.250,00 with an instruction of 600,00 shows and keeps 650,00; without instructions it
// keeps its whole net value; a settled title shows and keeps what it had.
TEST_F(PayableScreenTest, ThePortfolioValueShownIsTheOneSaved) {
    // With a value of 1250, an instruction of 600 leaves 650, and none leaves the full 1250. The
    // settled title has 300 stored, a figure that no calculation from 1250 would give, so finding
    // 300 shows that it was neither recalculated on screen nor on saving.
    const struct {
        int chave;
        const char* instrucao;  // the stored instruction, if any
        const char* mostrado;
        double guardado;
    } cases[] = {{71, "INSERT INTO praxo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, "
                      "modalidade_pagamento, valor) VALUES (7100, :c, '01', 600)",
                  "650,00", 650},
                 {72, "", "1.250,00", 1250},
                 // Settled: the save keeps what the title had, and that is what is shown.
                 {73, "UPDATE praxo_fin.titulo_pagar SET data_baixa = current_date, valor_pago = 1250, valor_carteira = 300 "
                      "WHERE sequencial_titulo_pagar = :c",
                  "300,00", 300}};
    for (const auto& c : cases) {
        storeTitle(c.chave, QStringLiteral("CART-%1").arg(c.chave), 20, "UPDATE praxo_fin.titulo_pagar SET valor = 1250 WHERE sequencial_titulo_pagar = :c");
        if (*c.instrucao)
            session.Execute(QString::fromLatin1(c.instrucao), {{"c", c.chave}});
        QString mostrado;
        whenEditorShows([&](TF_Titulo_Pagar_Detalhe& e) {
            // The shown value is noted before the save is clicked, since the click closes the
            // editor.
            mostrado = edit(e, "edtValorCarteira")->text();
            QTest::mouseClick(e.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
        });
        list->Abre(0, c.chave);
        QTest::mouseClick(list->B_Altera, Qt::LeftButton);
        EXPECT_EQ(mostrado, QLatin1String(c.mostrado)) << c.chave;
        EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT valor_carteira FROM praxo_fin.titulo_pagar WHERE sequencial_titulo_pagar = %1")
                                    .arg(c.chave)).toDouble(),
                         c.guardado)
            << c.chave << " " << qPrintable(messages().join(" | "));
    }
}

// From whichever tab the clerk is on, every other tab of the editor is reached by clicks on
// the tab bar: a tab out of view is brought in with the bar's arrows.
TEST_F(PayableScreenTest, EveryTabIsReachedFromEveryOtherByClicksOnTheBar) {
    storeTitle(81, "ABAS", 20);
    QStringList unreached;
    whenEditorShows([&](TF_Titulo_Pagar_Detalhe& e) {
        auto* pages = e.findChild<QTabWidget*>("PageControl1");
        QTabBar* bar = pages->tabBar();
        // The tab bar's scroll buttons are found by the direction of their arrow. The result is
        // null when the bar has no such button.
        auto arrow = [bar](Qt::ArrowType type) -> QToolButton* {
            for (QToolButton* b : bar->findChildren<QToolButton*>())
                if (b->arrowType() == type)
                    return b;
            return nullptr;
        };
        // Clicks the tab when it is in view, else the arrow towards it; false when stuck.
        auto reach = [&](int target) {
            for (int step = 0; step < 30 && pages->currentIndex() != target; ++step) {
                // The tab counts as in view when it lies wholly between the bar's left edge and
                // the first arrow, or the bar's right edge when no arrow is shown. A tab cut off
                // at the left is reached by the left arrow and any other by the right. A hidden or
                // disabled arrow means that there is no way on, and 30 steps bound the loop.
                const QRect r = bar->tabRect(target);
                QToolButton* left = arrow(Qt::LeftArrow);
                QToolButton* right = arrow(Qt::RightArrow);
                int from = 0, to = bar->width();
                if (left && left->isVisible())
                    to = std::min(to, left->geometry().left());
                if (r.left() >= from && r.right() <= to) {
                    QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
                    continue;
                }
                QToolButton* towards = r.left() < from ? left : right;
                if (!towards || !towards->isVisible() || !towards->isEnabled())
                    return false;
                QTest::mouseClick(towards, Qt::LeftButton);
            }
            return pages->currentIndex() == target;
        };
        // Each ordered pair of tabs is tried, since the way there and the way back use different
        // arrows. Hidden and disabled tabs are left out, and the pairs that fail are gathered so
        // that one run names them all.
        for (int from = 0; from < pages->count(); ++from)
            for (int to = 0; to < pages->count(); ++to) {
                if (from == to || !pages->isTabEnabled(to) || !pages->isTabEnabled(from) || !pages->isTabVisible(to) ||
                    !pages->isTabVisible(from))
                    continue;
                if (!reach(from) || !reach(to))
                    unreached << pages->tabText(from) + " -> " + pages->tabText(to);
            }
    });
    list->Abre(0, 81);
    QTest::mouseClick(list->B_Altera, Qt::LeftButton);
    EXPECT_TRUE(unreached.isEmpty()) << qPrintable(unreached.join(" | "));
}

// The editor kept for the next title opens on its first fields: a new title starts at the
// top however far down the clerk scrolled the title before.
TEST_F(PayableScreenTest, ANewTitleOpensOnTheFirstFieldsWhereverTheLastOneWasScrolled) {
    storeTitle(82, "ROLAGEM", 20);
    int before = -1, after = -1;
    bool scrolls = false;
    whenEditorShows([&](TF_Titulo_Pagar_Detalhe& e) {
        auto* scroll = e.findChild<QScrollArea*>("ScrollCampos");
        // Without a scroll range the case would prove nothing, so this is noted and asserted after
        // the visit.
        scrolls = scroll && scroll->verticalScrollBar()->maximum() > 0;
        if (!scrolls)
            return;
        // The clerk rolls the wheel over the fields down to the bottom.
        QWidget* over = scroll->viewport();
        // Twenty notches down, each -120, the unit Qt uses for one step of a common wheel. The
        // events go to the viewport, as they do when the pointer is over the fields.
        for (int i = 0; i < 20; ++i) {
            const QPointF at(over->width() / 2.0, over->height() / 2.0);
            QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(over, &wheel);
        }
        before = scroll->verticalScrollBar()->value();
    });
    list->Abre(0, 82);
    QTest::mouseClick(list->B_Altera, Qt::LeftButton);
    ASSERT_TRUE(scrolls) << "the editor's fields do not scroll on this screen";
    // The second visit opens the same editor object for a new title. Its scroll position must be 0
    // even though the last visit left it above 0, which the first of the two checks confirms.
    whenEditorShows([&](TF_Titulo_Pagar_Detalhe& e) {
        after = e.findChild<QScrollArea*>("ScrollCampos")->verticalScrollBar()->value();
    });
    QTest::mouseClick(list->B_Novo, Qt::LeftButton);
    EXPECT_GT(before, 0);
    EXPECT_EQ(after, 0);
}

namespace {

// The host's screen commands open a window only where a clerk can answer its dialogs.
class InteractiveDialogs : public ScriptedDialogs {
public:
    bool Interactive() const override { return true; }
};

// The host's "modalidade" saves an instruction under the editor's own rule: a boleto whose
// value is none of the title's is refused with the editor's warning, and nothing is stored.
TEST_F(PayableScreenTest, TheModalityCommandRefusesABoletoOfAnotherValueAsTheEditorDoes) {
    storeTitle(83, "HOST", 20, "UPDATE praxo_fin.titulo_pagar SET valor = 600 WHERE sequencial_titulo_pagar = :c");
    // The command opens its own connection and is told where through the environment, so the
    // variables must be set before it runs. They point to this case's database, where title 83 is
    // stored.
    for (const auto& [nome, valor] : {std::pair{"PRAXO_DB_HOST", qEnvironmentVariable("PRAXO_TEST_PGHOST")},
                                      std::pair{"PRAXO_DB_PORT", qEnvironmentVariable("PRAXO_TEST_PGPORT")},
                                      std::pair{"PRAXO_DB_NAME", db->Name()}, std::pair{"PRAXO_DB_USER", QStringLiteral("praxo_app")},
                                      std::pair{"PRAXO_LIB_DIR", QStringLiteral(PRAXO_BIN_DIR)}})
        qputenv(nome, valor.toUtf8());
    // A new dialog backend takes the place of the fixture's, so what the command shows is found in
    // host and not through messages(). Its default answer to a confirmation is no.
    auto host = std::make_shared<InteractiveDialogs>();
    host->SetDefaultConfirmation(false);
    SetDialogBackend(host);
    bool shown = false;
    SetModalRunner([&](QDialog& dialog) {
        dialog.show();
        dialog.setResult(QDialog::Rejected);
        if (auto* f = dynamic_cast<TF_Titulo_Pagar_Detalhe_Modalidade*>(&dialog)) {
            shown = true;
            // The boleto as its typeable line was read: 1.500,00 for a title of 600,00.
            f->MainTable->FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(341);
            f->MainTable->FieldByName("MODALIDADE_PAGAMENTO").SetAsString("31");
            f->MainTable->FieldByName("VALOR_DOCUMENTO").SetAsFloat(1500);
            QTest::mouseClick(f->findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
            // A refused form is still open and has to be left, or the command would not come to an
            // end.
            if (dialog.isVisible())
                QTest::mouseClick(f->findChild<QToolButton*>("B_Sair"), Qt::LeftButton);
        }
        return dialog.result();
    });
    // The command is looked up by name as the host does it; at() throws when it is not registered.
    host::CommandRegistry().at(QStringLiteral("modalidade")).run(host::CommandContext{{QStringLiteral("--titulo"), QStringLiteral("83")}});
    EXPECT_TRUE(shown);
    QStringList avisos;
    for (const ShownDialog& d : host->Shown())
        avisos << d.text;
    // The warning must appear once. A count and not a mere search, so showing it twice also fails.
    EXPECT_TRUE(avisos.filter(QStringLiteral("Atenção! O valor aberto do título é diferente do valor contido na linha digitável")).size() == 1)
        << qPrintable(avisos.join(" | "));
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 83").toInt(), 0);
}

// A long search of the list as the clerk meets it: payables 70001 on, open, due within the
// next 40 days (so that the list's order, by due date, is not the key's), of varied amounts;
// the grid shown and searched with the mouse, the rows read `chunk` at a time.
class PayableLongListTest : public PayableScreenTest {
protected:
    // Three chunks of the default size. The cases below store 500 titles more than this, so the
    // list cannot hold the whole search at once.
    static constexpr int kBound = 3 * KeyWindow::kDefaultChunkRows;  // the rows the list holds at most

    // The due dates and values are spread by multiplying and taking the remainder, so they are
    // varied but the same in each run. Number 1 falls due in 38 days with 941.25 and number 2 in
    // 35 days with 884.25. The due dates stay within 1 to 40 days from now and the values below
    // 998. The sequence is moved to 90000, so titles entered later have keys above the stored
    // ones.
    void storeTitles(int count) {
        session.Execute(QStringLiteral(
            "INSERT INTO praxo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
            "codigo_fornecedor, numero_titulo, sequencial_especie_titulo, origem, codigo_indice, usuario_criacao, "
            "data_emissao, data_vencimento_original, data_vencimento, valor) "
            "SELECT 70000 + g, 1, 1, 1, 'P-' || g, 1, 'D', 1, 'praxo_app', current_date - 10, current_date + 1 + (g * 37) % 40, "
            "current_date + 1 + (g * 37) % 40, 1 + (g * 7919) % 997 + 0.25 FROM generate_series(1, %1) g").arg(count));
        session.Execute(QStringLiteral("SELECT setval('praxo_fin.sq_titulo_pagar', 90000)"));
    }
    TDBGrid& showLongSearch(int chunk) {
        // The chunk size is set before the search is started, as the rows are then read in
        // portions of it.
        q().FetchRows = chunk;
        list->show();
        list->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(list.get()));
        QTest::mouseClick(list->B_Pesquisa, Qt::LeftButton);
        QApplication::processEvents();
        return *list->DBGrid1;
    }
    // The keys of the stored payables (those `where` takes) in the list's order.
    std::vector<qint64> storedOrder(const QString& where = {}) {
        // The expected order comes from a query of its own, which reads all the rows and does not
        // use the list. Many titles share a due date, so the key is needed to settle the order
        // among them.
        Query expected(session);
        expected.SQL = QStringLiteral("SELECT sequencial_titulo_pagar AS chave FROM praxo_fin.titulo_pagar %1 "
                                      "ORDER BY data_vencimento, sequencial_titulo_pagar").arg(where);
        expected.Open();
        std::vector<qint64> order;
        for (expected.First(); !expected.Eof(); expected.Next())
            order.push_back(expected.FieldByName("CHAVE").AsLargeInt());
        return order;
    }
    qint64 keyShown(TDBGrid& grid, int row) {
        // The key as the grid's model gives it for a row of the whole search, whether or not the
        // dataset is on that row. currentKey() below asks the dataset instead; the cases compare
        // the two.
        return grid.model()->index(row, q().FieldIndex("SEQUENCIAL_TITULO_PAGAR")).data(Qt::EditRole).toLongLong();
    }
    qint64 currentKey() { return q().FieldByName("SEQUENCIAL_TITULO_PAGAR").AsLargeInt(); }
    // Ctrl is the default because End and Home are pressed with it; plain keys have to pass
    // NoModifier.
    static void press(TDBGrid& grid, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        grid.setFocus();
        QTest::keyClick(&grid, key, modifiers);
        QApplication::processEvents();
    }
    // The editor shown over the list shares its activation: the clerk's keys go to the
    // editor once its window is the active one.
    static bool activate(QWidget& window) {
        // Tries for about a second, 100 rounds of 10 ms, since the window system may take a while
        // to hand over the activation.
        for (int i = 0; i < 100 && QApplication::activeWindow() != &window; ++i) {
            window.activateWindow();
            QTest::qWait(10);
        }
        return QApplication::activeWindow() == &window;
    }
    // "Novo", a payable of supplier 1 numbered `numero` of `valor` due in 10 days typed in
    // the editor, and "Grava".
    void pressNovoAndSave(const char* valor, const char* numero) {
        whenEditorShows([this, valor, numero](TF_Titulo_Pagar_Detalhe& e) {
            ASSERT_TRUE(activate(e));
            type(edit(e, "DBEdit2"), "1");
            type(edit(e, "DBDateEdit2"), QDate::currentDate().addDays(10).toString("dd/MM/yyyy"));
            type(edit(e, "DBEdit7"), valor);
            type(edit(e, "DBEdit1"), numero);
            QTest::mouseClick(e.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
            EXPECT_FALSE(e.isVisible()) << qPrintable(messages().join(" | "));
        });
        QTest::mouseClick(list->B_Novo, Qt::LeftButton);
    }
    // Two pixels above the lower edge, so that the row found is the last one at least partly in
    // view.
    static int lastRowShown(TDBGrid& grid) { return grid.rowAt(grid.viewport()->height() - 2); }
    // Page `p` of a listing as the preview paints it.
    static QImage pageOf(const TF_Listagem& listagem, int p) {
        // A new QImage has undefined content, so it is filled with white before painting; two
        // equal pages could otherwise differ in the parts left blank. The painter is ended before
        // the image is handed back.
        QImage page(listagem.TamanhoPagina(), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        listagem.PintaPagina(painter, p);
        painter.end();
        return page;
    }
    // The row is scrolled to the middle first, so the click lands on a cell that is fully in view.
    static void clickRow(TDBGrid& grid, int row) {
        const QModelIndex at = grid.model()->index(row, 1);
        grid.scrollTo(at, QAbstractItemView::PositionAtCenter);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(at).center());
        QApplication::processEvents();
    }
};

// Ctrl+End on a search longer than the list holds shows the last payables in the list's
// order with the last one current; Ctrl+Home and the scroll bar show the rows where they
// go; however far the clerk goes, the list holds a few chunks; a new search from there
// starts on its first payable.
TEST_F(PayableLongListTest, CtrlEndShowsTheLastPayableAndTheListHoldsAFewChunks) {
    constexpr int kTitles = kBound + 500, kChunk = 100;
    storeTitles(kTitles);
    TDBGrid& grid = showLongSearch(kChunk);
    const std::vector<qint64> order = storedOrder();
    ASSERT_EQ(int(order.size()), kTitles);

    press(grid, Qt::Key_End);
    ASSERT_EQ(grid.model()->rowCount(), kTitles) << "the grid spans the whole search";
    ASSERT_EQ(lastRowShown(grid), kTitles - 1);
    // The rows in view are compared with the stored order from the last one upwards. The grid has
    // a row for each title of the search, while the dataset behind it holds at most kBound of
    // them, so the grid's count and the dataset's count are checked separately.
    for (int row = kTitles - 1; row >= grid.rowAt(0); --row)
        ASSERT_EQ(keyShown(grid, row), order[std::size_t(row)]) << "row " << row;
    EXPECT_EQ(q().RecNo(), kTitles);
    EXPECT_EQ(currentKey(), order.back()) << "the current row is the last payable";
    EXPECT_LE(q().RecordCount(), kBound) << "the list holds a few chunks";

    press(grid, Qt::Key_Home);
    EXPECT_EQ(grid.rowAt(0), 0);
    for (int row = 0; row <= lastRowShown(grid); ++row)
        ASSERT_EQ(keyShown(grid, row), order[std::size_t(row)]) << "row " << row;
    EXPECT_EQ(q().RecNo(), 1);
    EXPECT_EQ(currentKey(), order.front());

    QScrollBar* bar = grid.verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    QApplication::processEvents();
    const int middle = grid.rowAt(grid.viewport()->height() / 2);
    // The middle must lie beyond the first chunk, or the drag would have shown rows that were
    // already read.
    EXPECT_GT(middle, kChunk);
    EXPECT_EQ(keyShown(grid, middle), order[std::size_t(middle)]) << "dragging the bar shows the rows where it stops";
    clickRow(grid, middle);
    EXPECT_EQ(currentKey(), order[std::size_t(middle)]) << "a click there makes that payable current";

    press(grid, Qt::Key_End);
    EXPECT_EQ(currentKey(), order.back());
    auto* window = dynamic_cast<KeyWindow*>(FindDatasetWindow(q()));
    ASSERT_NE(window, nullptr);
    // One chunk above the bound is allowed, for rows read to paint the grid without moving the
    // current row.
    EXPECT_LE(window->HeldRows(), kBound + kChunk) << "with the rows read aside for the grid";

    // A new search from the end: the grid spans it, its first payable is shown selected and
    // is the current one, and Ctrl+End goes to its last.
    test::ChooseWithArrows(list->ComboBox1, "Valor");
    test::ChooseWithArrows(list->ComboBox2, "<");
    test::TypeOver(list->Word_Search, "100");
    QTest::mouseClick(list->B_Pesquisa, Qt::LeftButton);
    QApplication::processEvents();
    Query cheap(session);
    cheap.SQL = QStringLiteral("SELECT sequencial_titulo_pagar AS chave FROM praxo_fin.titulo_pagar WHERE valor < 100 "
                               "ORDER BY data_vencimento, sequencial_titulo_pagar");
    cheap.Open();
    ASSERT_GT(cheap.RecordCount(), kChunk);
    cheap.First();
    EXPECT_EQ(grid.currentIndex().row(), 0) << "its first payable is shown selected";
    EXPECT_EQ(keyShown(grid, 0), cheap.FieldByName("CHAVE").AsLargeInt());
    EXPECT_EQ(currentKey(), cheap.FieldByName("CHAVE").AsLargeInt()) << "and is the current one";
    press(grid, Qt::Key_End);
    cheap.Last();
    EXPECT_EQ(grid.currentIndex().row(), cheap.RecordCount() - 1);
    EXPECT_EQ(currentKey(), cheap.FieldByName("CHAVE").AsLargeInt());
    EXPECT_EQ(grid.model()->rowCount(), cheap.RecordCount());
}

// "Novo", "Exclui" and "Altera" from the end or the middle of a search longer than the list
// holds: "Altera" opens the payable shown, every payable of the search still shows once, in
// its place, and the one the clerk is on stays current and shown selected.
TEST_F(PayableLongListTest, NovoExcluiAndAlteraFarDownTheListKeepTheClerksPayableAndShowEveryOtherOnce) {
    constexpr int kTitles = kBound + 500, kChunk = 100;
    // Besides the three letters listed, 'V' opens the payable with "Altera" and moves its due date
    // to 60 days from now. The stored ones fall due within 40 days, so the changed payable has to
    // move to the very end of the list.
    struct Case {
        const char* what;
        int clicked;  // the grid row the clerk clicks first; -1: Ctrl+End
        int up;       // then presses Up that many times
        char acao;    // 'N': "Novo" and save; 'E': "Exclui"; 'A': "Altera" and leave
    };
    const Case cases[] = {
        {"a new payable after Ctrl+End", -1, 0, 'N'},
        {"a new payable from the middle", 1800, 0, 'N'},
        {"deleting a payable from the middle", 1800, 45, 'E'},
        {"deleting the last payable after Ctrl+End", -1, 0, 'E'},
        {"changing the last payable after Ctrl+End", -1, 0, 'A'},
        {"changing a payable from the middle", 1800, 45, 'A'},
        {"a payable from the middle falling due after every other", 1800, 0, 'V'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The titles are deleted and stored again for each case, with the same keys, dates and
        // values, so the cases do not depend on each other.
        session.Execute(QStringLiteral("DELETE FROM praxo_fin.titulo_pagar"));
        storeTitles(kTitles);
        // The editor opened from the shown list keeps a stored payable's due date locked, but
        // for a forecast still pending approval.
        if (c.acao == 'V')
            session.Execute(QStringLiteral("UPDATE praxo_fin.titulo_pagar SET origem = 'P', situacao_aprovacao = 'N'"));
        TDBGrid& grid = showLongSearch(kChunk);
        press(grid, Qt::Key_End);
        if (c.clicked >= 0) {
            press(grid, Qt::Key_Home);
            clickRow(grid, c.clicked);
        }
        for (int i = 0; i < c.up; ++i)
            press(grid, Qt::Key_Up, Qt::NoModifier);
        // Row 1800 of the grid is record 1801, since records count from 1; after 45 steps up it is
        // 1756. After Ctrl+End it is the last one. The next check makes sure that the list is
        // really not holding the whole search.
        ASSERT_EQ(q().RecNo(), (c.clicked >= 0 ? c.clicked + 1 : kTitles) - c.up);
        ASSERT_LT(q().RecordCount(), kTitles);
        qint64 current = 0;
        if (c.acao == 'A') {
            current = currentKey();
            QString shown;
            whenEditorShows([&](TF_Titulo_Pagar_Detalhe& e) { shown = edit(e, "DBText1")->text(); });
            QTest::mouseClick(list->B_Altera, Qt::LeftButton);
            EXPECT_EQ(shown.toLongLong(), current) << "the editor shows the payable the clerk is on";
        } else if (c.acao == 'V') {
            current = currentKey();
            whenEditorShows([&](TF_Titulo_Pagar_Detalhe& e) {
                ASSERT_TRUE(activate(e));
                // The date typed is the current due date and not the original one, and the stored
                // row is checked before looking at the list.
                type(edit(e, "DBDateEdit3"), QDate::currentDate().addDays(60).toString("dd/MM/yyyy"));
                QTest::mouseClick(e.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
                EXPECT_FALSE(e.isVisible()) << qPrintable(messages().join(" | "));
            });
            QTest::mouseClick(list->B_Altera, Qt::LeftButton);
            ASSERT_EQ(stored(QStringLiteral("SELECT data_vencimento FROM praxo_fin.titulo_pagar WHERE sequencial_titulo_pagar = %1")
                                 .arg(current)).toDate(), QDate::currentDate().addDays(60));
        } else if (c.acao == 'N') {
            // A value of 99.90 due in 10 days, so the new payable belongs somewhere inside the
            // list and not at its end. The clerk must end up on it.
            pressNovoAndSave("99.90", "NOVO-1");
            current = stored("SELECT sequencial_titulo_pagar FROM praxo_fin.titulo_pagar WHERE numero_titulo = 'NOVO-1'").toLongLong();
            ASSERT_GT(current, 90000);
        } else {
            const qint64 gone = currentKey();
            // The order is read before the deletion, because the neighbour that becomes current
            // can be found just while the deleted row is still in it.
            const std::vector<qint64> before = storedOrder();
            const auto at = std::find(before.begin(), before.end(), gone);
            ASSERT_NE(at, before.end());
            QTest::mouseClick(list->B_Exclui, Qt::LeftButton);
            ASSERT_EQ(stored(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_pagar WHERE sequencial_titulo_pagar = %1")
                                 .arg(gone)).toInt(), 0);
            // The payable after the deleted one, or the one before when the last went.
            current = at + 1 != before.end() ? *(at + 1) : *(at - 1);
        }
        QApplication::processEvents();
        // The dataset's current row and the row the grid shows selected are two different things
        // and are checked one after the other; a list that was read again can get one right and
        // the other wrong.
        EXPECT_EQ(currentKey(), current) << "the payable the clerk is on stays current";
        EXPECT_EQ(keyShown(grid, grid.currentIndex().row()), current) << "and is the one shown selected";

        // The expected order is read again after the change. Going through each row from first to
        // last shows a payable listed twice, left out or in the wrong place as a difference at
        // that row.
        const std::vector<qint64> order = storedOrder();
        ASSERT_EQ(grid.model()->rowCount(), int(order.size()));
        for (int row = 0; row < int(order.size()); ++row)
            ASSERT_EQ(keyShown(grid, row), order[std::size_t(row)]) << "row " << row;
        EXPECT_LE(q().RecordCount(), kBound);
    }
}

// A new payable the search does not match, entered from the end or the middle of a long
// search: it is saved, the list does not show it (as any search that does not match), and
// the clerk stays on the payable they were on, every payable of the search shown once.
TEST_F(PayableLongListTest, ANewPayableTheSearchDoesNotMatchLeavesTheClerkOnTheirPayable) {
    constexpr int kTitles = kBound + 500, kChunk = 100;
    const struct {
        const char* what;
        int clicked;  // the grid row the clerk clicks first; -1: Ctrl+End
    } cases[] = {{"after Ctrl+End", -1}, {"from the middle", 1800}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        session.Execute(QStringLiteral("DELETE FROM praxo_fin.titulo_pagar"));
        storeTitles(kTitles);
        q().FetchRows = kChunk;
        list->show();
        list->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(list.get()));
        test::ChooseWithArrows(list->ComboBox1, "Valor");
        test::ChooseWithArrows(list->ComboBox2, "<");
        test::TypeOver(list->Word_Search, "950");
        QTest::mouseClick(list->B_Pesquisa, Qt::LeftButton);
        QApplication::processEvents();
        TDBGrid& grid = *list->DBGrid1;
        const std::vector<qint64> order = storedOrder(QStringLiteral("WHERE valor < 950"));
        // The filter leaves out the titles of 950 and more, so the size has to be checked again:
        // the search must still be longer than the list can hold.
        ASSERT_GT(int(order.size()), kBound) << "a search longer than the list holds";
        press(grid, Qt::Key_End);
        if (c.clicked >= 0) {
            press(grid, Qt::Key_Home);
            clickRow(grid, c.clicked);
        }
        const qint64 current = currentKey();
        ASSERT_EQ(current, order[std::size_t(c.clicked >= 0 ? c.clicked : int(order.size()) - 1)]);

        // 990.00 is outside "value below 950", so the title is saved but does not belong to the
        // search. The current row, the selection and the row count must stay as they were.
        pressNovoAndSave("990.00", "NOVO-2");
        QApplication::processEvents();
        ASSERT_EQ(stored("SELECT count(*) FROM praxo_fin.titulo_pagar WHERE numero_titulo = 'NOVO-2' AND valor = 990").toInt(), 1)
            << "the new payable is saved";
        EXPECT_EQ(currentKey(), current) << "the clerk stays on the payable they were on";
        EXPECT_EQ(keyShown(grid, grid.currentIndex().row()), current) << "and it is the one shown selected";
        ASSERT_EQ(grid.model()->rowCount(), int(order.size())) << "the new payable is not among those searched";
        for (int row = 0; row < int(order.size()); ++row)
            ASSERT_EQ(keyShown(grid, row), order[std::size_t(row)]) << "row " << row;
        EXPECT_LE(q().RecordCount(), kBound);
    }
}

// The printed list of a search longer than the list holds, pressed after Ctrl+End: every
// payable in the list's order with the closing "Total" of them all, page for page what the
// list printed when it read every row itself; the rows held and the current row stay.
TEST_F(PayableLongListTest, ThePrintedListOfALongSearchHasEveryPayableAndTheirTotal) {
    constexpr int kTitles = kBound + 500, kChunk = 100;
    storeTitles(kTitles);
    TDBGrid& grid = showLongSearch(kChunk);
    press(grid, Qt::Key_End);
    const qint64 last = currentKey();

    std::vector<QImage> pages;
    // Takes over the heading data and the columns of the listing in the preview, which does not
    // outlast the visit. The page images are compared point by point, so user, session and time of
    // issue must be the same in both listings.
    TF_Listagem printed;
    double total = -1, totalAberto = -1;
    SetModalRunner([&](QDialog& dialog) {
        auto* preview = dynamic_cast<TF_Preview*>(&dialog);
        const auto* listagem = preview ? dynamic_cast<const TF_Listagem*>(preview->Report()) : nullptr;
        // A window that is no preview of a listing is closed at once; the empty page list then
        // fails the case.
        if (!listagem)
            return int(QDialog::Rejected);
        total = listagem->Soma("VALOR");
        totalAberto = listagem->Soma("VALOR_ABERTO");
        for (int p = 1; p <= listagem->Paginas(); ++p)
            pages.push_back(pageOf(*listagem, p));
        printed.QRLabel1 = listagem->QRLabel1;
        printed.Usuario = listagem->Usuario;
        printed.Sessao = listagem->Sessao;
        printed.Emissao = listagem->Emissao;
        printed.Colunas = listagem->Colunas;
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(list->B_Print, Qt::LeftButton);
    const double stored_total = stored("SELECT sum(valor) FROM praxo_fin.titulo_pagar").toDouble();
    ASSERT_FALSE(pages.empty());
    EXPECT_NEAR(total, stored_total, 0.005) << "the Total line sums every payable";
    // None of the titles has been paid, so the open amount adds up to the same total as the value.
    EXPECT_NEAR(totalAberto, stored_total, 0.005);
    // Checked before the second listing is built, because that one makes the list hold all its
    // rows.
    EXPECT_LE(q().RecordCount(), kBound) << "printing holds no more rows in the list";
    EXPECT_EQ(currentKey(), last) << "and leaves the clerk on the payable shown";

    // The same listing over the list holding every row of its search, as it printed before.
    TF_Listagem whole;
    whole.QRLabel1 = printed.QRLabel1;
    whole.Usuario = printed.Usuario;
    whole.Sessao = printed.Sessao;
    whole.Emissao = printed.Emissao;
    whole.CriaRelatorio(q(), printed.Colunas);
    ASSERT_EQ(q().RecordCount(), kTitles);
    ASSERT_EQ(whole.Paginas(), int(pages.size()));
    for (int p = 1; p <= whole.Paginas(); ++p)
        ASSERT_TRUE(pageOf(whole, p) == pages[std::size_t(p - 1)]) << "page " << p;
}

} // namespace
TEST_F(PayableScreenTest, ThePrintedListNamesTheSupplierAndTotalsTheAmounts) {
    storeTitle(30, "LISTA-1", 5);
    // The second value is not a round one, so the total of 350.45 also shows that the cents are
    // added.
    storeTitle(31, "LISTA-2", 8, "UPDATE praxo_fin.titulo_pagar SET valor = 250.45 WHERE sequencial_titulo_pagar = :c");
    QTest::mouseClick(list->B_Pesquisa, Qt::LeftButton);
    ASSERT_EQ(keys(), QList<int>({30, 31}));
    const QString fornecedor = stored("SELECT razao_social FROM praxo_mat.fornecedor WHERE codigo_fornecedor = 1").toString();
    ASSERT_FALSE(fornecedor.isEmpty());

    QStringList titulos;
    double total = -1;
    QString texto;
    QTemporaryDir pasta;
    SetModalRunner([&](QDialog& dialog) {
        auto* preview = dynamic_cast<TF_Preview*>(&dialog);
        const auto* listagem = preview ? dynamic_cast<const TF_Listagem*>(preview->Report()) : nullptr;
        // The columns and the sum are read from the listing itself. The PDF is a second look at
        // what is really printed, made by an outside program that may not be there.
        if (listagem) {
            for (const ListagemColuna& c : listagem->Colunas)
                titulos << c.titulo;
            total = listagem->Soma("VALOR");
            if (listagem->ExportaPdf(pasta.filePath("lista.pdf"))) {
                QProcess tool;
                // "-layout" keeps the text of a line together, so the label and its amount can be
                // matched, and the last "-" sends the text to standard output. If the program
                // cannot be started the wait fails and the text stays empty.
                tool.start("pdftotext", {"-layout", pasta.filePath("lista.pdf"), "-"});
                if (tool.waitForFinished(30000))
                    texto = QString::fromUtf8(tool.readAllStandardOutput());
            }
        }
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(list->B_Print, Qt::LeftButton);
    EXPECT_TRUE(titulos.contains("Fornecedor")) << titulos.join(',').toStdString();
    EXPECT_TRUE(titulos.contains("Favorecido")) << titulos.join(',').toStdString();
    EXPECT_TRUE(titulos.contains("Valor Aberto")) << titulos.join(',').toStdString();
    EXPECT_DOUBLE_EQ(total, 350.45);
    // The skip comes after the checks that do not need the program, so those count on any machine.
    if (texto.isEmpty())
        GTEST_SKIP() << "pdftotext not installed (Debian package poppler-utils)";
    // Fifteen characters are enough, so a name cut short by its column still passes.
    EXPECT_TRUE(texto.contains(fornecedor.left(15))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QRegularExpression("Total\\s+350,45"))) << qPrintable(texto);
}

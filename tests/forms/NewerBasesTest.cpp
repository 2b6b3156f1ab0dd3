// The newer list and editor bases over the currency table: the list's buttons follow its
// rows and rights, the criteria-table filter rebuilds the statement at its markers with
// bound values and keeps only accepted criteria, the editor's delete may skip its
// question, and the Tolvane_2 editor frame reruns its show logic for a new record.
#include "support/TypeAndLeave.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/SqlMarkers.h"
#include "forms/base/TCF_DetailGrid7.h"
#include "forms/base/TF_DetailGrid5.h"
#include "forms/base/TF_EntryGrid5.h"
#include "forms/base/TF_FiltroGlobal2.h"

#include "database/Session.h"
#include "platform/ScriptedDialogs.h"
#include "FormsTestSupport.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace praxo;

namespace {

// The smallest descendants: a currency list and its editor on the newer bases.
class MoedaEditor5 : public TF_DetailGrid5 {
public:
    // The edit is bound to the table passed in, so an editor built over the list's MainTable works
    // on the list's current record and holds no copy of it.
    explicit MoedaEditor5(TCachedQuery& table) {
        auto* layout = new QVBoxLayout(Body);
        nome = new TDBEdit(table, "nome", Body);
        layout->addWidget(nome);
        // Names the control that the base is to treat as the first one of the tab order.
        FirstTabField = nome;
    }
    TDBEdit* nome;
};

// A currency list that builds its own grid and editor over the base's MainTable. The tests below
// use it both through its buttons and by calling its methods directly.
class MoedaLista5 : public TF_EntryGrid5 {
public:
    explicit MoedaLista5(Session& session) : TF_EntryGrid5(session) {
        setWindowTitle("Moedas");
        // Each marker stands on a line of its own and the fixed ORDER BY follows the order marker.
        // Filters and title clicks rewrite the text around these lines, so a descendant has to
        // keep this layout.
        MainTable->SQL = "SELECT codigo_moeda, nome, simbolo, data_cotacao\n  FROM praxo.moeda\n" + MarcadorWhere + "\n" +
                         MarcadorOrderBy + "\nORDER BY codigo_moeda";
        // The statement is a plain SELECT, so the table to write to and the key that identifies a
        // row are named separately.
        MainTable->UpdateTable = "praxo.moeda";
        MainTable->KeyFields = {"codigo_moeda"};
        Grid = new TDBGrid(*MainTable, Body);
        (new QVBoxLayout(Body))->addWidget(Grid);
        editor = new MoedaEditor5(*MainTable);
    }
    // A derived destructor runs before the base's, so the grid and the editor, both built on
    // MainTable, are gone before the base releases anything of its own.
    ~MoedaLista5() override {
        delete Grid;
        delete editor;
    }
    // The click handler hands the list's own table to the editor, which then changes the record
    // the grid stands on.
    void B_AlteraClick() override { editor->AlteraRegistro(*MainTable); }
    MoedaEditor5* editor;
};

// Gives each test a fresh database with four currencies, scripted dialogs in place of real ones
// and a list already shown. filterWith() drives the criteria dialog and codes() reads back which
// rows the list was left with.
class NewerBasesTest : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        test::StartQt();
        db = std::make_unique<test::TestDatabase>();
        session.Adopt(db->ConnectAsHost());
        // The rows are chosen for the filters: Euro has no date for NULO, two dates fall in
        // December 2026 and one in November, and the doubled quote stores the name as Xelim
        // d'Uganda.
        session.Execute("INSERT INTO praxo.moeda VALUES (1, 'Real', 'R$', 1, DATE '2026-12-01'),"
                        " (2, 'Dólar', 'US$', 5.4123, DATE '2026-12-10'), (3, 'Euro', '€', 5.8931, NULL),"
                        " (4, 'Xelim d''Uganda', 'UGX', 0.0015, DATE '2026-11-20')");
        dialogs = std::make_shared<ScriptedDialogs>();
        // Questions with no queued answer are confirmed, so a test queues a button just where it
        // wants another answer.
        dialogs->SetDefaultConfirmation(true);
        SetDialogBackend(dialogs);
        list = std::make_unique<MoedaLista5>(session);
        list->show();
    }
    // The modal runner and the dialog backend are global to the process. Runners capture test
    // locals by reference, so one left installed could be called after those locals are gone.
    void TearDown() override {
        SetModalRunner({});
        SetDialogBackend(nullptr);
    }
    // Reads column 0 of each row in the order loaded, so it checks both the selection and the
    // sorting. A statement assigned by a test must therefore select codigo_moeda first.
    QList<int> codes() {
        QList<int> out;
        for (int r = 0; r < list->MainTable->RecordCount(); ++r)
            out << list->MainTable->ValueAt(r, 0).toInt();
        return out;
    }

    // One row of the criteria dialog as the user would enter it: connector, column, operator and
    // two values. Operators that take fewer values leave the others unused.
    struct Criterio {
        const char* conector;
        const char* campo;
        const char* operador;
        const char* valor1;
        const char* valor2;
    };
    // Runs the list's filter, composing the rows through the dialog's controls by name.
    void filterWith(const std::vector<Criterio>& rows, bool clearFirst = true) {
        // The runner stands in for the modal loop: it is called when the click on B_Filtro opens
        // the dialog, and its return value is the dialog's result.
        SetModalRunner([this, rows, clearFirst](QDialog& dialog) {
            dialog.show();
            // Sets a known result first, so the runner answers Rejected unless the click on B_OK
            // changes it. That is the case of refused criteria.
            dialog.setResult(QDialog::Rejected);
            test::MakeActive(dialog);
            auto* insert = dialog.findChild<QToolButton*>("nbInsert");
            auto* remove = dialog.findChild<QToolButton*>("nbDelete");
            auto& filtro = dynamic_cast<TF_FiltroGlobal2&>(dialog);
            // Rows kept from the previous filter are removed through the dialog's own delete
            // button. With clearFirst false they stay and the new rows are added after them.
            while (clearFirst && filtro.Q_Criterio().RecordCount() > 0)
                QTest::mouseClick(remove, Qt::LeftButton);
            for (const Criterio& c : rows) {
                QTest::mouseClick(insert, Qt::LeftButton);
                // Looks the text up before choosing it, so a missing item fails with the control's
                // name. The assertion leaves just this lambda, not the whole runner.
                auto choose = [&](const char* name, const char* text) {
                    auto* combo = dialog.findChild<QComboBox*>(name);
                    const int index = combo->findText(text);
                    ASSERT_GE(index, 0) << name << " " << text;
                    test::ChooseWithArrows(combo, QString::fromUtf8(text));
                };
                // The operator is chosen before the values are typed, because it decides which
                // value edits accept text.
                choose("DBComboBox3", c.conector);
                choose("DBComboBox1", c.campo);
                choose("DBComboBox2", c.operador);
                auto type = [&](const char* name, const char* text) {
                    auto* edit = dialog.findChild<QLineEdit*>(name);
                    QTest::mouseClick(edit, Qt::LeftButton);
                    // A read-only edit is clicked but not typed into, so a row may carry a second
                    // value that its operator does not take.
                    if (!edit->isReadOnly())
                        test::TypeOver(edit, QString::fromUtf8(text));
                };
                type("DBEdit1", c.valor1);
                type("DBEdit2", c.valor2);
            }
            QTest::mouseClick(dialog.findChild<QToolButton*>("B_OK"), Qt::LeftButton);
            return dialog.result();
        });
        // The whole dialog run happens inside this click. When it returns, the list has either its
        // new statement or its old one.
        QTest::mouseClick(list->B_Filtro, Qt::LeftButton);
        SetModalRunner({});
    }

    // Members are destroyed in reverse order: the list goes first, then the session it works on,
    // and the database last.
    std::unique_ptr<test::TestDatabase> db;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<MoedaLista5> list;
};

TEST_F(NewerBasesTest, TheListsButtonsFollowItsRowsAndRights) {
    EXPECT_EQ(codes(), QList<int>({1, 2, 3, 4}));
    for (const char* name : {"B_Novo", "B_Altera", "B_Exclui", "B_Print"})
        EXPECT_TRUE(list->findChild<QToolButton*>(name)->isEnabled()) << name;
    EXPECT_FALSE(list->ToolButtonVisible(list->B_Pesquisa_Principal));

    // An empty list: change, delete and print are off, and their shortcuts do nothing.
    session.Execute("SELECT set_config('praxo.no_insert', '1', false)");
    // Emptying the table removes what change, delete and print act on, while the setting above
    // withdraws the right to insert. A second list is then opened to meet both conditions from the
    // start.
    session.Execute("DELETE FROM praxo.moeda");
    MoedaLista5 empty(session);
    int visits = 0;
    // The comma expression counts the call and then yields Rejected, so an editor opened by
    // mistake would be counted and closed at once.
    SetModalRunner([&](QDialog&) { return ++visits, int(QDialog::Rejected); });
    empty.show();
    for (const char* name : {"B_Novo", "B_Altera", "B_Exclui", "B_Print"})
        EXPECT_FALSE(empty.findChild<QToolButton*>(name)->isEnabled()) << name;
    for (const char* name : {"Novo1", "Altera1", "Exclui1", "Imprime1"})
        EXPECT_FALSE(empty.findChild<QAction*>(name)->isEnabled()) << name;
    // Qt ignores trigger() on a disabled action, so the change handler is not reached and no
    // dialog is counted.
    empty.findChild<QAction*>("Altera1")->trigger();
    EXPECT_EQ(visits, 0);
    EXPECT_EQ(empty.siLang_F_EntryGrid5.GetText("IDS_0"), "Listagem ");
}

TEST_F(NewerBasesTest, CriteriaRowsFilterWithBoundValuesAndAreKeptForTheNextFilter) {
    filterWith({{"E", "NOME", "CONTENDO", "d'Uganda", ""}});
    EXPECT_EQ(codes(), QList<int>({4}));  // the quote is a character of the value
    // The condition is written on its own line under WHERE and holds a parameter name in place of
    // the value, which is why the quote in d'Uganda needs no escaping.
    EXPECT_TRUE(list->MainTable->SQL.contains("WHERE \n  \"nome\" LIKE :criterio_1")) << list->MainTable->SQL.toStdString();
    ASSERT_EQ(list->Q_Criterio_Filtro2().RecordCount(), 1);
    EXPECT_EQ(list->Q_Criterio_Filtro2().ValueAt(0, 3).toString(), "d'Uganda");

    // The next filter starts from the kept row and adds one joined by OU.
    filterWith({{"OU", "CODIGO_MOEDA", "DENTRO", "1, 3", ""}}, false);
    // The kept row matches code 4 and DENTRO takes the list 1, 3. Joined by OU they give 1, 3 and
    // 4.
    EXPECT_EQ(codes(), QList<int>({1, 3, 4}));
    EXPECT_EQ(list->Q_Criterio_Filtro2().RecordCount(), 2);

    // ENTRE keeps codes 1 and 2, dated 1 and 10 December. Code 4 is from November and code 3 has
    // no date. DIFERENTE then drops code 1, whose symbol is R$.
    filterWith({{"E", "DATA_COTACAO", "ENTRE", "01/12/2026", "31/12/2026"}, {"E", "SIMBOLO", "DIFERENTE", "R$", ""}});
    EXPECT_EQ(codes(), QList<int>({2}));
    // NULO makes both value edits read-only, so the text "ignorado" is not entered and the row
    // without a date is found.
    filterWith({{"E", "DATA_COTACAO", "NULO", "ignorado", "ignorado"}});
    EXPECT_EQ(codes(), QList<int>({3}));

    // No rows: the where block goes, the ordering after the order marker stays.
    filterWith({});
    EXPECT_EQ(codes(), QList<int>({1, 2, 3, 4}));
    EXPECT_FALSE(list->MainTable->SQL.contains("WHERE"));
    EXPECT_TRUE(list->MainTable->SQL.endsWith(MarcadorOrderBy + "\nORDER BY codigo_moeda"));
}

// First sets an accepted filter, then tries faulty ones and checks that statement, rows and saved
// criteria are still those of the accepted one.
TEST_F(NewerBasesTest, RejectedCriteriaKeepTheListsStatementAndItsSavedCriteria) {
    filterWith({{"E", "SIMBOLO", "IGUAL", "US$", ""}});
    const QString accepted = list->MainTable->SQL;
    dialogs->ClearShown();

    filterWith({{"E", "CODIGO_MOEDA", "MAIOR", "dois", ""}});  // not a number
    EXPECT_EQ(dialogs->Shown().back().text, "Erro no Critério de Seleção!");
    EXPECT_EQ(list->MainTable->SQL, accepted);
    EXPECT_EQ(codes(), QList<int>({2}));
    // filterWith() had removed the old row inside the dialog. The list still holds it because
    // refused criteria are not copied back.
    ASSERT_EQ(list->Q_Criterio_Filtro2().RecordCount(), 1);
    EXPECT_EQ(list->Q_Criterio_Filtro2().ValueAt(0, 1).toString(), "SIMBOLO");

    // The text has the right form but February has no 31st, so the date itself is checked and gets
    // its own message.
    filterWith({{"E", "DATA_COTACAO", "IGUAL", "31/02/2026", ""}});
    EXPECT_EQ(dialogs->Shown().back().text, "Data Inválida!\n\rFormato válido : DD/MM/AAAA");
    EXPECT_EQ(list->MainTable->SQL, accepted);

    // A statement with its own WHERE outside the markers fails the test without rows.
    list->MainTable->SQL = "SELECT codigo_moeda, nome FROM praxo.moeda WHERE codigo_moeda > 0\n" + MarcadorOrderBy +
                           "\nORDER BY 1";
    // Assigning SQL does not load rows by itself here. The table is opened so that the refused
    // filter has a known result to leave in place.
    list->MainTable->Open();
    filterWith({});
    EXPECT_EQ(dialogs->Shown().back().text, "Erro no Critério de Seleção!");
    EXPECT_EQ(codes(), QList<int>({1, 2, 3, 4}));
}

TEST_F(NewerBasesTest, TheCriteriaRowsValueEditorsFollowTheOperator) {
    TF_FiltroGlobal2 filtro;
    const QString before = list->MainTable->SQL;
    // Answers Rejected without showing the dialog, as if the user had cancelled it.
    SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
    filtro.Filtro(*list->MainTable);  // cancelled: nothing changes
    EXPECT_EQ(list->MainTable->SQL, before);
    EXPECT_FALSE(filtro.OK);
    // Shown without a modal loop, so the test can click its controls and read its dataset directly
    // after the cancelled run.
    filtro.show();
    QTest::mouseClick(filtro.nbInsert, Qt::LeftButton);
    Dataset& rows = filtro.Q_Criterio();
    EXPECT_EQ(rows.FieldByName("CONECTOR").AsString(), "E");
    EXPECT_EQ(rows.FieldByName("OPERADOR").AsString(), "IGUAL");
    EXPECT_EQ(rows.FieldByName("CAMPO").AsString(), "CODIGO_MOEDA");  // the first column
    // The values are written straight to the dataset, which bypasses the read-only edit and gives
    // NULO something to clear.
    rows.FieldByName("VALOR1").SetAsString("1");
    rows.FieldByName("VALOR2").SetAsString("2");
    QTest::mouseClick(filtro.DBEdit2, Qt::LeftButton);
    EXPECT_TRUE(filtro.DBEdit2->isReadOnly());  // only ENTRE takes a second value
    // Choosing NULO empties both stored values as well as locking the edits, so no leftover value
    // stays with an operator that takes none.
    test::ChooseWithArrows(filtro.DBComboBox2, QStringLiteral("NULO"));
    EXPECT_TRUE(rows.FieldByName("VALOR1").IsNull());
    EXPECT_TRUE(rows.FieldByName("VALOR2").IsNull());
    EXPECT_TRUE(filtro.DBEdit1->isReadOnly());
    test::ChooseWithArrows(filtro.DBComboBox2, QStringLiteral("ENTRE"));
    EXPECT_FALSE(filtro.DBEdit1->isReadOnly());
    EXPECT_FALSE(filtro.DBEdit2->isReadOnly());
}

TEST_F(NewerBasesTest, TitleClicksOfTheNewerFormsRewriteTheStatementByLines) {
    // Starts from a statement without markers, so the title click has to add both before it writes
    // its ORDER BY.
    list->MainTable->SQL = "SELECT codigo_moeda, nome FROM praxo.moeda";
    list->CliqueTitulo(*list->MainTable, "NOME");
    EXPECT_EQ(list->MainTable->SQL,
              "SELECT codigo_moeda, nome FROM praxo.moeda\n" + MarcadorWhere + "\n" + MarcadorOrderBy + "\nORDER BY \"nome\"");
    // By name the order is Dólar, Euro, Real, Xelim, which are codes 2, 3, 1 and 4.
    EXPECT_EQ(codes(), QList<int>({2, 3, 1, 4}));
    list->CliqueTitulo(*list->MainTable, "CODIGO_MOEDA");
    // The second click finds the markers of the first and replaces the ordering after them, so the
    // where marker is not added twice.
    EXPECT_EQ(list->MainTable->SQL.count(MarcadorWhere), 1);
    EXPECT_EQ(codes(), QList<int>({1, 2, 3, 4}));

    // The editor's variant adds a where marker whenever there was no order marker.
    MoedaEditor5& editor = *list->editor;
    // This statement already has the where marker but no order marker, which is the case where the
    // two variants differ.
    list->MainTable->SQL = "SELECT codigo_moeda, nome FROM praxo.moeda\n" + MarcadorWhere;
    editor.CliqueTitulo(*list->MainTable, "NOME");
    EXPECT_EQ(list->MainTable->SQL.count(MarcadorWhere), 2);
}

TEST_F(NewerBasesTest, TheNewerEditorDeletesWithoutAQuestionOnlyWhenTheCallerSaysYes) {
    MoedaEditor5& editor = *list->editor;
    ASSERT_TRUE(list->MainTable->Locate("codigo_moeda", 3));
    int retorno = 7;
    // With the question turned off, retorno itself is taken as the answer. It is 7 here, not
    // mrYes, so nothing is deleted and four rows remain.
    editor.ExcluiRegistro(*list->MainTable, false, retorno);
    EXPECT_TRUE(dialogs->Shown().empty());
    EXPECT_EQ(session.SelectOne("SELECT count(*) FROM praxo.moeda").toInt(), 4);

    retorno = TF_DetailGrid5::mrYes;
    editor.ExcluiRegistro(*list->MainTable, false, retorno);
    EXPECT_TRUE(dialogs->Shown().empty());
    EXPECT_EQ(session.SelectOne("SELECT count(*) FROM praxo.moeda WHERE codigo_moeda = 3").toInt(), 0);

    // With the question turned on, the dialog's answer overwrites retorno: it goes in as mrYes and
    // comes back as 7. The three rows left by the previous delete stay.
    dialogs->QueueButton(mbNo);
    editor.ExcluiRegistro(*list->MainTable, true, retorno);
    EXPECT_EQ(dialogs->Shown().back().text, "Deseja excluir registro?");
    EXPECT_EQ(retorno, 7);
    EXPECT_EQ(list->MainTable->RecordCount(), 3);
}

TEST_F(NewerBasesTest, TheNewerEditorSavesTheFocusedTextAndAConsultationRestoresEachButton) {
    MoedaEditor5& editor = *list->editor;
    ASSERT_TRUE(list->MainTable->Locate("codigo_moeda", 1));
    SetModalRunner([&](QDialog& dialog) {
        dialog.show();
        test::MakeActive(dialog);
        test::TypeOver(editor.nome, "Real brasileiro");
        // A QToolButton does not take the focus on a click by default, so the edit has not been
        // left yet. Saving has to store the text still being typed.
        QTest::mouseClick(editor.B_Grava, Qt::LeftButton);
        return dialog.result();
    });
    QTest::mouseClick(list->B_Altera, Qt::LeftButton);
    EXPECT_EQ(session.SelectOne("SELECT nome FROM praxo.moeda WHERE codigo_moeda = 1").toString(), "Real brasileiro");
    EXPECT_FALSE(editor.isVisible());

    editor.B_Novo->setEnabled(false);  // the descendant's own state
    bool savingOff = false;
    // The state is sampled inside the runner, while the consultation is open, because the buttons
    // are restored by the time ConsultaRegistro() returns.
    SetModalRunner([&](QDialog&) {
        savingOff = !editor.B_Grava->isEnabled() && !editor.Grava1->isEnabled() && !editor.Novo1->isEnabled();
        return int(QDialog::Rejected);
    });
    editor.ConsultaRegistro(*list->MainTable);
    EXPECT_TRUE(savingOff);
    // Each button gets back the state it had before. B_Novo was off beforehand and must stay off,
    // so enabling them all afterwards would be wrong.
    EXPECT_TRUE(editor.B_Grava->isEnabled());
    EXPECT_FALSE(editor.B_Novo->isEnabled());
    EXPECT_EQ(editor.PopupMenu2->findChild<QAction*>("Modifica1")->shortcut(), QKeySequence(Qt::Key_Return));
}

// Needs no database: the form is shown alone, and counters on OnShow and on the save button tell
// what the menu actions reach.
TEST(DetailGrid7Test, NewRerunsTheShowLogicAndTheMenusClickTheButtons) {
    test::StartQt();
    TCF_DetailGrid7 form;
    EXPECT_EQ(form.windowTitle(), "CF_DetailGrid7");
    int shows = 0, saves = 0;
    form.OnShow = [&] { ++shows; };
    QObject::connect(form.B_Grava, &QToolButton::clicked, [&] { ++saves; });
    form.show();
    EXPECT_EQ(shows, 1);
    // The form stays visible here, so the second count comes from the action calling the show
    // logic again, not from another show event.
    form.findChild<QAction*>("Novo1")->trigger();
    EXPECT_EQ(shows, 2);
    // The menu action goes through the button's click, so whatever a descendant connects to
    // B_Grava also runs from the menu.
    form.findChild<QAction*>("Grava1")->trigger();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(form.Sair1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
    QMenu* child = form.findChild<QMenu*>("Child_PopupMenu");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->findChild<QAction*>("Adiciona1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    QTest::mouseClick(form.B_Sair, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
}

} // namespace

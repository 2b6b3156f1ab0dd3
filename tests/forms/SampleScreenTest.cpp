// The currency list and its editor, driven by object names over a fresh database.
#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/TF_FiltroGlobal.h"
#include "forms/base/TF_PesquisaGlobal2.h"
#include "forms/base/TNumEdit.h"
#include "forms/base/sample/TF_Moeda.h"

#include "database/Session.h"
#include "platform/ScriptedDialogs.h"
#include "FormsTestSupport.h"
#include "support/TestDatabase.h"
#include "support/TypeAndLeave.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QPlainTextEdit>
#include <QCheckBox>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace praxo;

namespace {

// Drives the currency list, its editor, its search dialog and its filter dialog, mostly by clicks
// and keys, and checks both the list's dataset and the stored rows. Each test starts with a
// database of its own, three currencies, a scripted dialog backend and a list on screen. A click
// that opens a modal dialog hands it to the installed modal runner, so the runner must be set
// before the click. The runner's lambda acts on the dialog and returns its result. Answers to
// questions are queued on the backend beforehand, and what was displayed is read back from its
// record.
class SampleScreenTest : public ::testing::Test {
protected:
    // The rows are stored before the list is built, so it opens with all three and no test has to
    // reopen it for them.
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        test::StartQt();
        db = std::make_unique<test::TestDatabase>();
        session.Adopt(db->ConnectAsHost());
        // The values are picked for the filter tests: only Euro reaches a rate of 5.5, and its
        // NULL date keeps it out of any date range.
        session.Execute("INSERT INTO praxo.moeda VALUES (1, 'Real', 'R$', 1, DATE '2026-12-01'),"
                        " (2, 'Dólar', 'US$', 5.4123, DATE '2026-12-01'), (3, 'Euro', '€', 5.8931, NULL)");
        dialogs = std::make_shared<ScriptedDialogs>();
        // A question with no queued answer is taken as yes, which lets the delete in the first
        // test go through. Tests that need a no must queue it.
        dialogs->SetDefaultConfirmation(true);
        SetDialogBackend(dialogs);
        list = std::make_unique<TF_Moeda>(session);
        list->show();
    }
    void TearDown() override {
        // The recorded dialogs are printed only for a failed test, where an unexpected refusal on
        // screen may explain the failure.
        if (HasFailure())
            for (const ShownDialog& d : dialogs->Shown())
                std::fprintf(stderr, "shown %s: %s\n", qPrintable(d.kind), qPrintable(d.text + " " + d.detail));
        // The runner and the backend are set through free functions and outlive the fixture. The
        // runner holds `this` and often references to locals of the test body, so it must not stay
        // installed for the next test.
        SetModalRunner({});
        SetDialogBackend(nullptr);
    }

    // The editor's visit: `act` runs on the shown editor; the visit ends when it closes it
    // (or when it returns, by the Sair button).
    void whenEditorShows(std::function<void(TF_Moeda_Detalhe&)> act) {
        // `act` is copied because the runner is called later, at the click. What `act` itself
        // captures by reference stays valid, since that click happens in the same test body.
        SetModalRunner([this, act](QDialog& dialog) {
            dialog.show();
            // show() stands in for exec(), which would have reset the result itself. Without this
            // line a visit that sets no result could report the one left by an earlier visit.
            dialog.setResult(QDialog::Rejected);
            if (auto* editor = dynamic_cast<TF_Moeda_Detalhe*>(&dialog))
                act(*editor);
            // Leaving by the button takes the same path as a clerk, including the question about
            // unsaved changes. An answer queued in `act` is therefore used here, after `act` has
            // returned.
            if (dialog.isVisible())
                QTest::mouseClick(dialog.findChild<QToolButton*>("B_Sair"), Qt::LeftButton);
            return dialog.result();
        });
    }
    // As the clerk types: key by key into the active editor, leaving the field with Tab.
    static void type(QLineEdit* edit, const QString& text) { test::TypeInActiveWindow(edit, text); }
    QToolButton* button(const char* name) { return list->findChild<QToolButton*>(name); }
    // Reads the table itself, not the list's dataset. It uses the list's own session, which would
    // also see uncommitted rows, so the tests of refused inserts check InTransaction() as well.
    QVariant stored(const QString& sql) { return session.SelectValue(sql); }

    // Members are destroyed in reverse order: the list goes before the session it uses, and the
    // session before the database it is connected to.
    std::unique_ptr<test::TestDatabase> db;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TF_Moeda> list;
};

// The three operations run on one list, so the record count goes 3, 4 and back to 3. A count that
// is off shows that the dataset did not follow the table.
TEST_F(SampleScreenTest, InsertChangeAndDeleteReachTheDatabase) {
    ASSERT_EQ(list->MainTable->RecordCount(), 3);
    whenEditorShows([&](TF_Moeda_Detalhe& editor) {
        type(editor.DBEdit_Codigo, "9");
        type(editor.DBEdit_Nome, "Franco suíço");
        type(editor.DBEdit_Simbolo, "CHF");
        // The decimal separator is typed as a comma; the stored number is compared as 6.25.
        type(editor.NumEdit_Cotacao, "6,25");
        QTest::mouseClick(editor.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
    });
    QTest::mouseClick(button("B_Novo"), Qt::LeftButton);
    EXPECT_EQ(stored("SELECT nome FROM praxo.moeda WHERE codigo_moeda = 9").toString(), "Franco suíço");
    EXPECT_DOUBLE_EQ(stored("SELECT cotacao FROM praxo.moeda WHERE codigo_moeda = 9").toDouble(), 6.25);
    EXPECT_EQ(list->MainTable->RecordCount(), 4);

    // The change and delete buttons work on the dataset's current row, so the row is located
    // first. The assertion stops the test before it could alter another currency.
    ASSERT_TRUE(list->MainTable->Locate("codigo_moeda", 2));
    whenEditorShows([&](TF_Moeda_Detalhe& editor) {
        type(editor.DBEdit_Nome, "Dólar americano");
        QTest::mouseClick(editor.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
    });
    QTest::mouseClick(button("B_Altera"), Qt::LeftButton);
    EXPECT_EQ(stored("SELECT nome FROM praxo.moeda WHERE codigo_moeda = 2").toString(), "Dólar americano");

    ASSERT_TRUE(list->MainTable->Locate("codigo_moeda", 3));
    QTest::mouseClick(button("B_Exclui"), Qt::LeftButton);
    EXPECT_EQ(dialogs->Shown().back().text, "Deseja excluir registro?");
    EXPECT_EQ(stored("SELECT count(*) FROM praxo.moeda WHERE codigo_moeda = 3").toInt(), 0);
    EXPECT_EQ(list->MainTable->RecordCount(), 3);
}

// Code 1 belongs to Real, so the save is refused. What the editor looks like at that moment is
// copied into locals inside the visit, because by the time the outer click returns the editor has
// been closed.
TEST_F(SampleScreenTest, ARejectedSaveKeepsTheInputAndCommitsNothing) {
    bool stillOpen = false;
    QString kept;
    whenEditorShows([&](TF_Moeda_Detalhe& editor) {
        type(editor.DBEdit_Codigo, "1");  // already used
        type(editor.DBEdit_Nome, "Duplicada");
        QTest::mouseClick(editor.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
        stillOpen = editor.isVisible();
        kept = editor.DBEdit_Nome->text();
        EXPECT_EQ(editor.MainTable->State(), DatasetState::Edit);
        // Used by the Sair click that ends the visit. Without it the default yes would try the
        // same refused save again.
        dialogs->QueueButton(mbNo);  // do not save on close
    });
    QTest::mouseClick(button("B_Novo"), Qt::LeftButton);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(kept, "Duplicada");
    // The first dialog is the refusal; the question about saving on close comes after it, so
    // back() would give the wrong one.
    EXPECT_EQ(dialogs->Shown().front().kind, "error");
    EXPECT_FALSE(session.InTransaction());
    EXPECT_EQ(stored("SELECT nome FROM praxo.moeda WHERE codigo_moeda = 1").toString(), "Real");
    EXPECT_EQ(stored("SELECT count(*) FROM praxo.moeda").toInt(), 3);
}

// A new row saved with nothing typed is no row and closes quietly; one missing the code or
// the name is refused naming the field, stays open, and nothing reaches the table.
TEST_F(SampleScreenTest, ANewRowWithoutItsRequiredValuesIsNotStored) {
    struct Case {
        const char* codigo;
        const char* nome;
        const char* aviso;  // empty: nothing shown, the editor closes
    };
    // The three cases share one list and one backend, so each must leave no row, no transaction
    // and no pending edit for the next.
    for (const Case& c : {Case{"", "", ""}, Case{"7", "", "Campo obrigatório não informado: Nome."},
                          Case{"", "Peso", "Campo obrigatório não informado: Código."}}) {
        SCOPED_TRACE(std::string(c.codigo) + "/" + c.nome);
        // Otherwise the message of the previous case would be joined to the text collected for
        // this one.
        dialogs->ClearShown();
        bool stillOpen = false;
        QString shown;
        whenEditorShows([&](TF_Moeda_Detalhe& editor) {
            if (*c.codigo)
                type(editor.DBEdit_Codigo, QString::fromUtf8(c.codigo));
            if (*c.nome)
                type(editor.DBEdit_Nome, QString::fromUtf8(c.nome));
            QTest::mouseClick(editor.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
            stillOpen = editor.isVisible();
            // Collected before the visit ends, so that the save question asked on closing is not
            // part of the comparison.
            for (const ShownDialog& d : dialogs->Shown())
                shown += d.kind + ": " + d.text;
            // Queued only when the editor is still open. After a quiet close nothing would ask for
            // it, and the answer would wait for a later question.
            if (stillOpen)
                dialogs->QueueButton(mbNo);  // do not save on close
        });
        QTest::mouseClick(button("B_Novo"), Qt::LeftButton);
        // For code 7 without a name the expected text is "message: Campo obrigatório não
        // informado: Nome."; for the empty row it is an empty string, meaning no dialog at all.
        EXPECT_EQ(shown, *c.aviso ? "message: " + QString::fromUtf8(c.aviso) : QString());
        EXPECT_EQ(stillOpen, *c.aviso != 0);
        EXPECT_FALSE(session.InTransaction());
        EXPECT_EQ(stored("SELECT count(*) FROM praxo.moeda").toInt(), 3);
        EXPECT_EQ(list->MainTable->RecordCount(), 3);
        // Browse shows that the abandoned insert was given up and not left pending in the list.
        EXPECT_EQ(list->MainTable->State(), DatasetState::Browse);
    }
}

// The hook throws during the save, so the new name must not survive in the table. No row is
// located first: the freshly opened list stands on code 1, which is the row checked at the end.
TEST_F(SampleScreenTest, AFailingCommitHookRollsBackTheWholeSave) {
    list->F_Moeda_Detalhe->OnCommit = [](bool) { throw std::runtime_error("recusado pelo gancho"); };
    whenEditorShows([&](TF_Moeda_Detalhe& editor) {
        type(editor.DBEdit_Nome, "Real novo");
        QTest::mouseClick(editor.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
        // Answers the question on closing; the default yes would start another save and run the
        // hook again.
        dialogs->QueueButton(mbNo);
    });
    QTest::mouseClick(button("B_Altera"), Qt::LeftButton);
    EXPECT_EQ(stored("SELECT nome FROM praxo.moeda WHERE codigo_moeda = 1").toString(), "Real");
}

// The save button is not pressed here. The Sair click that ends the visit raises the question, and
// the queued yes makes the closing itself store the name.
TEST_F(SampleScreenTest, ClosingAfterTypingAsksToSaveAndYesSaves) {
    whenEditorShows([&](TF_Moeda_Detalhe& editor) {
        editor.DBEdit_Nome->setFocus();
        type(editor.DBEdit_Nome, "Real brasileiro");
        dialogs->QueueButton(mbYes);
    });
    QTest::mouseClick(button("B_Altera"), Qt::LeftButton);
    EXPECT_EQ(dialogs->Shown().back().text, "Dados alterados. Deseja gravar o registro?");
    EXPECT_EQ(stored("SELECT nome FROM praxo.moeda WHERE codigo_moeda = 1").toString(), "Real brasileiro");
}

TEST_F(SampleScreenTest, WithoutTheChangeRightTheEditorIsReadOnlyAndTheNextNewVisitIsNot) {
    // With false as its third argument set_config keeps the value for the whole connection, not
    // for one transaction. The fixture's list was built before this, so a new one is built under
    // the changed settings.
    session.Execute("SELECT set_config('praxo.no_update', '1', false), set_config('praxo.no_delete', '1', false)");
    list = std::make_unique<TF_Moeda>(session);
    list->show();
    // Without the right to change, the button stays enabled under another caption, since the
    // editor can still be opened to look at the row. Deleting has no such use and is disabled in
    // both button and menu.
    EXPECT_EQ(button("B_Altera")->text(), "&Visualiza");
    EXPECT_TRUE(button("B_Altera")->isEnabled());
    EXPECT_FALSE(button("B_Exclui")->isEnabled());
    EXPECT_FALSE(list->findChild<QAction*>("Exclui1")->isEnabled());

    // Both start at the opposite of what is expected, so the test also fails if the editor is not
    // shown.
    bool gravaEnabled = true, sairEnabled = false;
    whenEditorShows([&](TF_Moeda_Detalhe& editor) {
        // Joined with "or", so a single enabled control is enough to fail the check.
        gravaEnabled = editor.B_Grava->isEnabled() || editor.B_Novo->isEnabled() || editor.Grava1->isEnabled();
        sairEnabled = editor.B_Sair->isEnabled();
        type(editor.DBEdit_Nome, "ignorado");
    });
    QTest::mouseClick(button("B_Altera"), Qt::LeftButton);
    EXPECT_FALSE(gravaEnabled);
    EXPECT_TRUE(sairEnabled);
    // The typing must have left the row unmodified: had a question come up, the default yes would
    // have tried to save it.
    EXPECT_TRUE(dialogs->Shown().empty());  // no save question
    EXPECT_EQ(stored("SELECT nome FROM praxo.moeda WHERE codigo_moeda = 1").toString(), "Real");

    // The list and its editor are kept on purpose. The new visit must look at the right again and
    // not inherit the read-only state of the visit before.
    session.Execute("SELECT set_config('praxo.no_update', '0', false)");
    // `gravaEnabled` is false from the earlier visit, so only this one can turn it true. Here
    // "and" is used, because both controls have to be enabled.
    whenEditorShows([&](TF_Moeda_Detalhe& editor) { gravaEnabled = editor.B_Grava->isEnabled() && editor.Grava1->isEnabled(); });
    list->F_Moeda_Detalhe->NovoRegistro(*list->MainTable);
    EXPECT_TRUE(gravaEnabled);
}

TEST_F(SampleScreenTest, TitleClicksOrderAscendingThenDescending) {
    // Reads column 1, the name, row by row in the dataset's present order.
    auto names = [&] {
        QStringList out;
        for (int r = 0; r < list->MainTable->RecordCount(); ++r)
            out << list->MainTable->ValueAt(r, 1).toString();
        return out;
    };
    list->OnCliqueTitulo("nome");
    EXPECT_EQ(names(), QStringList({"Dólar", "Euro", "Real"}));
    // The second click on the same title reverses the order.
    list->OnCliqueTitulo("nome");
    EXPECT_EQ(names(), QStringList({"Real", "Euro", "Dólar"}));
    // The remembered ordering is the quoted column alone, without the direction, even after the
    // descending click.
    EXPECT_EQ(list->ULTIMO_ORDER_BY_Filtro, "\"nome\"");
}

TEST_F(SampleScreenTest, SearchTakesASingleRowAtOnceAndAQuoteIsJustACharacter) {
    session.Execute("INSERT INTO praxo.moeda VALUES (7, 'Xelim d''Uganda', 'UGX', 0.0015, NULL)");
    // The row was inserted behind the list's back, so the dataset is opened again to include it.
    list->MainTable->Open();
    TF_PesquisaGlobal5& search = *list->F_PesquisaGlobal5;
    // whenEditorShows acts on the editor only, so the search dialog gets a runner of its own.
    SetModalRunner([&](QDialog& dialog) {
        dialog.show();
        dialog.setResult(QDialog::Rejected);
        test::MakeActive(dialog);
        test::ChooseWithArrows(search.ComboBox2, "Contendo");
        test::TypeOver(search.Word_Search, "d'uganda");
        // Return starts the search, and a single match closes the dialog with that row. The check
        // below rejects a dialog that stayed open, so the visit ends and the code comparison
        // reports the failure.
        QTest::keyClick(search.Word_Search, Qt::Key_Return);
        if (dialog.isVisible())
            dialog.reject();
        return dialog.result();
    });
    QTest::mouseClick(button("B_Localiza"), Qt::LeftButton);
    // The list's dataset has moved to the row that was found, despite the different case and the
    // quote in the word.
    EXPECT_EQ(list->MainTable->FieldByName("codigo_moeda").AsInteger(), 7);

    // Several rows stay listed; cancel returns Null.
    SetModalRunner([&](QDialog& dialog) {
        dialog.show();
        test::MakeActive(dialog);
        test::ChooseWithArrows(search.ComboBox2, "Contendo");
        // An "r" occurs in Real, Dólar and Euro but not in Xelim d'Uganda, so three of the four
        // rows match and none can be taken automatically.
        test::TypeOver(search.Word_Search, "r");
        QTest::keyClick(search.Word_Search, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(search.DialogQuery().RecordCount(), 3);  // Real, Dólar, Euro
        QTest::mouseClick(search.B_Cancela, Qt::LeftButton);
        return dialog.result();
    });
    // Opened directly, not through the list's button, so that the returned value itself can be
    // checked.
    EXPECT_TRUE(search.Open("SELECT codigo_moeda, nome FROM praxo.moeda", 1, 2, 3, pgWordSearch).isNull());
}

TEST_F(SampleScreenTest, LocalizaShowsTheFoundRowAndOffersTheLastWordAgain) {
    // Codes 10 to 69 add sixty rows, so the two searches move from near the end of a long list
    // back towards its start.
    session.Execute("INSERT INTO praxo.moeda SELECT g, 'Moeda ' || g, 'M' || g, 1, NULL FROM generate_series(10, 69) g");
    list->MainTable->Open();
    auto* grid = list->findChild<QTableView*>("DBGrid1");
    TF_PesquisaGlobal5& search = *list->F_PesquisaGlobal5;
    QStringList typed = {"moeda 65", "moeda 12"}, selectedOnOpening;
    // One runner serves both visits: each takes the next word from `typed` and records what was
    // selected in the box before typing.
    SetModalRunner([&](QDialog& dialog) {
        dialog.show();
        dialog.setResult(QDialog::Rejected);
        QApplication::processEvents();
        selectedOnOpening << search.Word_Search->selectedText();
        QTest::keyClicks(search.Word_Search, typed.takeFirst());  // the selected word gives way
        QTest::keyClick(search.Word_Search, Qt::Key_Return);
        if (dialog.isVisible())
            dialog.reject();
        return dialog.result();
    });
    for (int codigo : {65, 12}) {
        QTest::mouseClick(button("B_Localiza"), Qt::LeftButton);
        // Lets the grid finish pending layout and scrolling before its position is examined.
        QApplication::processEvents();
        ASSERT_EQ(list->MainTable->FieldByName("codigo_moeda").AsInteger(), codigo);
        // RecNo() counts from 1 and the grid's rows from 0.
        const int row = list->MainTable->RecNo() - 1;
        EXPECT_EQ(grid->currentIndex().row(), row) << codigo;
        EXPECT_TRUE(grid->selectionModel()->isRowSelected(row, QModelIndex())) << codigo;
        // It is enough that part of the current cell lies within the visible area, which shows
        // that the grid scrolled to it.
        EXPECT_TRUE(grid->viewport()->rect().intersects(grid->visualRect(grid->currentIndex()))) << codigo;
    }
    EXPECT_EQ(selectedOnOpening, QStringList({"", "moeda 65"}));
}

TEST_F(SampleScreenTest, HiddenFilterBindsItsValuesAndAnInvalidCriterionKeepsTheList) {
    // The value is everything between the double quotes, and no symbol equals it, so no row is
    // left. Pasted into the statement as text, the same characters would close the literal and
    // make the condition true for all three rows.
    list->ULTIMO_CRITERIO_Filtro = QString::fromUtf8("Símbolo = \"R$' OR '1'='1\"");
    list->AplicaFiltro({});
    EXPECT_EQ(list->MainTable->RecordCount(), 0);  // the quote is part of the value
    // The caption in lower case and the trailing blank are both accepted, and the result is the
    // one row with US$.
    list->ULTIMO_CRITERIO_Filtro = QString::fromUtf8("símbolo = \"US$\" ");
    list->AplicaFiltro({});
    ASSERT_EQ(list->MainTable->RecordCount(), 1);
    EXPECT_EQ(list->MainTable->FieldByName("codigo_moeda").AsInteger(), 2);

    const QString before = list->MainTable->SQL;
    list->ULTIMO_CRITERIO_Filtro = "nao_existe = 1";
    list->AplicaFiltro({});
    EXPECT_EQ(list->MainTable->SQL, before);
    EXPECT_TRUE(dialogs->Shown().back().text.startsWith("Erro no filtro!"));
    EXPECT_TRUE(dialogs->Shown().back().text.contains("nao_existe")) << dialogs->Shown().back().text.toStdString();
}

// The old filter's criterion is written by its buttons as the clerk reads it: the list's
// captions, the operators in Portuguese, the values as typed; OK reads it back into the
// list's statement with the values bound, so the list shows the rows the criterion names.
TEST_F(SampleScreenTest, TheFilterCriterionReadsAsTheClerkReadsIt) {
    // One action in the dialog: choose a field if one is named, queue the answers, then press the
    // button.
    struct Passo {
        const char* campo;   // clicked in the field list; empty: none
        const char* botao;
        // Answers for the prompts the button raises, in the order they are asked; empty for the
        // buttons that only add OU or E.
        std::vector<const char*> digitado;
    };
    // The steps, the criterion text they must produce and the codes that must remain, in ascending
    // order.
    struct Caso {
        std::vector<Passo> passos;
        const char* criterio;
        std::vector<int> codigos;
    };
    // Each condition starts with a blank, hence the two spaces after OU and E. With a rate of at
    // least 5,5 only Euro at 5.8931 stays, as Dólar has 5.4123. In the OU case Real passes by its
    // symbol and Euro by either half, giving 1 and 3.
    const Caso casos[] = {
        {{{"Símbolo", "SpeedButton3", {"US$"}}}, " Símbolo = \"US$\"", {2}},
        {{{"Cotação", "SpeedButton15", {"5,5"}}}, " Cotação >= 5,5", {3}},
        {{{"Nome", "SpeedButton11", {"ó"}}}, " Nome contendo \"ó\"", {2}},
        {{{"Data da cotação", "SpeedButton12", {"01/11/2026", "31/12/2026"}}},
         " Data da cotação entre 01/11/2026 e 31/12/2026", {1, 2}},
        {{{"Nome", "SpeedButton7", {"E"}}, {"", "SpeedButton8", {}}, {"Símbolo", "SpeedButton6", {"US$"}}},
         " Nome iniciado por \"E\" OU  Símbolo <> \"US$\"", {1, 3}},
        {{{"Nome", "SpeedButton10", {"al"}}, {"", "SpeedButton9", {}}, {"Código", "SpeedButton14", {"2"}}},
         " Nome finalizado por \"al\" E  Código < 2", {1}},
        {{{"Código", "SpeedButton12", {"", "2"}}}, "", {1, 2, 3}},  // a range without its start is none
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.criterio);
        QString criterio;
        SetModalRunner([&](QDialog& dialog) {
            auto& filtro = dynamic_cast<TF_FiltroGlobal&>(dialog);
            dialog.show();
            // The list carries its criterion from one case to the next, so the box is emptied
            // before the new steps are added.
            QTest::mouseClick(filtro.findChild<QToolButton*>("SpeedButton1"), Qt::LeftButton);  // "Limpar"
            for (const Passo& p : c.passos) {
                if (*p.campo) {
                    QListWidgetItem* item = filtro.ListFieldWhere->findItems(QString::fromUtf8(p.campo), Qt::MatchExactly).value(0);
                    // findItems() may come back empty, and value(0) then gives null. ASSERT macros
                    // need a function returning void, so the failure is recorded and the lambda
                    // returns by hand.
                    if (!item) {
                        ADD_FAILURE() << "no field " << p.campo;
                        return int(QDialog::Rejected);
                    }
                    // The click goes to a point in the viewport, so the item has to be scrolled
                    // into view before its rectangle is taken.
                    filtro.ListFieldWhere->scrollToItem(item);
                    QTest::mouseClick(filtro.ListFieldWhere->viewport(), Qt::LeftButton, {},
                                      filtro.ListFieldWhere->visualItemRect(item).center());
                }
                // Queued before the click, because the button asks for its values while the click
                // is being handled.
                for (const char* d : p.digitado)
                    dialogs->QueueText(QString::fromUtf8(d));
                QTest::mouseClick(filtro.findChild<QToolButton*>(p.botao), Qt::LeftButton);
            }
            criterio = filtro.MemoWhere->toPlainText();
            QTest::mouseClick(filtro.B_OK, Qt::LeftButton);
            return dialog.result();
        });
        QTest::mouseClick(button("B_Filtro"), Qt::LeftButton);
        EXPECT_EQ(criterio, QString::fromUtf8(c.criterio));
        std::vector<int> codigos;
        for (list->MainTable->First(); !list->MainTable->Eof(); list->MainTable->Next())
            codigos.push_back(list->MainTable->FieldByName("codigo_moeda").AsInteger());
        // The cases name a set of rows and no order, so the codes are sorted before the
        // comparison.
        std::sort(codigos.begin(), codigos.end());
        EXPECT_EQ(codigos, c.codigos);
        EXPECT_EQ(list->ULTIMO_CRITERIO_Filtro, criterio);  // the next filter starts from it
    }
}

// The pattern buttons with no field chosen say so, as the dialog's own refusal, and add
// nothing; a criterion typed with a word the list does not have is refused naming it, and
// the dialog stays open with the list as it was.
TEST_F(SampleScreenTest, TheFilterRefusesAPatternWithoutAFieldAndAnUnknownWord) {
    std::vector<QString> mostrado;
    QString criterio;
    bool aberto = false;
    SetModalRunner([&](QDialog& dialog) {
        auto& filtro = dynamic_cast<TF_FiltroGlobal&>(dialog);
        dialog.show();
        for (const char* b : {"SpeedButton7", "SpeedButton11", "SpeedButton10"}) {
            // Cleared for each button, so that one entry per button is expected and a message is
            // not counted twice.
            dialogs->ClearShown();
            QTest::mouseClick(filtro.findChild<QToolButton*>(b), Qt::LeftButton);
            for (const ShownDialog& d : dialogs->Shown())
                mostrado.push_back(QString::fromLatin1(b) + ": " + d.kind + ": " + d.text);
        }
        // Read before anything is typed, to show that the three refused buttons added no text.
        criterio = filtro.MemoWhere->toPlainText();
        filtro.MemoWhere->setFocus();
        QTest::keyClicks(filtro.MemoWhere, QStringLiteral("Moeda = \"Real\""));
        dialogs->ClearShown();
        QTest::mouseClick(filtro.B_OK, Qt::LeftButton);
        for (const ShownDialog& d : dialogs->Shown())
            mostrado.push_back("OK: " + d.kind + ": " + d.text);
        // Taken before the cancel click, which closes the dialog in any case.
        aberto = dialog.isVisible();
        QTest::mouseClick(filtro.B_Cancela, Qt::LeftButton);
        return dialog.result();
    });
    const QString before = list->MainTable->SQL;
    QTest::mouseClick(button("B_Filtro"), Qt::LeftButton);
    // Comparing the whole vector also fixes the number and order of the messages: one per button,
    // then the refusal on OK.
    EXPECT_EQ(mostrado, (std::vector<QString>{
                            "SpeedButton7: message: Nenhum campo foi selecionado !",
                            "SpeedButton11: message: Nenhum campo foi selecionado !",
                            "SpeedButton10: message: Nenhum campo foi selecionado !",
                            QString::fromUtf8("OK: message: Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r"
                                              "não há campo \"Moeda\" na lista"),
                        }));
    EXPECT_EQ(criterio, QString());
    EXPECT_TRUE(aberto);
    EXPECT_EQ(list->MainTable->SQL, before);
}

// A criterion pasted with parentheses nested deeper than the reader goes is refused with
// the reason, and the dialog and the list stay as they were.
TEST_F(SampleScreenTest, TheFilterRefusesACriterionNestedTooDeep) {
    QStringList mostrado;
    bool aberto = false;
    SetModalRunner([&](QDialog& dialog) {
        auto& filtro = dynamic_cast<TF_FiltroGlobal&>(dialog);
        dialog.show();
        // The parentheses are balanced and the condition inside is valid, so the depth, 5000
        // against a limit of 50, is all there is to refuse. Pasting avoids sending over ten
        // thousand key events.
        QApplication::clipboard()->setText(QString(5000, u'(') + QStringLiteral("Nome = \"Real\"") + QString(5000, u')'));
        filtro.MemoWhere->setFocus();
        QTest::keyClick(filtro.MemoWhere, Qt::Key_V, Qt::ControlModifier);
        dialogs->ClearShown();
        QTest::mouseClick(filtro.B_OK, Qt::LeftButton);
        for (const ShownDialog& d : dialogs->Shown())
            mostrado << d.text;
        aberto = dialog.isVisible();
        QTest::mouseClick(filtro.B_Cancela, Qt::LeftButton);
        return dialog.result();
    });
    const QString before = list->MainTable->SQL;
    QTest::mouseClick(button("B_Filtro"), Qt::LeftButton);
    EXPECT_EQ(mostrado, QStringList{QString::fromUtf8("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r"
                                                      "o critério tem mais de 50 parênteses abertos um dentro do outro")});
    EXPECT_TRUE(aberto);
    EXPECT_EQ(list->MainTable->SQL, before);
}

// The filter's field lists read as the list's captions; an ordering chosen by its caption
// still sorts by its column.
TEST_F(SampleScreenTest, TheFilterDialogsListsShowCaptionsNotColumnNames) {
    QStringList campos;
    SetModalRunner([&](QDialog& dialog) {
        auto& filtro = dynamic_cast<TF_FiltroGlobal&>(dialog);
        dialog.show();
        for (int i = 0; i < filtro.ListFieldWhere->count(); ++i)
            campos << filtro.ListFieldWhere->item(i)->text();
        QTabBar* abas = filtro.PageControl1->tabBar();  // the "Classificação" page
        QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(1).center());
        // If the caption is missing, value(0) is null and no item becomes current, which the next
        // check reports.
        filtro.ListFieldOrder->setCurrentItem(filtro.ListFieldOrder->findItems("Nome", Qt::MatchExactly).value(0));
        if (!filtro.ListFieldOrder->currentItem()) {
            ADD_FAILURE() << "no \"Nome\" to order by";
            return int(QDialog::Rejected);
        }
        // The box is ticked before the field is added, since the added entry already carries its
        // direction, as in "Nome desc".
        QTest::mouseClick(filtro.ckDesc, Qt::LeftButton);
        QTest::mouseClick(filtro.findChild<QAbstractButton*>("B_adiciona"), Qt::LeftButton);
        EXPECT_EQ(filtro.ListFieldOrderSelect->count(), 1);
        // item(0) would be null in an empty list, so the text is read only when the count is
        // right.
        if (filtro.ListFieldOrderSelect->count() == 1)
            EXPECT_EQ(filtro.ListFieldOrderSelect->item(0)->text(), "Nome desc");
        QTest::mouseClick(filtro.B_OK, Qt::LeftButton);
        return dialog.result();
    });
    QTest::mouseClick(button("B_Filtro"), Qt::LeftButton);
    for (const QString& campo : campos)
        EXPECT_FALSE(campo.contains('_') || campo == campo.toUpper()) << campo.toStdString();
    EXPECT_TRUE(campos.contains("Símbolo")) << campos.join(',').toStdString();
    ASSERT_GE(list->MainTable->RecordCount(), 2);
    // The statement must name the quoted column and not the caption; the keywords may be in either
    // case.
    EXPECT_TRUE(list->MainTable->SQL.contains("order by \"nome\" desc", Qt::CaseInsensitive)) << list->MainTable->SQL.toStdString();
}

} // namespace

/*
 * Drives the base forms and the bound controls with simulated keys and clicks, then checks where
 * the focus, the text and the dataset end up. The Enter and Esc cases share a fixture that puts
 * four controls on a form's body, the grid among them bound to a one-row dataset. The remaining
 * cases build their own dataset, dialog or window. The dialog backend and the modal runner are set
 * through free functions, outside any fixture, so the cases that install one clear it again at
 * their end.
 */
#include "forms/base/BaseForms.h"
#include "forms/base/DataControls.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/TF_Detail_Grid.h"

#include "platform/Dataset.h"
#include "platform/DisplayFormat.h"
#include "platform/ScriptedDialogs.h"
#include "FormsTestSupport.h"
#include "support/TypeAndLeave.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace praxo;

namespace {

// The dataset belongs to the fixture and so outlives the forms, which are locals of the tests. The
// four pointers are not owned here: they point into the body of the form built last.
class EnterRuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::StartQt();
        data.AddField("A", FieldType::Integer);
        data.AddField("B", FieldType::Integer);
        data.AddField("C", FieldType::Integer);
        data.CreateDataSet();
        data.AppendRecord({1, 2, 3});
    }
    // Creates the controls in the order first, memo, grid, last, which is also the order in which
    // Qt tabs through them. A second call points the members at the new form's controls.
    template <typename Form>
    void build(Form& form) {
        auto* layout = new QVBoxLayout(form.Body);
        first = new QLineEdit(form.Body);
        memo = new QPlainTextEdit(form.Body);
        grid = new TDBGrid(data, form.Body);
        last = new QLineEdit(form.Body);
        for (QWidget* w : std::initializer_list<QWidget*>{first, memo, grid, last})
            layout->addWidget(w);
        form.show();
        form.activateWindow();
        // A fatal assertion needs a function returning void, so build hands its results over
        // through the members. Focus and hasFocus() depend on the window being active, hence the
        // wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    Dataset data;
    QLineEdit* first;
    QPlainTextEdit* memo;
    TDBGrid* grid;
    QLineEdit* last;
};

TEST_F(EnterRuleTest, EnterWalksTheGridColumnsAndWrapsOnTheLast) {
    TF_Single_Form form;
    build(form);
    grid->setFocus();
    // Starts in the middle of columns 0 to 2: the first Enter moves to 2, the second wraps to 0
    // instead of leaving for the next control.
    grid->setCurrentIndex(grid->model()->index(0, 1));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().column(), 2);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().column(), 0);
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(EnterRuleTest, AMemoKeepsEnterOnlyUnderRuleB) {
    TF_Single_Form older;  // rule A
    build(older);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->toPlainText(), "");
    EXPECT_FALSE(memo->hasFocus());

    TF_Single_Form5 newer;  // rule B
    // From here on memo and first are the controls of the second form; the first form stays open
    // behind it.
    build(newer);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->toPlainText(), "\n");
    EXPECT_TRUE(memo->hasFocus());

    // Rule B spares the memo alone here: Enter in a single-line edit still moves on, and the
    // control after first is the memo.
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(memo->hasFocus());
}

// A date edit is one control: Enter leaves it for the next one, not for the edit inside it.
TEST_F(EnterRuleTest, EnterLeavesADateEditForTheNextControl) {
    TF_Single_Form form;
    build(form);
    // This local hides the fixture's dataset of the same name for the rest of the test.
    auto* data = new QDateEdit(form.Body);
    form.Body->layout()->addWidget(data);
    // The date edit was created last, so it is moved between first and memo; the memo is then the
    // one right target for Enter.
    QWidget::setTabOrder(first, data);
    QWidget::setTabOrder(data, memo);
    // The form is already visible, and a child added to a visible parent needs its own show()
    // before it can take the focus.
    data->show();
    data->setFocus();
    QTest::keyClick(data, Qt::Key_Return);
    EXPECT_TRUE(memo->hasFocus());
}

TEST_F(EnterRuleTest, EscClosesThroughTheSairBindingOfADescendant) {
    TF_Single_Form5 form;
    build(form);
    int ownLogic = 0;
    // Drops the form's own closing from the button, leaving just the counter. If Esc closed the
    // window by itself instead of clicking B_Sair, the count would stay 0 and the form would be
    // hidden.
    QObject::disconnect(form.B_Sair, nullptr, nullptr, nullptr);
    QObject::connect(form.B_Sair, &QToolButton::clicked, [&] { ++ownLogic; });
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Escape);
    EXPECT_EQ(ownLogic, 1);
    EXPECT_TRUE(form.isVisible());
}

TEST(ProviderFlagsTest, OnlyTheExactKeyNameIsMarkedAndEveryOtherFieldLeavesTheWhere) {
    Dataset data;
    data.AddField("ID", FieldType::Integer);
    data.AddField("NOME", FieldType::String, 10);
    TCF_Global_Form7::SetFlagKey(data, {"ID"});
    EXPECT_EQ(data.FieldByName("ID").ProviderFlags, unsigned(pfInUpdate | pfInWhere | pfInKey));
    EXPECT_EQ(data.FieldByName("NOME").ProviderFlags, unsigned(pfInUpdate));
    // Names are compared with their case: "id" does not match ID, so this second call also takes
    // away the where flag that the first one gave.
    TCF_Global_Form7::SetFlagKey(data, {"id"});
    EXPECT_EQ(data.FieldByName("ID").ProviderFlags & pfInWhere, 0u);

    data.FieldByName("NOME").Required = true;
    // The given flags replace the old ones instead of being added, so NOME goes from pfInUpdate to
    // pfInKey alone, and Required is switched off along the way. An unknown field name throws.
    TCF_Global_Form7::SetFlagField(data, {"NOME"}, pfInKey);
    EXPECT_EQ(data.FieldByName("NOME").ProviderFlags, unsigned(pfInKey));
    EXPECT_FALSE(data.FieldByName("NOME").Required);
    EXPECT_THROW(TCF_Global_Form7::SetFlagField(data, {"FALTA"}, 0), std::exception);
}

TEST(DetailGridTest, WithoutADatasetTheDialogSaysSoAndCloses) {
    test::StartQt();
    auto dialogs = std::make_shared<ScriptedDialogs>();
    SetDialogBackend(dialogs);
    TF_Detail_Grid form;
    QTimer::singleShot(2000, &form, [&] { form.done(QDialog::Accepted); });  // a stuck dialog fails below
    form.AlteraRegistro(nullptr);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    ASSERT_EQ(dialogs->Shown().size(), 1u);
    EXPECT_EQ(dialogs->Shown()[0].text, "Procedimento inválido de ativação do formulário.");
    SetDialogBackend(nullptr);
}

TEST(DetailGridTest, NewRowsArePostedOneAfterAnotherUntilCancel) {
    test::StartQt();
    Dataset data;
    data.AddField("A", FieldType::Integer);
    data.CreateDataSet();
    TF_Detail_Grid form;
    auto* edit = new TDBEdit(data, "A", form.Body);
    (new QVBoxLayout(form.Body))->addWidget(edit);
    form.FirstTabField = edit;
    // Stands in for the dialog's modal loop. OK is clicked after each value and the same dialog
    // then takes the next one; Cancel ends the series.
    SetModalRunner([&](QDialog& dialog) {
        dialog.show();
        test::MakeActive(dialog);
        for (const char* v : {"1", "2"}) {
            test::TypeOver(edit, v);
            QTest::mouseClick(form.B_OK, Qt::LeftButton);
        }
        QTest::mouseClick(form.B_Cancela, Qt::LeftButton);
        return dialog.result();
    });
    form.NovoRegistro(&data);
    SetModalRunner({});
    // Two values were confirmed, so two rows remain: the row that was open when Cancel was clicked
    // is dropped, and the dataset is back in Browse.
    EXPECT_EQ(data.RecordCount(), 2);
    EXPECT_EQ(data.State(), DatasetState::Browse);
}

} // namespace

namespace {

// An amount typed into a bound edit reads as every amount is shown once the clerk leaves
// it, with or without the column's money format; the edit stands it to the right.
TEST(BoundEdit, AnAmountIsShownAsMoneyOnLeavingAndStandsToTheRight) {
    test::StartQt();
    // An empty format means that the column gets no look at all. Typed text uses the decimal comma
    // and may carry thousands points: "1.250,5" is stored as 1250.5 and shown as "1.250,50".
    const struct {
        const char* format;
        const char* typed;
        const char* shown;
        double stored;
    } cases[] = {{"", "3,5", "3,50", 3.5},
                 {"", "9999,00", "9.999,00", 9999},
                 {",0.00", "9999", "9.999,00", 9999},
                 {",0.00", "1.250,5", "1.250,50", 1250.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Dataset data;
        data.AddField("VALOR", FieldType::Float);
        data.CreateDataSet();
        if (*c.format)
            SetColumnLook(data, QStringLiteral("VALOR"), {QString(), QString::fromLatin1(c.format), QString()});
        data.AppendRecord({0.0});
        // Declared after the dataset, so the window and the edit bound to that dataset are
        // destroyed first.
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* valor = new TDBEdit(data, "VALOR", &window);
        auto* depois = new QLineEdit(&window);
        layout->addWidget(valor);
        layout->addWidget(depois);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        valor->setFocus();
        // Selecting everything makes the typed text replace the initial amount instead of joining
        // it.
        valor->selectAll();
        QTest::keyClicks(valor, QString::fromLatin1(c.typed));
        // Tab moves the focus to the second edit; the amount is checked after this, since it takes
        // its final form on leaving.
        QTest::keyClick(valor, Qt::Key_Tab);
        EXPECT_EQ(valor->text(), QString::fromLatin1(c.shown));
        EXPECT_DOUBLE_EQ(data.FieldByName("VALOR").AsFloat(), c.stored);
        EXPECT_TRUE(valor->alignment() & Qt::AlignRight);
        // The record is still being edited after the typing, so the change is cancelled. The look
        // was registered for this dataset and is forgotten before the dataset goes out of scope at
        // the end of the pass.
        data.Cancel();
        ForgetColumnLooks(data);
    }
}

} // namespace

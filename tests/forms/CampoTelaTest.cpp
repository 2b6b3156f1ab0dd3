// A field laid out from its one description: the caption reaches the edit, the "..." runs
// the field's own search (click or F3) and fills the key and its description, the exit rule
// refuses in place, and an amount reads back under its format.
#include "forms/base/CampoTela.h"
#include "forms/base/DataControls.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/TF_PesquisaGlobal.h"

#include "database/Session.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"
#include "platform/ScriptedDialogs.h"
#include "FormsTestSupport.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace praxo;

namespace {

class CampoTelaTest : public ::testing::Test {
protected:
    // The window below is a member: the application must exist before the fixture does.
    static void SetUpTestSuite() { test::StartQt(); }
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        test::StartQt();
        db = std::make_unique<test::TestDatabase>();
        session.Adopt(db->ConnectAsHost());
        session.Execute("INSERT INTO praxo.moeda VALUES (1, 'Real', 'R$', 1, DATE '2026-12-01'),"
                        " (2, 'Dólar', 'US$', 5.4123, DATE '2026-12-01')");
        dialogs = std::make_shared<ScriptedDialogs>();
        SetDialogBackend(dialogs);
        grade = new QGridLayout(&tela);
        BuscaCampo busca{QStringLiteral("SpeedButton1"),
                         Pesquisa{QStringLiteral("SELECT codigo_moeda \"Código\", nome \"Nome\" FROM praxo.moeda ORDER BY 1"), 1,
                                  false, {}},
                         2};
        moeda = AddCampo(*grade, 0, session,
                         {QStringLiteral("&Moeda"), QStringLiteral("E_Moeda"), {}, busca, [this] {
                              if (moeda.edit->text() == QLatin1String("1"))
                                  throw Error(QStringLiteral("A moeda nacional não pode ser escolhida."));
                          }});
        valor = AddCampo(*grade, 1, session, {QStringLiteral("&Valor"), QStringLiteral("E_Valor"), QStringLiteral(",0.00"), {}, {}});
        tela.show();
        tela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    }
    void TearDown() override {
        SetModalRunner({});
        SetDialogBackend(nullptr);
    }
    // The search answered with its row `row`.
    void escolhe(int row) {
        SetModalRunner([row](QDialog& dialog) {
            auto* grid = dialog.findChild<TDBGrid*>();
            EXPECT_NE(grid, nullptr);
            dialog.show();
            if (grid)
                grid->DataSet().SetRecNo(row + 1);
            return int(QDialog::Accepted);
        });
    }
    void digita(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }

    std::unique_ptr<test::TestDatabase> db;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
    QDialog tela;
    QGridLayout* grade = nullptr;
    CampoWidgets moeda, valor;
};

TEST_F(CampoTelaTest, TheSearchButtonAndF3FillTheKeyAndItsDescription) {
    EXPECT_EQ(moeda.rotulo->buddy(), moeda.edit);
    EXPECT_EQ(moeda.botao->focusPolicy(), Qt::NoFocus);  // Tab goes from edit to edit
    EXPECT_EQ(valor.botao, nullptr);
    escolhe(1);
    QTest::mouseClick(moeda.botao, Qt::LeftButton);
    EXPECT_EQ(moeda.edit->text(), "2");
    EXPECT_EQ(moeda.descricao->text(), QStringLiteral("Dólar"));
    moeda.edit->clear();
    moeda.edit->setFocus();
    QTest::keyClick(moeda.edit, Qt::Key_F3);
    EXPECT_EQ(moeda.edit->text(), "2");
    digita(moeda.edit, "9");
    EXPECT_EQ(moeda.descricao->text(), QStringLiteral("...Não Encontrado"));
}

TEST_F(CampoTelaTest, ARefusedValueIsToldAndTheFocusStays) {
    moeda.edit->setFocus();
    QTest::keyClicks(moeda.edit, "1");
    QTest::keyClick(moeda.edit, Qt::Key_Tab);  // leaving for the next edit of the window
    QApplication::processEvents();
    ASSERT_FALSE(dialogs->Shown().empty());
    EXPECT_EQ(dialogs->Shown().back().text, QStringLiteral("A moeda nacional não pode ser escolhida."));
    EXPECT_EQ(QApplication::focusWidget(), moeda.edit);
}

TEST_F(CampoTelaTest, TheChosenValuesRuleRunsWhileTheFocusIsStillAway) {
    // The window the search leaves behind is not yet active again when the choice arrives
    // (a real display hands the activation back later): the rule judges the value anyway.
    QDialog outra;
    SetModalRunner([&outra](QDialog& dialog) {
        auto* grid = dialog.findChild<TDBGrid*>();
        dialog.show();
        if (grid)
            grid->DataSet().SetRecNo(1);
        outra.show();
        outra.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&outra));
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(moeda.botao, Qt::LeftButton);
    EXPECT_EQ(moeda.edit->text(), "1");
    ASSERT_FALSE(dialogs->Shown().empty());
    EXPECT_EQ(dialogs->Shown().back().text, QStringLiteral("A moeda nacional não pode ser escolhida."));
}

TEST_F(CampoTelaTest, AnAmountReadsBackUnderItsFormat) {
    for (const auto& [typed, shown] : std::initializer_list<std::pair<QString, QString>>{
             {"2500", "2.500,00"}, {"1234,5", "1.234,50"}, {"0.5", "0,50"}}) {
        digita(valor.edit, typed);
        EXPECT_EQ(valor.edit->text(), shown) << typed.toStdString();
    }
}

} // namespace

// The title lists' search panel as the clerk uses it: the situation boxes that never all go
// unchecked, the keys and choices that search, the operators that follow the field, and the
// typed word and chosen operator as the statement's criterion receives them.
#include "forms/base/ListSearchPanel.h"

#include "FormsTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace praxo;

namespace {

// A setup with three fields and five fixed operators; the arguments vary only what the tests are
// about. The tests choose by index, so the order of the lists matters: operator 1 is "Iniciado"
// and 4 is "<=", and field 2 is "Cliente", which belongs to block CRITERIO-02 of the statement.
ListSearchSetup setupWith(int situacoes, bool umaSituacao, bool pesquisaRapida) {
    ListSearchSetup setup;
    setup.empresa = QStringLiteral("Combo_Empresa");
    setup.labels = {QStringLiteral("Empresa"), QStringLiteral("Campo"), QStringLiteral("Operador"),
                    QStringLiteral("Conteúdo")};
    setup.fields = {QStringLiteral("Número"), QStringLiteral("Valor"), QStringLiteral("Cliente")};
    setup.operadores = {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                        QStringLiteral("="), QStringLiteral("<=")};
    setup.maiusculas = {QStringLiteral("RB_Maiusculas"), QStringLiteral("Maiúsculas")};
    setup.minusculas = {QStringLiteral("RB_Minusculas"), QStringLiteral("Minúsculas")};
    setup.identico = {QStringLiteral("RB_Identico"), QStringLiteral("Idêntico")};
    // The boxes are named CB_0, CB_1 and so on, as many as the caller asks for.
    for (int i = 0; i < situacoes; ++i)
        setup.situacoes << NamedControl{QStringLiteral("CB_%1").arg(i), QStringLiteral("Situação %1").arg(i)};
    setup.umaSituacao = umaSituacao;
    setup.pesquisaRapida = pesquisaRapida;
    return setup;
}

// A list window holding the panel, shown and active so that its keys reach it.
struct Window {
    explicit Window(const ListSearchSetup& setup) {
        // The window is the panel's parent and deletes it, so the plain pointer needs no delete.
        panel = new ListSearchPanel(setup, &window);
        window.show();
        window.activateWindow();
        // Activation depends on the window system and takes time. The outcome is kept in a member
        // because a constructor cannot use ASSERT_TRUE; a test that relies on the keyboard checks
        // it itself.
        active = QTest::qWaitForWindowActive(&window);
    }
    QWidget window;
    ListSearchPanel* panel;
    bool active = false;
};

// Chooses an item of a combo box with the keyboard, as the clerk does.
void choose(QComboBox* box, int index) {
    // Home goes to the first item from wherever the box stands, then each Down moves one further.
    // Choosing index 4 therefore passes through the items between, and a box already on its first
    // item changes exactly once for index 1.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(box, Qt::Key_Down);
}

// One character for each box in order, X for checked, so "X.." means that only the first of three
// is.
QString checkedBoxes(const ListSearchPanel& panel) {
    QString marks;
    for (QCheckBox* box : panel.Situacoes)
        marks += box->isChecked() ? u'X' : u'.';
    return marks;
}

class ListSearchPanelTest : public ::testing::Test {
protected:
    void SetUp() override { test::StartQt(); }
};

// With the rule on, unchecking the last checked box checks the first one, or the second if it was
// the first that was unchecked. The clicks 1, 0, 1 run from "X.." through "XX." and ".X." back to
// "X..".
TEST_F(ListSearchPanelTest, SituationBoxesNeverAllGoUnchecked) {
    struct Case {
        const char* what;
        int boxes;
        bool umaSituacao;
        std::vector<int> clicks;
        const char* checked;
    };
    const Case cases[] = {
        {"the first one unchecked checks the second", 3, true, {0}, ".X."},
        {"the last one left unchecked checks the first", 3, true, {1, 0, 1}, "X.."},
        {"a box unchecked beside another checked stays so", 3, true, {2, 0}, "..X"},
        {"a list without the rule lets them all go", 4, false, {0}, "...."},
    };
    for (const Case& c : cases) {
        Window w(setupWith(c.boxes, c.umaSituacao, false));
        // Whatever the rule, a new panel starts with only its first box checked.
        EXPECT_EQ(checkedBoxes(*w.panel), QString(c.boxes, u'.').replace(0, 1, u'X')) << c.what;
        for (int box : c.clicks)
            QTest::mouseClick(w.panel->Situacoes[box], Qt::LeftButton);
        EXPECT_EQ(checkedBoxes(*w.panel), QLatin1String(c.checked)) << c.what;
        // Situacao() gives the state as the letter S or N, checked here for the first box.
        EXPECT_EQ(w.panel->Situacao(0), QLatin1String(c.checked[0] == 'X' ? "S" : "N")) << c.what;
    }
}

// Counts the search signals that one action gives. F9 and a chosen company search only with
// pesquisaRapida on, the button even without it, and typing alone does not search.
TEST_F(ListSearchPanelTest, WhatSearches) {
    struct Case {
        const char* what;
        bool pesquisaRapida;
        std::function<void(ListSearchPanel&)> act;
        int searches;
    };
    const Case cases[] = {
        {"Pesquisa pressed", false, [](ListSearchPanel& p) { QTest::mouseClick(p.B_Pesquisa, Qt::LeftButton); }, 1},
        {"F9 in the word", true,
         [](ListSearchPanel& p) {
             p.Word_Search->setFocus();
             QTest::keyClick(p.Word_Search, Qt::Key_F9);
         },
         1},
        {"F9 where the list does not take it", false,
         [](ListSearchPanel& p) {
             p.Word_Search->setFocus();
             QTest::keyClick(p.Word_Search, Qt::Key_F9);
         },
         0},
        {"a company chosen", true, [](ListSearchPanel& p) { choose(p.Empresa, 1); }, 1},
        {"a company chosen where the list does not search on it", false,
         [](ListSearchPanel& p) { choose(p.Empresa, 1); }, 0},
        {"a word typed", true, [](ListSearchPanel& p) { QTest::keyClicks(p.Word_Search, QStringLiteral("abc")); }, 0},
    };
    for (const Case& c : cases) {
        Window w(setupWith(3, true, c.pesquisaRapida));
        // Keys sent to an inactive window might not arrive, and the cases that expect 0 would then
        // pass for the wrong reason.
        ASSERT_TRUE(w.active);
        w.panel->Empresa->addItem(QStringLiteral("<Todas>"), 0);
        w.panel->Empresa->addItem(QStringLiteral("(01) Quarlend"), 1);
        // Attached after the companies are added, because the first item added to an empty box
        // becomes the current one and that change must not be counted.
        QSignalSpy searches(w.panel, &ListSearchPanel::Pesquisar);
        c.act(*w.panel);
        EXPECT_EQ(searches.count(), c.searches) << c.what;
    }
}

TEST_F(ListSearchPanelTest, OperatorsFollowTheFieldWhereTheListSaysSo) {
    // Fixed operators: the chosen one stays when the field changes.
    {
        Window w(setupWith(3, true, false));
        choose(w.panel->Operador, 4);
        choose(w.panel->Campo, 1);
        EXPECT_EQ(w.panel->Operador->currentText(), "<=");
        EXPECT_EQ(w.panel->Operador->count(), 5);
    }
    // Operators by field: the box is filled again and its first item chosen.
    ListSearchSetup setup = setupWith(3, true, false);
    setup.operadores.clear();
    // Receives the index of the field and returns its operators; the fixed list is emptied above
    // so that only this one supplies them.
    setup.operadoresDoCampo = [](int field) {
        return field == 1 ? QStringList{QStringLiteral("="), QStringLiteral(">")}
                          : QStringList{QStringLiteral("Contendo"), QStringLiteral("=")};
    };
    Window w(setup);
    EXPECT_EQ(w.panel->Operador->itemText(0), "Contendo");
    choose(w.panel->Operador, 1);
    // Field 1 brings "=" and ">". The box stood at index 1, so keeping that index would show ">";
    // the first item is chosen instead.
    choose(w.panel->Campo, 1);
    EXPECT_EQ(w.panel->Operador->count(), 2);
    EXPECT_EQ(w.panel->Operador->currentText(), "=");
    EXPECT_EQ(w.panel->Operador->itemText(1), ">");
}

// Each block in the statement is a comment until its field is searched. AplicaCriterio() then
// closes the comment around it, puts the chosen operator in place of "==" and turns "::NUMERO"
// into the parameter ":NUMERO". The other blocks stay comments.
TEST_F(ListSearchPanelTest, TheTypedWordAndOperatorMakeTheCriterion) {
    const QString sql = QStringLiteral("SELECT * FROM t WHERE 1 = 1\n"
                                       "/*CRITERIO-00(R) AND numero == ::NUMERO CRITERIO-00(R)*/\n"
                                       "/*CRITERIO-01(R) AND valor == ::VALOR CRITERIO-01(R)*/\n"
                                       "/*CRITERIO-02(R) AND cliente == ::CLIENTE CRITERIO-02(R)*/");
    struct Case {
        int field;
        const char* typed;
        const char* caseButton;
        int op;
        const char* word;
        const char* condition;
    };
    const Case cases[] = {
        {0, "  nf 10 ", "RB_Maiusculas", 0, "%NF 10%", "/*CRITERIO-00(I)*/ AND numero LIKE :NUMERO /*CRITERIO-00(F)*/"},
        {2, "Quar", "RB_Minusculas", 1, "quar%", "/*CRITERIO-02(I)*/ AND cliente LIKE :CLIENTE /*CRITERIO-02(F)*/"},
        {2, "Lend ", "RB_Identico", 2, "%Lend", "/*CRITERIO-02(I)*/ AND cliente LIKE :CLIENTE /*CRITERIO-02(F)*/"},
        {1, "100,50", "RB_Identico", 4, "100,50", "/*CRITERIO-01(I)*/ AND valor <= :VALOR /*CRITERIO-01(F)*/"},
    };
    for (const Case& c : cases) {
        Window w(setupWith(3, true, false));
        // An empty word means no criterion, so a fresh panel has none although a field and an
        // operator are already selected.
        EXPECT_FALSE(w.panel->TemCriterio());
        choose(w.panel->Campo, c.field);
        choose(w.panel->Operador, c.op);
        // The radio button is found by its object name, which the setup assigned; a misspelt name
        // would give a null pointer here.
        QTest::mouseClick(w.panel->findChild<QRadioButton*>(QLatin1String(c.caseButton)), Qt::LeftButton);
        QTest::keyClicks(w.panel->Word_Search, QString::fromUtf8(c.typed));
        ASSERT_TRUE(w.panel->TemCriterio()) << c.typed;
        // The word is trimmed, put in the chosen case and given its wildcards by operator: "  nf
        // 10 " becomes "%NF 10%" for containing, "quar%" matches a beginning and "%Lend" an end. A
        // comparison such as "<=" takes the word without any, as in "100,50".
        EXPECT_EQ(w.panel->PalavraPesquisa(), QString::fromUtf8(c.word)) << c.typed;
        // AplicaCriterio() changes the text it is given, so each case works on its own copy of the
        // template.
        QString statement = sql;
        w.panel->AplicaCriterio(statement);
        EXPECT_TRUE(statement.contains(QLatin1String(c.condition))) << qPrintable(statement);
        // Only the chosen field's block is switched on.
        EXPECT_EQ(statement.count(QStringLiteral("(I)*/")), 1) << qPrintable(statement);
    }
}

} // namespace

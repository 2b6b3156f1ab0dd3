// The panel-locking routines over a small panel of every kind of control: what each one
// does to each class, the walk into sub-panels, and the one-child panel HabilitaEdicao
// treats as a control of its own.
#include "forms/base/DataControls.h"
#include "forms/base/HabilitaControles.h"
#include "forms/base/TNumEdit.h"

#include "platform/Dataset.h"
#include "FormsTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QVBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace praxo;

namespace {

class HabilitaControlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::StartQt();
        dono = std::make_unique<QWidget>();
        dados.AddField("A", FieldType::String, 10);
        dados.CreateDataSet();
        edit = new QLineEdit(&painel());
        memo = new QPlainTextEdit(&painel());
        botao = new QToolButton(&painel());
        combo = new QComboBox(&painel());
        sub = new QWidget(&painel());
        data = new QDateEdit(sub);
        marca = new QCheckBox(sub);
        grade = new TDBGrid(dados, sub);
        dbEdit = new TDBEdit(dados, QStringLiteral("A"), sub);
        sozinho = new QWidget(&painel());
        soEdit = new QLineEdit(sozinho);
        dialogo = new QDialog(&painel());  // a window the panel owns is not on it
        doDialogo = new QLineEdit(dialogo);
    }
    Dataset dados;
    std::unique_ptr<QWidget> dono;
    QWidget& painel() { return *dono; }
    QLineEdit* edit;
    QPlainTextEdit* memo;
    QToolButton* botao;
    QComboBox* combo;
    QWidget* sub;
    QDateEdit* data;
    QCheckBox* marca;
    TDBGrid* grade;
    TDBEdit* dbEdit;
    QWidget* sozinho;
    QLineEdit* soEdit;
    QDialog* dialogo;
    QLineEdit* doDialogo;
};

TEST_F(HabilitaControlesTest, ControlesLocksEveryControlAtAnyDepthByItsClass) {
    HabilitaControles(painel(), false);
    // Edits read-only and still enabled; the rest disabled.
    for (QLineEdit* e : {edit, static_cast<QLineEdit*>(dbEdit), soEdit}) {
        EXPECT_TRUE(e->isReadOnly()) << qPrintable(e->metaObject()->className());
        EXPECT_TRUE(e->isEnabled());
    }
    for (QWidget* w : std::initializer_list<QWidget*>{memo, botao, combo, data, marca, grade})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    // Containers stay as they were, and so do the windows the panel owns.
    EXPECT_TRUE(sub->isEnabled());
    EXPECT_FALSE(doDialogo->isReadOnly());
    HabilitaControles(painel(), true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_FALSE(dbEdit->isReadOnly());
    for (QWidget* w : std::initializer_list<QWidget*>{memo, botao, combo, data, marca, grade})
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
}

TEST_F(HabilitaControlesTest, EdicaoWalksPanelsOfTwoOrMoreAndTreatsAOneControlPanelItself) {
    HabilitaEdicao(painel(), false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_TRUE(memo->isEnabled());
    EXPECT_FALSE(botao->isEnabled());
    EXPECT_FALSE(combo->isEnabled());  // no read-only state of its own
    EXPECT_TRUE(data->isReadOnly());
    EXPECT_FALSE(marca->isEnabled());
    EXPECT_TRUE(dbEdit->isReadOnly());
    EXPECT_TRUE(grade->isEnabled());  // grids are not of its table
    // The panel that holds one edit is treated as a control: its edit is not reached.
    EXPECT_FALSE(soEdit->isReadOnly());
}

TEST_F(HabilitaControlesTest, EditorSetsReadOnlyTabStopAndColourOfItsExactClassesOnly) {
    struct Caso {
        QWidget* controle;
        bool atua;
        Qt::FocusPolicy travado;  // tab stop when locked
    };
    auto* numero = new TDBGrid(dados, &painel());  // a grid is no editor
    const Caso casos[] = {
        {edit, true, Qt::ClickFocus},   {dbEdit, true, Qt::ClickFocus}, {memo, true, Qt::StrongFocus},
        {data, true, Qt::ClickFocus},   {combo, true, Qt::ClickFocus},  {numero, false, numero->focusPolicy()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.controle->metaObject()->className());
        const Qt::FocusPolicy antes = c.controle->focusPolicy();
        HabilitaEditorBooleano(*c.controle, false);
        EXPECT_EQ(c.controle->focusPolicy(), c.atua ? c.travado : antes);
        EXPECT_EQ(c.controle->styleSheet().contains(QLatin1String("#f0f0f0")), c.atua);
        HabilitaEditor(*c.controle, true);
        EXPECT_TRUE(c.controle->isEnabled());
        EXPECT_EQ(c.controle->styleSheet().contains(QLatin1String("white")), c.atua);
    }
    EXPECT_FALSE(edit->isReadOnly());
    HabilitaEditor(*edit, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled());  // locking leaves it enabled
    // A descendant of an editor class is left alone.
    TNumEdit numerico;
    HabilitaEditor(numerico, false);
    EXPECT_FALSE(numerico.isReadOnly());
}

} // namespace

namespace {

// The background painted at the right end of an edit, where no text stands.
QRgb fundo(QLineEdit& e) {
    const QImage imagem = e.grab().toImage();
    return imagem.pixel(imagem.width() - 5, imagem.height() / 2);
}

// A consultation's locked edits look locked, even the ones a screen painted white, and look
// as before once unlocked, by HabilitaControles or by the screen's own unlock.
TEST(HabilitaControlesLook, ALockedEditLooksLockedAndAnUnlockedOneAsBefore) {
    test::StartQt();
    for (const bool peloDesbloqueioDaTela : {false, true}) {
        SCOPED_TRACE(peloDesbloqueioDaTela);
        QWidget tela;
        auto* layout = new QVBoxLayout(&tela);
        auto* branco = new QLineEdit(QStringLiteral("1"), &tela);
        branco->setStyleSheet(QStringLiteral("background-color: white;"));
        branco->setFixedWidth(120);
        layout->addWidget(branco);
        tela.show();
        QApplication::processEvents();
        const QRgb antes = fundo(*branco);
        EXPECT_EQ(qRed(antes), 255);
        HabilitaControles(tela, false);
        QApplication::processEvents();
        EXPECT_TRUE(branco->isReadOnly());
        EXPECT_LT(qRed(fundo(*branco)), 250) << "a locked edit still reads as writable";
        if (peloDesbloqueioDaTela)
            branco->setReadOnly(false);
        else
            HabilitaControles(tela, true);
        QApplication::processEvents();
        EXPECT_EQ(fundo(*branco), antes);
        EXPECT_EQ(branco->styleSheet(), QStringLiteral("background-color: white;"));
    }
}

} // namespace

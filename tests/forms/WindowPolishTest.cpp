// What every window gets when first shown: captions tied to their controls (no literal "&"),
// search buttons out of the Tab chain, lists sized to their texts, and a window taller than
// the screen scrolling its fields under its tool bar.
#include "forms/base/BaseForms.h"
#include "forms/base/DataControls.h"
#include "forms/base/WindowPolish.h"

#include "platform/Dataset.h"
#include "FormsTestSupport.h"
#include "support/TypeAndLeave.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

using namespace praxo;

namespace {

TEST(WindowPolish, CaptionsBecomeAcceleratorsAndSearchButtonsLeaveTheTabChain) {
    test::StartQt();
    TF_Global_Form5 form;
    auto* grid = new QGridLayout(form.Body);
    auto* empresa = new QLabel(QStringLiteral("Em&presa"), form.Body);
    auto* edit = new QLineEdit(form.Body);
    auto* busca = new QToolButton(form.Body);
    busca->setText(QStringLiteral("..."));
    auto* solto = new QLabel(QStringLiteral("&Observação"), form.Body);  // nothing to reach
    auto* legenda = new QLabel(QStringLiteral("<span style='color:red'>&#9632;</span> Título já liquidado"), form.Body);
    grid->addWidget(empresa, 0, 0);
    grid->addWidget(edit, 0, 1);
    grid->addWidget(busca, 0, 2);
    grid->addWidget(solto, 1, 0);
    grid->addWidget(legenda, 2, 0);
    form.show();
    EXPECT_EQ(empresa->buddy(), edit);
    EXPECT_EQ(solto->text(), QStringLiteral("Observação"));
    EXPECT_TRUE(legenda->text().contains(QStringLiteral("&#9632;")));  // rich text keeps its entities
    EXPECT_EQ(busca->focusPolicy(), Qt::NoFocus);
}

TEST(WindowPolish, ATallWindowScrollsItsFieldsUnderItsToolBar) {
    test::StartQt();
    TF_Global_Form5 form;
    auto* sair = form.AddToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"));
    auto* layout = new QVBoxLayout(form.Body);
    for (int i = 0; i < 60; ++i)
        layout->addWidget(new QLineEdit(form.Body));
    auto* campo = form.Body->findChild<QLineEdit*>();
    campo->setObjectName(QStringLiteral("DBEdit2"));
    // A dialog the window owns, made after its fields, with a field of the same name.
    TF_Global_Form5 filho(&form);
    (new QLineEdit(filho.Body))->setObjectName(QStringLiteral("DBEdit2"));
    form.show();
    QApplication::processEvents();
    EXPECT_LE(form.height(), MaxWindowSize.height());
    auto* scroll = form.findChild<QScrollArea*>(QStringLiteral("ScrollCampos"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->widget(), form.Body);
    EXPECT_TRUE(form.Body->isVisible());
    EXPECT_TRUE(sair->isVisible());
    EXPECT_FALSE(scroll->isAncestorOf(sair));
    // The scroll area stands where the fields stood: a search by name still finds the
    // window's own field before its dialog's.
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("DBEdit2")), campo);
}

// The darkest ink of a widget as painted.
int darkest(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    int ink = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink = std::min(ink, qGray(image.pixel(x, y)));
    return ink;
}

TEST(WindowPolish, ADisabledFieldReadsDarkEvenUnderItsOwnStyleSheet) {
    test::StartQt();
    TF_Global_Form5 form;
    auto* layout = new QVBoxLayout(form.Body);
    auto* plain = new QLineEdit(QStringLiteral("237"), form.Body);
    auto* styled = new QLineEdit(QStringLiteral("237"), form.Body);
    styled->setStyleSheet(QStringLiteral("background-color: white; border: none;"));
    for (QLineEdit* e : {plain, styled}) {
        e->setEnabled(false);
        layout->addWidget(e);
    }
    auto* locked = new QLineEdit(QStringLiteral("237"), form.Body);  // locked after it is shown
    layout->addWidget(locked);
    auto* tipo = new QComboBox(form.Body);
    tipo->addItem(QStringLiteral("Registrada"));
    tipo->setEnabled(false);
    layout->addWidget(tipo);
    form.show();
    locked->setStyleSheet(QStringLiteral("background-color: #d4d0c8;"));
    locked->setEnabled(false);
    QApplication::processEvents();
    EXPECT_LT(darkest(*plain), 0x60);
    EXPECT_LT(darkest(*styled), 0x60);
    EXPECT_LT(darkest(*locked), 0x60);
    EXPECT_LT(darkest(*tipo), 0x60);
}

// A shown, active window holding one date (19/12/2026); the date's text.
QLineEdit* shownDate(TF_Global_Form5& form, QDateEdit*& data) {
    auto* layout = new QVBoxLayout(form.Body);
    data = new QDateEdit(QDate(2026, 12, 19), form.Body);
    layout->addWidget(data);
    form.show();
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form) ? data->findChild<QLineEdit*>() : nullptr;
}

TEST(WindowPolish, ADateTypedAfterAClickIntoItsDayIsTaken) {
    test::StartQt();
    TF_Global_Form5 form;
    QDateEdit* data = nullptr;
    QLineEdit* text = shownDate(form, data);
    ASSERT_NE(text, nullptr);
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(4, text->height() / 2));
    QApplication::processEvents();
    QTest::keyClicks(text, "01122026");
    EXPECT_EQ(data->date(), QDate(2026, 12, 1));
    EXPECT_EQ(data->text(), QStringLiteral("01/12/2026"));
}

// However the clerk reaches a date (the window opening on it, Tab from the field before),
// the date typed is taken and shown dd/mm/yyyy, whatever language the process was left in.
TEST(WindowPolish, ADateTypedWithoutClickingIsTakenAndReadsDayMonthYear) {
    test::StartQt();
    const QLocale before;
    struct Case {
        const char* how;
        bool byTab;
        QLocale language;
    };
    for (const Case& c : {Case{"window opens on it", false, QLocale::c()},
                          Case{"Tab from the field before", true, QLocale(QLocale::English, QLocale::UnitedStates)}}) {
        SCOPED_TRACE(c.how);
        QLocale::setDefault(c.language);
        TF_Global_Form5 form;
        auto* layout = new QVBoxLayout(form.Body);
        QLineEdit* antes = c.byTab ? new QLineEdit(form.Body) : nullptr;
        if (antes)
            layout->addWidget(antes);
        auto* data = new QDateEdit(QDate(2026, 12, 19), form.Body);
        layout->addWidget(data);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        if (antes) {
            antes->setFocus();
            QTest::keyClick(antes, Qt::Key_Tab);
        } else {
            data->setFocus(Qt::ActiveWindowFocusReason);
        }
        ASSERT_TRUE(data->hasFocus());
        QTest::keyClicks(data, "15022027");
        EXPECT_EQ(data->date(), QDate(2027, 2, 15));
        EXPECT_EQ(data->text(), QStringLiteral("15/02/2027"));
    }
    QLocale::setDefault(before);
}

// A date the screen keeps read only takes no date typed into it, whole (eight digits in a
// row) or part by part, after a click or by Tab; an open one takes it.
TEST(WindowPolish, AReadOnlyDateTakesNoTypedDate) {
    test::StartQt();
    struct Case {
        const char* how;
        bool readOnly;
        bool byClick;
        const char* keys;
        QDate shown;
    };
    const Case cases[] = {
        {"read only, whole date after a click", true, true, "15022027", QDate(2026, 12, 19)},
        {"read only, whole date by Tab", true, false, "15022027", QDate(2026, 12, 19)},
        {"read only, parts with separators", true, false, "15/02/2027", QDate(2026, 12, 19)},
        {"open, whole date after a click", false, true, "15022027", QDate(2027, 2, 15)},
        {"open, whole date by Tab", false, false, "15022027", QDate(2027, 2, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TF_Global_Form5 form;
        auto* layout = new QVBoxLayout(form.Body);
        auto* antes = new QLineEdit(form.Body);
        layout->addWidget(antes);
        auto* data = new QDateEdit(QDate(2026, 12, 19), form.Body);
        data->setReadOnly(c.readOnly);
        layout->addWidget(data);
        form.show();
        test::MakeActive(form);
        ASSERT_TRUE(form.isActiveWindow());
        QLineEdit* text = data->findChild<QLineEdit*>();
        ASSERT_NE(text, nullptr);
        if (c.byClick) {
            QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(4, text->height() / 2));
        } else {
            antes->setFocus();
            QTest::keyClick(antes, Qt::Key_Tab);
        }
        QApplication::processEvents();
        ASSERT_TRUE(data->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), c.keys);  // where the clerk's keys go
        QTest::keyClick(data, Qt::Key_Tab);
        EXPECT_EQ(data->date(), c.shown);
    }
}

TEST(WindowPolish, TheMouseWheelOverATabBarLeavesThePageAsItIs) {
    test::StartQt();
    TF_Global_Form5 form;
    auto* layout = new QVBoxLayout(form.Body);
    auto* paginas = new QTabWidget(form.Body);
    paginas->addTab(new QLineEdit, QStringLiteral("Documento"));
    paginas->addTab(new QLineEdit, QStringLiteral("Boleto"));
    layout->addWidget(paginas);
    form.show();
    QApplication::processEvents();
    QTabBar* abas = paginas->tabBar();
    const QPointF sobre = abas->tabRect(0).center();
    QWheelEvent roda(sobre, abas->mapToGlobal(sobre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(abas, &roda);
    EXPECT_EQ(paginas->currentIndex(), 0);
}

TEST(WindowPolish, AReadOnlyFieldShowsTheStartOfALongText) {
    test::StartQt();
    TF_Global_Form5 form;
    auto* layout = new QVBoxLayout(form.Body);
    auto* nome = new QLineEdit(form.Body);
    nome->setReadOnly(true);
    nome->setFixedWidth(80);
    layout->addWidget(nome);
    form.show();
    nome->setText(QStringLiteral("BANCO BRADESCO S.A. - AGÊNCIA AV. PAULISTA"));  // set after the window is up
    EXPECT_EQ(nome->cursorPosition(), 0);
}

TEST(WindowPolish, ANarrowWindowOpensWideEnoughForItsToolButtons) {
    test::StartQt();
    TF_Global_Form5 form;
    for (int i = 0; i < 12; ++i)
        form.AddToolButton(QStringLiteral("B_%1").arg(i), QStringLiteral("Botão %1").arg(i));
    auto* sair = form.AddToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"));
    form.resize(400, 300);
    form.show();
    QApplication::processEvents();
    EXPECT_TRUE(sair->isVisible());
    EXPECT_LE(form.width(), MaxWindowSize.width());
}

TEST(WindowPolish, ListColumnsFitTheirTextsAndTheDescriptionTakesTheRoom) {
    test::StartQt();
    Dataset ds("Q_Lista");
    ds.AddField("CODIGO", FieldType::Integer);
    ds.AddField("DESCRICAO", FieldType::String, 60);
    ds.AddField("VALOR", FieldType::Float);
    ds.CreateDataSet();
    ds.AppendRecord({1, QStringLiteral("MERCADO BOM PRECO DISTRIBUIDORA DE ALIMENTOS LTDA"), 2500.0});
    TF_Global_Form5 form;
    auto* layout = new QVBoxLayout(form.Body);
    auto* grid = new TDBGrid(ds, form.Body);
    layout->addWidget(grid);
    form.resize(900, 400);
    form.show();
    QApplication::processEvents();
    QApplication::processEvents();
    QHeaderView* header = grid->horizontalHeader();
    EXPECT_EQ(header->sectionResizeMode(1), QHeaderView::Stretch);
    EXPECT_GE(header->sectionSize(1), grid->fontMetrics().horizontalAdvance(ds.Fields(1).AsString()) / 2);
    EXPECT_LT(header->sectionSize(0), header->sectionSize(1));
    EXPECT_EQ(grid->model()->data(grid->model()->index(0, 2)).toString(), QStringLiteral("2.500,00"));
}

} // namespace

namespace praxo {
namespace {

// A list of a thousand rows is fitted to the rows on its screen: a long code far below them
// does not widen its column (reading every row's text held the window's first paint for
// seconds).
TEST(WindowPolish, ListColumnsFitTheRowsOnTheScreenNotEveryRowRead) {
    test::StartQt();
    Dataset ds("Q_Lista");
    ds.AddField("CODIGO", FieldType::String, 80);
    ds.AddField("DESCRICAO", FieldType::String, 60);
    ds.CreateDataSet();
    const QString longCode = QString(60, u'W');
    for (int i = 1; i <= 1000; ++i)
        ds.AppendRecord({i == 150 ? longCode : QString::number(i), QStringLiteral("CLIENTE %1").arg(i)});
    TF_Global_Form5 form;
    auto* layout = new QVBoxLayout(form.Body);
    auto* grid = new TDBGrid(ds, form.Body);
    layout->addWidget(grid);
    form.resize(900, 400);
    form.show();
    QApplication::processEvents();
    QApplication::processEvents();
    QHeaderView* header = grid->horizontalHeader();
    ASSERT_LT(grid->rowAt(grid->viewport()->height() - 1), 150) << "the long code is on the screen";
    EXPECT_LT(header->sectionSize(0), grid->fontMetrics().horizontalAdvance(longCode) / 2);
    EXPECT_GE(header->sectionSize(0), grid->fontMetrics().horizontalAdvance(QStringLiteral("100")));
}

} // namespace
} // namespace praxo

namespace {

// A whole date typed after a click on any part of the date (day, month or year) is the date
// typed, not digits spilled across the parts.
TEST(WindowPolish, AWholeDateTypedAfterAClickOnAnyPartIsTheDateTyped) {
    test::StartQt();
    for (const double where : {0.05, 0.4, 0.75}) {
        SCOPED_TRACE(where);
        TF_Global_Form5 form;
        QDateEdit* data = nullptr;
        QLineEdit* text = shownDate(form, data);
        ASSERT_NE(text, nullptr);
        const int x = std::max(2, int(text->fontMetrics().horizontalAdvance(QStringLiteral("19/12/2026")) * where));
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(x, text->height() / 2));
        QApplication::processEvents();
        QTest::keyClicks(text, "15022027");
        EXPECT_EQ(data->date(), QDate(2027, 2, 15));
        EXPECT_EQ(data->text(), QStringLiteral("15/02/2027"));
    }
}

// A whole date typed, in digits or with its separators, and then Tab: the focus goes on to
// the next field, as from any field the clerk has filled.
TEST(WindowPolish, TabAfterAWholeDateTypedLeavesTheDate) {
    test::StartQt();
    for (const char* keys : {"15022027", "15/02/2027"}) {
        SCOPED_TRACE(keys);
        TF_Global_Form5 form;
        auto* layout = new QVBoxLayout(form.Body);
        auto* antes = new QLineEdit(form.Body);
        auto* data = new QDateEdit(QDate(2026, 12, 19), form.Body);
        auto* depois = new QLineEdit(form.Body);
        for (QWidget* w : {static_cast<QWidget*>(antes), static_cast<QWidget*>(data), static_cast<QWidget*>(depois)})
            layout->addWidget(w);
        form.show();
        test::MakeActive(form);
        ASSERT_TRUE(form.isActiveWindow());
        antes->setFocus();
        QTest::keyClick(antes, Qt::Key_Tab);
        ASSERT_TRUE(data->hasFocus());
        QTest::keyClicks(data, keys);
        QTest::keyClick(data, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(data->date(), QDate(2027, 2, 15));
        EXPECT_TRUE(depois->hasFocus()) << qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "");
    }
}

} // namespace

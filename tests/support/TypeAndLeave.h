// A clerk's entry in a field: into the field, replace what it holds by the text, leave it
// with Tab; the events that follow (an exit rule's refusal, the focus going back) are run.
#pragma once

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <QVariant>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace praxo::test {

// The shown window made the active one, as the clerk's desktop does: typed keys and the exits
// they run belong to it. The window that opened it may still take its own activation meanwhile.
inline void MakeActive(QWidget& window) {
    (void)QTest::qWaitFor([&window] {
        if (!window.isActiveWindow())
            window.activateWindow();
        return window.isActiveWindow();
    });
}

// Keys typed one by one; a letter with no key of its own on the test's keyboard (an accented
// one) comes as the key event a keyboard layout gives for it.
inline void TypeKeys(QWidget* widget, const QString& text) {
    for (const QChar ch : text) {
        if (ch.unicode() >= 0x20 && ch.unicode() < 0x7f)
            QTest::keyClick(widget, char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// A line edit or a number, date or time box: what it shows is selected and typed over; the
// focus stays in it.
template <class Field>
void typeOver(Field* field, const QString& text) {
    field->setFocus();
    QApplication::processEvents();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    TypeKeys(field, text);
}

template <class Field>
void typeOverAndLeaveWithTab(Field* field, const QString& text) {
    typeOver(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
    QApplication::processEvents();
}

// A word typed into a search box, before the clerk presses its button or Enter.
inline void TypeOver(QLineEdit* edit, const QString& text) { typeOver(edit, text); }

inline void TypeTextAndLeaveWithTab(QLineEdit* edit, const QString& text) { typeOverAndLeaveWithTab(edit, text); }

inline void TypeAndLeaveWithTab(QLineEdit* edit, const char* text) { TypeTextAndLeaveWithTab(edit, QString::fromUtf8(text)); }

// A memo's text typed over: what it holds selected and replaced key by key; the focus stays
// in it.
inline void TypeOverMemo(QPlainTextEdit* memo, const QString& text) { typeOver(memo, text); }

// The same for a number, date or time box.
inline void TypeTextIntoBoxAndLeaveWithTab(QAbstractSpinBox* box, const QString& text) { typeOverAndLeaveWithTab(box, text); }

inline void TypeIntoBoxAndLeaveWithTab(QAbstractSpinBox* box, const char* text) {
    TypeTextIntoBoxAndLeaveWithTab(box, QString::fromUtf8(text));
}

// Typed as the clerk types into a field of a shown window: the window made the active one,
// the field typed over key by key and left with Tab.
inline void TypeInActiveWindow(QLineEdit* edit, const QString& text) {
    MakeActive(*edit->window());
    EXPECT_TRUE(edit->window()->isActiveWindow());
    TypeTextAndLeaveWithTab(edit, text);
}

// The same for a date box: the date typed as the box shows it, and then shown by the box.
inline void TypeDateInActiveWindow(QDateTimeEdit* box, const QDate& date) {
    MakeActive(*box->window());
    EXPECT_TRUE(box->window()->isActiveWindow());
    TypeTextIntoBoxAndLeaveWithTab(box, date.toString(box->displayFormat()));
    EXPECT_EQ(box->date(), date) << qPrintable(box->objectName());
}

// The tab pages that hold the control brought forward as the clerk does it, a click on each
// tab on the way from the window down.
inline void BringPageForward(QWidget& window, QWidget* control) {
    std::vector<std::pair<QTabWidget*, QWidget*>> path;
    for (QWidget* w = control; w && w != &window; w = w->parentWidget()) {
        QWidget* stack = w->parentWidget();
        if (auto* tabs = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr); tabs && tabs->indexOf(w) >= 0)
            path.insert(path.begin(), {tabs, w});
    }
    for (const auto& [tabs, page] : path) {
        const int i = tabs->indexOf(page);
        if (tabs->currentIndex() != i)
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
    }
}

// A choice in a drop-down list made with the arrow keys: each step is a choice the list
// announces, as when the clerk walks it; the last one is the entry asked for.
inline void ChooseWithArrows(QComboBox* list, const QString& text) {
    const int target = list->findText(text);
    list->setFocus();
    if (target < 0)
        return;
    if (list->currentIndex() == target && list->count() > 1)
        QTest::keyClick(list, target > 0 ? Qt::Key_Up : Qt::Key_Down);
    for (int i = 0; i < list->count() && list->currentIndex() != target; ++i)
        QTest::keyClick(list, list->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
}

// The same for the entry that stands for a value (the list's item data).
inline void ChooseDataWithArrows(QComboBox* list, const QVariant& data) {
    const int target = list->findData(data);
    ChooseWithArrows(list, target < 0 ? QString() : list->itemText(target));
}

} // namespace praxo::test

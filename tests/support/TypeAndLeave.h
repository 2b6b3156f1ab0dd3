// A clerk's entry in a field: into the field, replace what it holds by the text, leave it
// with Tab; the events that follow (an exit rule's refusal, the focus going back) are run.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTest>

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

inline void TypeAndLeaveWithTab(QLineEdit* edit, const char* text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromUtf8(text));
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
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

} // namespace praxo::test

// A clerk's entry in a field: into the field, replace what it holds by the text, leave it
// with Tab; the events that follow (an exit rule's refusal, the focus going back) are run.
#pragma once

#include <QApplication>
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

} // namespace praxo::test

// A clerk's entry in a field: into the field, replace what it holds by the text, leave it
// with Tab; the events that follow (an exit rule's refusal, the focus going back) are run.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace praxo::test {

inline void TypeAndLeaveWithTab(QLineEdit* edit, const char* text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromUtf8(text));
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
}

} // namespace praxo::test

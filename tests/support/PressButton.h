// A clerk's press of a button: a mouse click on it, its window made the active one first when
// shown. A button the clerk cannot reach at that moment (disabled, or hidden in a shown window)
// is not pressed: the answer says which, so a test that relied on a press that never happens
// fails.
#pragma once

#include "support/ClickMark.h"
#include "support/TypeAndLeave.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace praxo::test {

inline ::testing::AssertionResult Press(QAbstractButton* button) {
    if (!button)
        return ::testing::AssertionFailure() << "no such button";
    QWidget* window = button->window();
    if (window->isVisible()) {
        MakeActive(*window);
        BringPageForward(*window, button);  // a button on another tab is reached through its tab
    }
    const QString name = button->objectName().isEmpty() ? button->text() : button->objectName();
    if (window->isVisible() && !button->isVisible())
        return ::testing::AssertionFailure() << qPrintable(name) << " is hidden";
    if (!button->isEnabled())
        return ::testing::AssertionFailure() << qPrintable(name) << " is disabled";
    // A box or round mark is pressed on its mark, since the button may span a row its text
    // ends far short of.
    if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
        ClickMark(button);
    else
        QTest::mouseClick(button, Qt::LeftButton);
    return ::testing::AssertionSuccess();
}

} // namespace praxo::test

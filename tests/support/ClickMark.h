// A clerk's click on a box or a round mark: on the mark itself, since the button may span a
// row its text ends far short of.
#pragma once

#include <QAbstractButton>
#include <QPoint>
#include <QTest>

namespace praxo::test {

// Clicks a box's or round mark's mark, a little in from its left edge.
inline void ClickMark(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Clicks the button's mark unless it already shows `checked`; answers whether it shows it
// afterwards (a round mark cannot be cleared by a click).
inline bool ClickMarkTo(QAbstractButton* button, bool checked) {
    if (button->isChecked() != checked)
        ClickMark(button);
    return button->isChecked() == checked;
}

} // namespace praxo::test

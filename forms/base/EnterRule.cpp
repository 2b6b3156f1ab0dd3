/*
 * Moves the focus on when Enter is typed, or moves the current cell when the focused control is a
 * table. The answer tells the caller whether the key is used up: a grid step answers false, so the
 * grid still gets the Enter after its column has changed.
 */
#include "EnterRule.h"

#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

namespace praxo {

namespace {

bool isMemo(QWidget* w) { return qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w); }

void nextControl(QWidget& form, QWidget* focused) {
    QWidget* from = focused ? focused : &form;
    QWidget* next = from->nextInFocusChain();
    // A control's own parts (the edit inside a date or spin box) are not the next control.
    while (next && next != from && (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible() ||
                                    !next->isEnabled() || !form.isAncestorOf(next) || from->isAncestorOf(next)))
        next = next->nextInFocusChain();
    // The focus chain is a ring, so when no other control qualifies the walk comes back to its
    // start and the focus stays put.
    if (next && next != from)
        next->setFocus(Qt::TabFocusReason);
}

} // namespace

bool ApplyEnterRule(QWidget& form, QWidget* focused, EnterRule rule) {
    if (rule == EnterRule::None)
        return false;
    if (rule != EnterRule::C) {
        if (auto* grid = qobject_cast<QTableView*>(focused)) {
            const QModelIndex current = grid->currentIndex();
            const int columns = grid->model() ? grid->model()->columnCount() : 0;
            if (current.isValid() && columns > 0) {
                // With 4 columns, column 1 goes to 2 and column 3 wraps to 0, on the same row.
                const int column = current.column() >= columns - 1 ? 0 : current.column() + 1;
                grid->setCurrentIndex(current.sibling(current.row(), column));
            }
            return false;
        }
        if (rule == EnterRule::B && isMemo(focused))
            return false;
    }
    nextControl(form, focused);
    return true;
}

} // namespace praxo

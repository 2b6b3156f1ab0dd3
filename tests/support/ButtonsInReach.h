// A click of the clerk's lands on whatever lies on top at that point of the screen, while
// QTest delivers it straight to the widget named: a button covered by another widget passes
// a test it would fail on the desk. This finds, for a shown window, every visible enabled
// button whose centre belongs to some other widget.
#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace praxo::test {

namespace detail {
// A button scrolled out of its scroll area's sight is reached by scrolling to it.
inline bool scrolledAway(QAbstractButton* button) {
    const QPoint centre = button->rect().center();
    for (QWidget* w = button->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget()); area && area->viewport() == w)
            if (!w->rect().contains(button->mapTo(w, centre)))
                return true;
    return false;
}

inline void coveredAtThisSize(QWidget& window, const QString& when, QStringList& covered) {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->window() != &window || !button->isVisible() || !button->isEnabled() || button->rect().isEmpty() ||
            scrolledAway(button))
            continue;
        const QPoint centre = button->mapTo(&window, button->rect().center());
        QWidget* top = window.childAt(centre);
        QWidget* hit = top;
        while (hit && hit != button && hit != &window)
            hit = hit->parentWidget();
        if (hit == button)
            continue;
        const QString name = (button->objectName().isEmpty() ? button->text() : button->objectName()) + QStringLiteral(" (%1)").arg(QString::fromLatin1(button->metaObject()->className()));
        QStringList chain;  // the covering widget and those holding it, to tell which one it is
        for (QWidget* w = top; w && w != &window; w = w->parentWidget())
            chain << QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
        const QString over = top ? chain.join(QStringLiteral(" in ")) : QStringLiteral("nothing (outside the window)");
        covered << QStringLiteral("%1 under %2 %3").arg(name, over, when);
    }
}
} // namespace detail

// One line per covered button: its name, the widget found at its centre and the size. Empty
// when every button is the top widget at its own centre, at the window's size and made as
// small as it lets itself be; the window gets its size back. Buttons of other windows
// (dialogs the window owns) are left to those windows.
inline QStringList CoveredButtons(QWidget& window) {
    QStringList covered;
    const QSize size = window.size();
    detail::coveredAtThisSize(window, QStringLiteral("at %1x%2").arg(size.width()).arg(size.height()), covered);
    window.resize(1, 1);  // as far as its minimum allows
    const QSize small = window.size();
    if (small != size)
        detail::coveredAtThisSize(window, QStringLiteral("made smaller, at %1x%2").arg(small.width()).arg(small.height()), covered);
    window.resize(size);
    QApplication::processEvents();
    return covered;
}

// For EXPECT_TRUE: the covered buttons are its message.
inline ::testing::AssertionResult EveryButtonInReach(QWidget& window) {
    const QStringList covered = CoveredButtons(window);
    if (covered.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << qPrintable(window.objectName()) << ": " << qPrintable(covered.join(QStringLiteral("; ")));
}

} // namespace praxo::test

// A window opened only to be looked at, probed as a clerk would: every page of every tab
// control shown in turn, and on each the controls that could write (an edit not read only,
// an enabled box, list, button or editable grid) named, and typed into or pressed.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

#include <functional>
#include <string>

namespace praxo::test {

// Qt's own parts of a control (a tab bar's arrows, a spin box's or a box's edit, a scroll
// bar, a table's corner button and its cell editors) are the control's, not controls of
// their own; every other control counts, named or not.
inline bool ControleProprio(const QWidget* w) {
    if (w->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<const QScrollBar*>(w))
        return false;
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QScrollBar*>(p) || qobject_cast<const QHeaderView*>(p) || qobject_cast<const QLineEdit*>(p) ||
            qobject_cast<const QAbstractItemView*>(p))
            return false;
    return true;
}

// How a control is named in a finding: its object name, else its kind and what it shows.
inline QString NomeDoControle(const QWidget* w) {
    if (!w->objectName().isEmpty())
        return w->objectName();
    QString texto;
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        texto = b->text();
    else if (auto* e = qobject_cast<const QLineEdit*>(w))
        texto = e->text();
    else if (!w->toolTip().isEmpty())
        texto = w->toolTip();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), texto);
}

// The control, when it can take what a clerk types, chooses or presses.
inline bool Escreve(const QWidget* w) {
    if (!w->isEnabled() || !ControleProprio(w))
        return false;
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return !e->isReadOnly();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w))
        return !e->isReadOnly();
    if (auto* e = qobject_cast<const QTextEdit*>(w))
        return !e->isReadOnly();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return !s->isReadOnly();
    if (auto* v = qobject_cast<const QAbstractItemView*>(w))
        return v->editTriggers() != QAbstractItemView::NoEditTriggers;
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractButton*>(w);
}

// Runs `visita` with each page of every tab control of the window current in turn, and once
// for the window as it opened.
inline void PercorrePaginas(QWidget& janela, const std::function<void()>& visita) {
    visita();
    for (QTabWidget* abas : janela.findChildren<QTabWidget*>()) {
        if (!abas->isVisibleTo(&janela))
            continue;
        const int antes = abas->currentIndex();
        for (int i = 0; i < abas->count(); ++i) {
            if (!abas->isTabVisible(i) || !abas->isTabEnabled(i))
                continue;
            abas->setCurrentIndex(i);
            QApplication::processEvents();
            visita();
        }
        abas->setCurrentIndex(antes);
    }
}

// The visible controls of the window that could write, but those allowed (its "&Sair"),
// by name, comma-separated.
inline std::string ControlesQueEscrevem(QWidget& janela, const QList<const QWidget*>& permitidos) {
    QStringList nomes;
    PercorrePaginas(janela, [&] {
        for (QWidget* w : janela.findChildren<QWidget*>())
            if (w->isVisibleTo(&janela) && Escreve(w) && !permitidos.contains(w) && !nomes.contains(NomeDoControle(w)))
                nomes << NomeDoControle(w);
    });
    return nomes.join(QLatin1String(", ")).toStdString();
}

// Types into every visible edit of every page and leaves it, as a clerk trying each field.
inline void DigitaEmTudo(QWidget& janela, const QString& texto) {
    PercorrePaginas(janela, [&] {
        for (QLineEdit* e : janela.findChildren<QLineEdit*>()) {
            if (!e->isVisibleTo(&janela) || !e->isEnabled() || !ControleProprio(e))
                continue;
            e->setFocus();
            QApplication::processEvents();
            QTest::keyClick(e, Qt::Key_End);
            QTest::keyClicks(e, texto);
            QTest::keyClick(e, Qt::Key_Tab);
            QApplication::processEvents();
        }
    });
}

} // namespace praxo::test

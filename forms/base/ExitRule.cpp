#include "ExitRule.h"

#include "FormErrors.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace praxo {

namespace {
// The focus going back to a refused edit leaves the control it had reached in passing; that
// control's rule does not run, the clerk never worked in it.
bool voltando = false;
// The edit whose search is running its exit rule through ExitAfterChoice.
const QWidget* escolhida = nullptr;

template <class Edit>
void ligaSaida(Edit* edit, std::function<void()> rule) {
    QObject::connect(edit, &Edit::editingFinished, edit, [edit, rule = std::move(rule)] { RunExitRule(edit, rule); });
}
} // namespace

bool RunExitRule(QWidget* edit, const std::function<void()>& rule, bool escolhido) {
    static bool running = false;  // the refusal's message box takes the focus away again
    if (running)
        return false;
    if (voltando)
        return true;
    escolhido = escolhido || (edit && edit == escolhida);
    const QWidget* next = QApplication::focusWidget();
    if (!escolhido && edit && next != edit && (!next || next->window() != edit->window()))
        return true;
    running = true;
    const bool passed = RunGuarded(rule);
    running = false;
    if (!passed && edit) {
        // The rule may have named the control to correct (another field of this window);
        // otherwise the edit it refused.
        QWidget* chosen = QApplication::focusWidget();
        const bool named = chosen && chosen != next && chosen != edit && chosen->window() == edit->window();
        QPointer<QWidget> back(named ? chosen : edit);
        // After the focus change under way has finished.
        QTimer::singleShot(0, edit, [back] {
            if (back && back->isVisible()) {
                voltando = true;
                back->setFocus();
                voltando = false;
                // A line edit tells it was left only when its text changed since it last
                // did; the same text put back re-arms it, so leaving the refused value
                // again runs the rule again instead of letting the focus go. The refused
                // text is still the clerk's: it stays marked as typed.
                if (auto* line = qobject_cast<QLineEdit*>(back.data())) {
                    const int cursor = line->cursorPosition();
                    const bool typed = line->isModified();
                    line->setText(line->text());
                    line->setModified(typed);
                    line->setCursorPosition(cursor);
                }
            }
        });
    }
    return passed;
}

bool RunFieldCheck(QWidget* edit, const std::function<bool()>& check) {
    bool answered = false;
    const bool passed = RunExitRule(edit, [&] { answered = check(); }, true);
    return passed && answered;
}

void LigaSaida(QLineEdit* edit, std::function<void()> rule) {
    ligaSaida(edit, std::move(rule));
}

void LigaSaida(QAbstractSpinBox* edit, std::function<void()> rule) {
    ligaSaida(edit, std::move(rule));
}

void ExitAfterChoice(QLineEdit* edit) {
    const QWidget* antes = escolhida;
    escolhida = edit;
    emit edit->editingFinished();
    escolhida = antes;
}

} // namespace praxo

// An edit's exit rule (focus leaving it, Enter on it) run so that a refusal never leaves
// the event handler: it is shown as its own message and the focus goes back to the edit.
#pragma once

#include <functional>

class QAbstractSpinBox;
class QLineEdit;
class QWidget;

namespace praxo {

// Runs the rule; a refusal is shown and the focus returns to the edit, or to the control of
// the same window the rule put it in. Focus going to
// another window (the search the edit's own button opened, a message box) does not leave
// the edit, and the rule is not run again while its refusal is being shown. Answers
// whether the rule let the edit go. `escolhido`: the value was just put in by the edit's
// own search, whose window may still hold the focus; the rule runs all the same. The
// control the focus reached in passing does not run its own rule as the focus goes back.
bool RunExitRule(QWidget* edit, const std::function<void()>& rule, bool escolhido = false);

// A field's check run again by a button or a search of its screen, wherever the focus is: a
// refusal is shown and the focus goes back to the field as when it is left. Answers whether
// the check let it pass and answered true.
bool RunFieldCheck(QWidget* edit, const std::function<bool()>& check);

// Ties the rule to the edit, the way a search button is tied to it: the rule runs (as
// RunExitRule) whenever the edit is left for another control of its window, Enter is typed
// in it, or its own search has put a value in (ExitAfterChoice). The rule lives as long as
// the edit.
void LigaSaida(QLineEdit* edit, std::function<void()> rule);
// The same for a date, time or number edit.
void LigaSaida(QAbstractSpinBox* edit, std::function<void()> rule);

// Runs the exit rule tied to the edit's editingFinished for a value its own search has just
// put in, wherever the focus is meanwhile (as RunExitRule with `escolhido`).
void ExitAfterChoice(QLineEdit* edit);

} // namespace praxo

// The Enter rule the base forms share: the form sees Enter before the focused control and
// moves on instead of letting the control act on it.
//   A: in a grid, select the next column (wrapping), key passes on; elsewhere next control.
//   B: as A, but a multi-line editor keeps Enter as a line break.
//   C: always the next control, grids and memos included.
#pragma once

class QWidget;

namespace praxo {

enum class EnterRule { None, A, B, C };

// Applies the rule for an Enter typed into `focused` on `form`; true when the key was
// swallowed (the focused control must not see it).
bool ApplyEnterRule(QWidget& form, QWidget* focused, EnterRule rule);

} // namespace praxo

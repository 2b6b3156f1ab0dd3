// What every window of the libraries gets the first time it is shown, whoever built it:
// captions with "&" tied to the control they name (the letter becomes an Alt accelerator),
// the "..." search buttons out of the Tab chain (F3 in their edit reaches them), disabled
// fields readable, read-only fields showing the start of their texts, lists sized to their
// texts, dates typed as dd/mm/yyyy, tab pages the mouse wheel does not turn, a tool bar
// wide enough for all its buttons, and a window taller or wider than a 1366x768 screen
// scrolling its fields while its buttons stay in sight.
#pragma once

#include <QSize>

class QWidget;

namespace praxo {

// The room a window may take: a 1366x768 screen less its title bar and task bar.
inline constexpr QSize MaxWindowSize{1366, 700};

// Watches the application's windows from now on (once per library; harmless twice).
void EnsureWindowPolish();

// Readies one window now; a window already readied is left alone.
void PolishWindow(QWidget& window);

} // namespace praxo

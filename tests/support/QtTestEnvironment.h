// Suites that build widgets need one QApplication for the whole run (offscreen).
#pragma once

namespace praxo::test {
// Creates the application on first use; safe to call from every test.
void EnsureQtApplication();
} // namespace praxo::test

// Suites that build widgets need one QApplication for the whole run (offscreen).
#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

namespace praxo::test {
// Creates the application on first use; safe to call from every test.
void EnsureQtApplication();
} // namespace praxo::test

// Texts in GoogleTest's failure messages as the screens show them, not as bytes.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& texts, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < texts.size(); ++i)
        *os << (i ? ", " : "") << '"' << texts[i].toStdString() << '"';
    *os << '}';
}

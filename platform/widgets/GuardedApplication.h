// The widget application every program of this system runs its screens in: Qt's own texts
// (buttons of message boxes, file dialogs, context menus) in Brazilian Portuguese, and no
// error raised inside an event handler ever reaching Qt's event loop.
#pragma once

#include <QApplication>

namespace praxo {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    // An error a handler let out is shown as an error and counted; Qt does not survive an
    // exception crossing its event loop.
    bool notify(QObject* receiver, QEvent* event) override;

    // How many errors reached the application since it started (the screen sweep reads it).
    static int EscapedErrors();
};

// Installs Qt's Brazilian Portuguese translations into the running application, once, and
// makes Brazil the default locale of Qt's own widgets. Answers whether the translations
// were found.
bool InstallPortugueseTranslations();

} // namespace praxo

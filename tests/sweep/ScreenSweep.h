// What the screen sweep does to one window: reads what it shows, presses what it offers,
// answers the dialogs that open, and notes every finding by window, control and kind.
#pragma once

#include "platform/widgets/GuardedApplication.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <set>
#include <vector>

namespace praxo {
class ScriptedDialogs;
}

namespace praxo::test {

// The application the sweep runs in: the host's own, and it knows when a window is being
// shown, so that a screen is never swept from inside its own show (a screen that runs the
// event loop while it shows itself).
class SweepApplication : public GuardedApplication {
public:
    using GuardedApplication::GuardedApplication;
    bool notify(QObject* receiver, QEvent* event) override;
    static bool ShowingAWindow();
};

struct Finding {
    QString window;
    QString control;
    QString what;
    bool operator==(const Finding& other) const {
        return window == other.window && control == other.control && what == other.what;
    }
};

class ScreenSweep {
public:
    // `dialogs` answers No to every confirmation (nothing deleted, nothing sent); the sweep
    // answers Yes only to the question of a wizard's "Cancelar" that closes it.
    explicit ScreenSweep(ScriptedDialogs& dialogs);
    ~ScreenSweep();

    // Opens the screen through `open`, sweeps the window it shows, expected under the object
    // name `window`, and closes it through its Sair button. A modeless screen is swept when
    // `open` returns (0 is success); one that `open` runs in an event loop of its own (a
    // modal screen, a host command that waits for its window) is swept inside that loop, and
    // `open` answers when the window is closed.
    void SweepScreen(const QString& exportName, const QString& window, const std::function<int()>& open);
    // Called when the screen's window is found, before it is swept.
    std::function<void()> OnScreenFound;

    const std::vector<Finding>& Findings() const { return findings_; }
    const std::set<QString>& Windows() const { return windows_; }

private:
    static QString nameOf(const QWidget* widget);
    // `example` (a name, a size) is printed, not compared, so that one finding stands for a kind.
    void note(const QWidget* window, const QString& control, const QString& what, const QString& example = {});
    void readWindow(QWidget& window);
    void checkTexts(QWidget& window);
    void checkLists(QWidget& window);
    void checkFit(QWidget& window);
    void checkCaptionsHaveFields(QWidget& window);
    // Presses what the window shows, then opens each of its tab pages (and theirs) and
    // presses what each page shows; a control is pressed once.
    void sweepPages(QWidget& window);
    void pressAll(QWidget& window);
    // The items of the window's menus, each chosen in its menu as the clerk chooses it.
    void pressMenuItems(QWidget& window);
    // Answers whether the press did anything the clerk could tell: a dialog or a window
    // shown or gone, a list changed, the window's own controls changed, an error.
    bool press(QWidget& window, QWidget& control, const std::function<void()>& how, const QString& named = {});
    void closeScreen(QWidget& window);
    // The window `expected` shown since `before`, with no modal window over it.
    QWidget* newScreen(const std::set<QWidget*>& before, const QString& expected) const;
    void sweepWindow(QWidget& screen, const QString& exportName, const QString& expected);
    // Called by the watcher inside any event loop `open` runs.
    void watchForScreen();
    // Called by the timer inside every modal loop a press opens.
    void answerModal();
    void answerSearch(QWidget& dialog);
    // Sweeps a dialog a press opened (an editor, its companion dialogs) as a screen is
    // swept, then closes it.
    void sweepDialog(QWidget& dialog);

    ScriptedDialogs& dialogs_;
    QTimer poller_;
    std::vector<Finding> findings_;
    std::set<QString> windows_;
    std::set<const QWidget*> answered_;
    std::vector<QPointer<QWidget>> busy_;     // the dialogs being swept, outermost first
    std::set<QString> sweptDialogs_;
    std::size_t attributed_ = 0;              // the messages already noted against a press
    bool holdClosers_ = false;                // the pages are being visited: nothing that closes          // a dialog is swept once, then only read
    QTimer watcher_;
    struct Pending {
        QString exportName;
        QString expected;
        std::set<QWidget*> before;
        bool found = false;
    } pending_;
    QPointer<QWidget> sweeping_;       // the screen being swept
    QPointer<QWidget> searchCaller_;   // the "..." button pressed, or the edit F3 was typed in
    bool searchChose_ = false;          // its search dialog chose a row
    int answering_ = 0;
};

} // namespace praxo::test

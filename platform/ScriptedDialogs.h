// Dialog backend without a screen: answers come from a queue (or a default), every box is
// recorded, and optionally echoed to stderr with its caption for a person at the terminal.
#pragma once

#include "Dialogs.h"

#include <deque>
#include <vector>

namespace praxo {

// An answer as the user reads it on its button: "Sim", "Não", "OK", "Cancelar", ...
QString ButtonCaption(DialogButton button);

// A box as a run without a screen echoes it on stderr, its control characters escaped:
// "[caption] text -> answer" (no arrow when nothing was asked).
QString EchoedDialogLine(const QString& caption, const QString& text, const QString& answer);

struct ShownDialog {
    QString kind;      // "message", "input", "file", "folder", "error"
    QString caption;
    QString text;      // message, prompt, or error message
    QString detail;    // technical text of an error window
    QString answer;    // what the script answered
};

class ScriptedDialogs : public DialogBackend {
public:
    explicit ScriptedDialogs(bool echoToStderr = false) : echo_(echoToStderr) {}

    // Queued answers are used first, in order; then the defaults.
    void QueueButton(DialogButton button) { buttons_.push_back(button); }
    void QueueText(std::optional<QString> text) { texts_.push_back(std::move(text)); }
    // Default answer to a box with Yes among its buttons (confirmations).
    void SetDefaultConfirmation(bool yes) { confirmYes_ = yes; }

    const std::vector<ShownDialog>& Shown() const { return shown_; }
    void ClearShown() { shown_.clear(); }

    DialogButton Message(MessageKind kind, const QString& caption, const QString& text, DialogButtons buttons,
                         DialogButton defaultButton) override;
    std::optional<QString> Input(const QString& caption, const QString& prompt, const QString& value) override;
    std::optional<QString> ChooseFile(const QString& caption, const QString& folder, const QString& filter,
                                      bool forSaving) override;
    std::optional<QString> ChooseFolder(const QString& caption, const QString& folder) override;
    void ErrorWindow(const QString& message, const QString& technical) override;
    bool Interactive() const override { return false; }

private:
    void record(ShownDialog entry);

    bool echo_;
    bool confirmYes_ = false;
    std::deque<DialogButton> buttons_;
    std::deque<std::optional<QString>> texts_;
    std::vector<ShownDialog> shown_;
};

} // namespace praxo

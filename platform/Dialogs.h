// The one service through which the libraries talk to the user: message boxes, input
// boxes, file choice and the error window. A GUI installs the Qt backend; the command line
// and the tests use the scripted backend.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace praxo {

enum class MessageKind { Warning, Error, Confirmation, Information };

enum DialogButton : unsigned {
    mbNone = 0, mbOK = 1, mbCancel = 2, mbYes = 4, mbNo = 8, mbAbort = 16, mbRetry = 32, mbIgnore = 64,
};
using DialogButtons = unsigned;

// Captions of the system's message boxes.
QString CaptionFor(MessageKind kind);

class DialogBackend {
public:
    virtual ~DialogBackend() = default;
    // Shows a message box and answers the button pressed.
    virtual DialogButton Message(MessageKind kind, const QString& caption, const QString& text,
                                 DialogButtons buttons, DialogButton defaultButton) = 0;
    virtual std::optional<QString> Input(const QString& caption, const QString& prompt, const QString& value) = 0;
    virtual std::optional<QString> ChooseFile(const QString& caption, const QString& folder, const QString& filter,
                                              bool forSaving) = 0;
    // A file to write, for callers that ask themselves whether an existing file may be
    // replaced: the dialog asks nothing of its own.
    virtual std::optional<QString> ChooseFileToWrite(const QString& caption, const QString& folder,
                                                     const QString& filter) {
        return ChooseFile(caption, folder, filter, true);
    }
    // A folder, starting at `folder`; a backend without folder choice answers none.
    virtual std::optional<QString> ChooseFolder(const QString& caption, const QString& folder) {
        (void)caption;
        (void)folder;
        return std::nullopt;
    }
    // The library's error window: the message for the user and the technical text behind it.
    virtual void ErrorWindow(const QString& message, const QString& technical) = 0;
    // True when a person sees the boxes (screens may then be shown).
    virtual bool Interactive() const = 0;
};

// The backend in force for the whole process (host and both libraries).
DialogBackend& Dialogs();
void SetDialogBackend(std::shared_ptr<DialogBackend> backend);
std::shared_ptr<DialogBackend> CurrentDialogBackend();

// The usual boxes with the system's captions.
void ShowWarning(const QString& text);
void ShowError(const QString& text);
void ShowInformation(const QString& text);
bool Confirm(const QString& text);  // Yes/No; only Yes answers true

} // namespace praxo

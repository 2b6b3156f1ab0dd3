// Dialog backend for a desktop session: Qt message, input and file boxes.
#pragma once

#include "platform/Dialogs.h"

namespace praxo {

// DialogBackend that answers through real Qt boxes; its dialog methods need a running QApplication
// and return once the box is closed.
class QtDialogs : public DialogBackend {
public:
    DialogButton Message(MessageKind kind, const QString& caption, const QString& text, DialogButtons buttons,
                         DialogButton defaultButton) override;
    std::optional<QString> Input(const QString& caption, const QString& prompt, const QString& value) override;
    std::optional<QString> ChooseFile(const QString& caption, const QString& folder, const QString& filter,
                                      bool forSaving) override;
    // Unlike ChooseFile with forSaving, this does not ask before an existing file is chosen.
    std::optional<QString> ChooseFileToWrite(const QString& caption, const QString& folder,
                                             const QString& filter) override;
    std::optional<QString> ChooseFolder(const QString& caption, const QString& folder) override;
    void ErrorWindow(const QString& message, const QString& technical) override;
    // True because the answers come from a user in front of the boxes.
    bool Interactive() const override { return true; }
};

} // namespace praxo

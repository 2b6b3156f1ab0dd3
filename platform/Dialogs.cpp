/*
 * Keeps the one dialog backend of the process in a function-local static and sends the ready-made
 * boxes through it. The Show functions and Confirm pair a message kind with its caption and go
 * through Dialogs(), so a backend installed with SetDialogBackend serves the next box at once.
 */
#include "Dialogs.h"

#include "ScriptedDialogs.h"

#include <mutex>

namespace praxo {
namespace {
std::shared_ptr<DialogBackend>& backendSlot() {
    // Until someone installs a backend, boxes go to stderr and nothing waits for a person.
    static std::shared_ptr<DialogBackend> backend = std::make_shared<ScriptedDialogs>(true);
    return backend;
}
} // namespace

QString CaptionFor(MessageKind kind) {
    switch (kind) {
    case MessageKind::Warning: return QStringLiteral(".:: Advertência ::.");
    case MessageKind::Error: return QStringLiteral(".:: Erro ::.");
    case MessageKind::Confirmation: return QStringLiteral(".:: Confirmação ::.");
    case MessageKind::Information: return QStringLiteral(".:: Informação ::.");
    }
    return {};
}

// The reference does not keep the backend alive; code that must hold it across a SetDialogBackend
// takes CurrentDialogBackend, which shares ownership.
DialogBackend& Dialogs() { return *backendSlot(); }

void SetDialogBackend(std::shared_ptr<DialogBackend> backend) {
    // A null backend puts a fresh scripted one in place, so the slot is never empty and Dialogs()
    // can dereference it unchecked.
    backendSlot() = backend ? std::move(backend) : std::make_shared<ScriptedDialogs>(true);
}

std::shared_ptr<DialogBackend> CurrentDialogBackend() { return backendSlot(); }

void ShowWarning(const QString& text) {
    Dialogs().Message(MessageKind::Warning, CaptionFor(MessageKind::Warning), text, mbOK, mbOK);
}

void ShowError(const QString& text) {
    Dialogs().Message(MessageKind::Error, CaptionFor(MessageKind::Error), text, mbOK, mbOK);
}

void ShowInformation(const QString& text) {
    Dialogs().Message(MessageKind::Information, CaptionFor(MessageKind::Information), text, mbOK, mbOK);
}

bool Confirm(const QString& text) {
    return Dialogs().Message(MessageKind::Confirmation, CaptionFor(MessageKind::Confirmation), text, mbYes | mbNo,
                             mbNo) == mbYes;
}

} // namespace praxo

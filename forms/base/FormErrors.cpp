/*
 * Runs form handlers and routes what they throw: an Abort ends silently, another exception goes to
 * the installed handler or else to the error window.
 */
#include "FormErrors.h"

#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QString>

namespace praxo {

namespace {
// Built on first use, so a handler may be set even during static initialisation.
std::function<void(const std::exception&)>& handler() {
    static std::function<void(const std::exception&)> current;
    return current;
}
} // namespace

void ShowFormError(const std::exception& error) {
    if (dynamic_cast<const Abort*>(&error))
        return;
    if (handler()) {
        handler()(error);
        return;
    }
    const QString text = QString::fromUtf8(error.what());
    Dialogs().ErrorWindow(text, text);
}

void SetFormErrorHandler(std::function<void(const std::exception&)> next) { handler() = std::move(next); }

bool RunGuarded(const std::function<void()>& run) {
    try {
        run();
        return true;
    } catch (const std::exception& e) {
        ShowFormError(e);
        return false;
    }
}

} // namespace praxo

/*
 * Runs a step and reports its outcome as true or false: an Abort ends it silently, any other
 * standard error is shown in a window.
 */
#include "StepGuards.h"

#include "platform/Dialogs.h"
#include "platform/Errors.h"

namespace praxo {

bool RunShowingErrors(const std::function<void()>& passo) {
    try {
        passo();
        return true;
    } catch (const Abort&) {
    } catch (const Error& e) {
        Dialogs().ErrorWindow(e.message(), e.message());
    } catch (const std::exception& e) {
        Dialogs().ErrorWindow(QString::fromUtf8(e.what()), QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace praxo

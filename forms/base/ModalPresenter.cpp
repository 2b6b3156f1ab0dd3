/*
 * Holds one process-wide runner and sends each modal dialog through it, or through the dialog's
 * own exec() while none is installed.
 */
#include "ModalPresenter.h"

#include <QDialog>

namespace praxo {

namespace {
ModalRunner& runner() {
    static ModalRunner current;
    return current;
}
} // namespace

int RunModal(QDialog& dialog) {
    if (runner())
        return runner()(dialog);
    return dialog.exec();
}

ModalRunner SetModalRunner(ModalRunner next) {
    ModalRunner previous = std::move(runner());
    runner() = std::move(next);
    return previous;
}

} // namespace praxo

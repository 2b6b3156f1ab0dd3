// How the base forms run a modal window. The standard runs the dialog's own event loop;
// tests install one that drives the window by object names and then closes it.
#pragma once

#include <functional>

class QDialog;

namespace praxo {

using ModalRunner = std::function<int(QDialog&)>;
// Runs the dialog modally and answers its result.
int RunModal(QDialog& dialog);
// Installs the runner (an empty one restores the standard); answers the previous one.
ModalRunner SetModalRunner(ModalRunner runner);

} // namespace praxo

// Showing a library form from an export: modeless, or modal after checking that the
// database server's clock and the workstation's agree within three hours.
#pragma once

#include <QDateTime>

#include <functional>

class QWidget;

namespace praxo {

class Session;

inline constexpr const char* ClockMismatchMessage = "Data/hora do servidor é muito diferente do computador local.";

// True when the clocks differ by at most 0.125 day, either way (exactly 3 hours passes).
bool ServerClockAgrees(const QDateTime& server, const QDateTime& local);

// How forms reach the screen; tests and the headless host replace it.
struct FormPresenter {
    std::function<void(QWidget&)> ShowModal;     // returns when the form closes
    std::function<void(QWidget&)> ShowModeless;  // returns at once
};
FormPresenter& CurrentFormPresenter();

// Modal: the form is freed afterwards, shown or refused. Modeless: the form is shown, freed
// when the user closes it, and freed by FechaFormulariosAbertos at the latest. The server
// clock is read in both modes; when that read fails the error propagates and the form is
// left to its owner.
void MostraFormulario(QWidget* form, bool modal, Session& session);

// Frees the modeless forms this library still shows. A library calls it when it lets go of
// its connection, before it is unloaded: a form left behind would outlive its session and
// its own code, and crash the application when that is torn down.
void FechaFormulariosAbertos();

} // namespace praxo

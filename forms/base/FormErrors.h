// Where an error raised by a form's button ends: the library's error window. The library
// installs its translating handler; the standard shows the raw message.
#pragma once

#include <exception>
#include <functional>

namespace praxo {

// Shows the error; a silent abort (validation already told the user) shows nothing.
void ShowFormError(const std::exception& error);
void SetFormErrorHandler(std::function<void(const std::exception&)> handler);

// Runs a handler, showing any error it raises; answers whether it ran through.
bool RunGuarded(const std::function<void()>& handler);

} // namespace praxo

// The screens the two libraries export, as praxo-host lists them: export name, the
// window's caption and what it is for. The "abrir" help and the README show this table.
#pragma once

#include <QString>

#include <vector>

namespace praxo::host {

struct Screen {
    const char* exportName;
    const char* library;   // "Tolvane" or "Tolvane_2"
    const char* caption;   // the window's own title
    const char* what;
};

const std::vector<Screen>& KnownScreens();

} // namespace praxo::host

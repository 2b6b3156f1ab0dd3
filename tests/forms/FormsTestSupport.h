// Qt for the form suites. The input-device registry is touched before the application
// exists so that it outlives it: simulated keys create devices the application owns, and
// they unregister themselves when the application goes at exit.
#pragma once

#include "support/QtTestEnvironment.h"

#include <QInputDevice>

namespace praxo::test {

inline void StartQt() {
    QInputDevice::devices();
    EnsureQtApplication();
}

} // namespace praxo::test

#include "QtTestEnvironment.h"

#include <QApplication>
#include <QInputDevice>

namespace praxo::test {

void EnsureQtApplication() {
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The registry of input devices is a global of its own: made before the application it
    // outlives it at exit, when the application deletes the devices it owns and they leave
    // the registry. Made after it, it would be gone first and that exit would crash.
    QInputDevice::devices();
    static int argc = 1;
    static char name[] = "praxo-tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

} // namespace praxo::test

#include "QtTestEnvironment.h"

#include <QApplication>

namespace praxo::test {

void EnsureQtApplication() {
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "praxo-tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

} // namespace praxo::test

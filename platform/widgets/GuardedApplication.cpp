#include "GuardedApplication.h"

#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <atomic>

namespace praxo {

namespace {
std::atomic<int> escaped{0};
} // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
    InstallPortugueseTranslations();
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const Abort&) {
        ++escaped;  // the user was already told; still a handler that forgot its guard
    } catch (const Error& e) {
        ++escaped;
        Dialogs().ErrorWindow(e.message(), e.message());
    } catch (const std::exception& e) {
        ++escaped;
        const QString text = QString::fromLocal8Bit(e.what());
        Dialogs().ErrorWindow(text, text);
    }
    return true;
}

int GuardedApplication::EscapedErrors() { return escaped.load(); }

bool InstallPortugueseTranslations() {
    static bool installed = false;
    if (installed || !QCoreApplication::instance())
        return installed;
    // Qt's own dates and numbers (the file dialog's, a calendar's) the Brazilian way too; the
    // program's own texts never depend on the default locale.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_pt_BR"), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = true;
    return true;
}

} // namespace praxo

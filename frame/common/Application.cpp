#include "Application.h"

#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QString>

namespace praxo {

void Application::HandleException(const std::exception& e) {
    if (OnException) {
        try {
            OnException(e);
            return;
        } catch (const std::exception& inner) {
            // The handler itself failed (e.g. its translation query had no session): the
            // user still gets the original message, with the handler's failure behind it.
            Dialogs().ErrorWindow(QString::fromUtf8(e.what()),
                                  QStringLiteral("Falha ao traduzir a mensagem: ") + QString::fromUtf8(inner.what()));
            return;
        }
    }
    ShowError(QString::fromUtf8(e.what()));
}

int Application::Guard(const std::function<void()>& body) {
    try {
        body();
        return ExportOk;
    } catch (const Abort&) {
        return ExportAborted;
    } catch (const std::exception& e) {
        HandleException(e);
        return ExportFailed;
    } catch (...) {
        HandleException(Error(QStringLiteral("Erro inesperado.")));
        return ExportFailed;
    }
}

} // namespace praxo

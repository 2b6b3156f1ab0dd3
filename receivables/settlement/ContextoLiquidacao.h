// What the settlement screen's dialogs share with it: the session, the local company every
// company-bound look-up uses, the kind and base date of the run, the mode, and the step that
// re-runs the screen's pending list after a settlement.
#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace praxo {
class Session;
}

namespace praxo::liquidacao {

struct ContextoLiquidacao {
    Session& session;
    int empresaLocal = 0;
    int tipoBaixa = 0;
    QString letraTipo;
    QDate dataBase;
    bool devolucao = false;
    std::function<void()> reativaSql = [] {};
};

} // namespace praxo::liquidacao

// The checks of one apportionment line against what its user may charge: the budget item and
// cost object permitted to the user, their pairing for the title's company, the budget-item
// group. Without the unified chart the pairs come from the company's budget-item table; with
// it, from the budget item's ledger account and its cost objects.
#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace praxo {

class Session;

struct CostLine {
    QString empenho;      // CODIGO_EMPENHO
    QString objetoCusto;  // CODIGO_OBJETO_CUSTO, empty when none
    QVariant empresa;     // the title's company
};

struct CostRefusal {
    bool error = false;  // an error box, else a warning
    QString message;
};

// The first refusal of the line, in the order the user meets them; none when it may be saved.
std::optional<CostRefusal> VerificaLinhaCusto(Session& session, const CostLine& linha);

} // namespace praxo

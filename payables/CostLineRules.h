// The checks of one apportionment line against what its user may charge: the budget item and
// cost object permitted to the user, their pairing for the title's company, the budget-item
// group. Without the unified chart the pairs come from the company's budget-item table; with
// it, from the budget item's ledger account and its cost objects.
#pragma once

#include "database/Params.h"

#include <QDate>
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

// What of the title the later checks read.
struct CostTitle {
    QVariant empresaLocal;
    QVariant fornecedor;
    QString numero;
    QDate emissao;
    QDate vencimento;
    bool liquidado = false;
    QVariant notaEntrada;  // SEQUENCIAL_NOTA_ENTRADA
    QString origem;        // ORIGEM
};

struct CostRefusal {
    bool error = false;      // an error box, else a warning
    bool information = false;  // an information box
    QString message;
};

// The first refusal of the line's budget item and cost object, in the order the user meets
// them (the user's permitted items, their pairing, the budget-item group); none when they pass.
std::optional<CostRefusal> VerificaLinhaCusto(Session& session, const CostLine& linha);

// The ledger account of a budget item in the unified chart, for the title's company or its
// head company: its cost centre flag, how many cost objects it has and, with exactly one,
// that cost object.
struct ContaEmpenho {
    int possuiCentroCusto = 0;
    int possuiObjetoCusto = 0;
    QString codigoObjetoCusto;
    QString descricaoObjetoCusto;
    QVariant codigoContaContabil;
    QString conta;
};
ContaEmpenho ContaDoEmpenho(Session& session, const QString& empenho, const QVariant& empresa);

// The minimum term from issue to due date: the local company's, none for a settled title,
// the budget item's own where it has one; refused unless the due date was released.
std::optional<CostRefusal> VerificaPrazoMinimoLinha(Session& session, const CostLine& linha, const CostTitle& titulo);

// With the unified chart: the line's cost object must be one of its account's, and the
// budget item a financial leaf account of the company.
std::optional<CostRefusal> VerificaContaUnificada(Session& session, const CostLine& linha, const ContaEmpenho& conta);

// A title of an entry invoice that entered on or after `Data_Sistema_Custo_NE` takes its
// apportionment from the invoice: its lines may not be added, deleted, or given another
// budget item or cost object here.
bool DistribuicaoDaNota(Session& session, const CostTitle& titulo);
QString MensagemDistribuicaoDaNota();

// The budget items and cost objects a line may take, as the searches list them and the
// exits check them (`:empresa`, and `:empenho` for the cost objects; with `restrito` the typed
// code `:codigo` only).
QString SqlEmpenhosPermitidos(bool unificado, bool restrito);
// How many rows the statement gives, binding only the parameters it names.
int ContaRegistros(Session& session, const QString& sql, const Params& parametros);
QString SqlObjetosPermitidos(bool unificado, bool porConta, bool restrito);

} // namespace praxo

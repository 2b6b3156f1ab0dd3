// "Inconsistências Contábeis": the accounting inconsistencies the database recorded when the
// on-line accounting refused an operation, shown instead of an error, with their count and
// a printed report ("&Imprime").
#pragma once

#include "database/Query.h"
#include "forms/base/BaseForms.h"

#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QPrinter;

namespace praxo {

class RelatorioInconsistencias;
class Session;
class TDBGrid;

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(Session& database, QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    Query Q_Inconsistencia;
    TDBGrid* Grid;
    QLabel* L_Total;  // the footer of the company column: "Total:" and the count
    QToolButton* B_Imprime;
    QString sEmpresaContabil;
    QString sPeriodoContabil;
    // Chooses the printer for "&Imprime" (the print dialog); false prints nothing.
    std::function<bool(QPrinter&)> EscolheImpressora;

    void ReabreConsulta();
    // The report of the rows shown, as "&Imprime" prints it.
    std::unique_ptr<RelatorioInconsistencias> Relatorio();
    void B_ImprimeClick();

private:
    void FormCreate(Session& database);
};

// The accounting road of the error handler: the recorded inconsistencies in their window
// (a message listing them where there is no desktop); nothing when there are none.
void MostraInconsistenciasContabeis(Session& database);

} // namespace praxo

// The accounting-inconsistency list shown instead of an error when the on-line accounting
// refused an operation: the rows the database recorded, with a printable report.
#pragma once

#include "database/Query.h"

#include <QString>

namespace praxo {

class TF_ProcessarContabilizacaoInconsistencia {
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(Session& database);

    Query Q_Inconsistencia;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    // Reopens the query and shows the list when it holds rows; shows nothing otherwise.
    void Show();
    // The report: title, header with company and period, one line per inconsistency.
    QString ReportHtml();

private:
    void FormCreate(Session& database);
};

} // namespace praxo

// "Inconsistências Arquivo Remessa Pag-For": the validation log of a run as text, with the
// payment's company, date and number over one line per logged problem.
#pragma once

#include "PaymentStore.h"

#include <QString>

#include <vector>

namespace praxo::pagamento {

struct LogReportHeader {
    QString empresa;         // RAZAO_SOCIAL_EMPRESA of the payment
    QString dataPagamento;   // DATA_PAGAMENTO as dd/mm/yyyy
    QString numeroPagamento; // SEQUENCIAL_PAGAMENTO
    QString emissao;         // issue date and time of the report
};

// TF_Relatorio_Log_Remessa_Pagfor printed: title, the three header labels, the column
// titles "Chave", "Título", "Fornecedor", "Observação" and the rows.
QString TF_Relatorio_Log_Remessa_Pagfor(const LogReportHeader& header, const std::vector<LogRow>& rows);

} // namespace praxo::pagamento

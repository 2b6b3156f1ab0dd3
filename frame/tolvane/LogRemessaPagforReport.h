// TF_Relatorio_Log_Remessa_Pagfor as the report viewer shows it: the company logo beside
// "Inconsistências Arquivo Remessa Pag-For" on A4 portrait, the payment's company, date and number, one line per
// logged problem under "Chave", "Título", "Fornecedor" and "Observação" (a long observation
// wraps under its column), and the footer with the issue time and the page of pages.
#pragma once

#include "forms/base/PagedReport.h"
#include "forms/base/ReportLogo.h"
#include "payments/files/LogReport.h"

#include <QStringList>

#include <vector>

namespace praxo {

class Session;

class LogRemessaPagforReport : public PagedReport {
public:
    LogRemessaPagforReport(pagamento::LogReportHeader header, std::vector<pagamento::LogRow> rows);
    int Paginas() const override;
    QPageLayout::Orientation Orientacao() const override { return QPageLayout::Portrait; }
    QString Titulo() const override { return QStringLiteral("Inconsistências Arquivo Remessa Pag-For"); }
    void PintaPagina(QPainter& p, int pagina) const override;
    // The text of page `pagina` as it is painted, line by line.
    QStringList Textos(int pagina) const;

    // The company logo of the header, read from the session's company before the first page.
    mutable ReportLogo QRImage1;
    Session* Sessao = nullptr;

private:
    struct Linha {
        QStringList colunas;  // key, title, supplier, observation (one wrapped line of it)
    };
    std::vector<Linha> linhas_;
    pagamento::LogReportHeader header_;
    int linhasPorPagina() const;
};

// The report of a refused payment file in the report viewer, the logo read through `sessao`.
void MostraLogRemessaPagfor(Session& sessao, const pagamento::LogReportHeader& header,
                            const std::vector<pagamento::LogRow>& rows);

} // namespace praxo

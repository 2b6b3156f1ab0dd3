// "Histórico Pagamento": the payments of one payable title on A4 portrait, with the title's
// header, one line per payment, the summary of original, updated, settled and open amounts,
// and the footer with the print time and the page of pages.
#pragma once

#include "forms/base/PagedReport.h"

#include <QDateTime>
#include <QStringList>

#include <vector>

namespace praxo {

struct HistoricoPagamento {
    QString empresa, numero, fornecedor, vencimento;
    double valor = 0, atualizado = 0, liquidado = 0, aberto = 0;
    // The summary follows the screen: the foreign "Liquidado" row only when the screen shows
    // it ("Em Aberto" moves up otherwise), the national row under the screen's caption.
    QString rotuloLiquidado = QStringLiteral("Liquidado");
    QString rotuloEstrangeiro = QStringLiteral("Liquidado");
    bool mostraEstrangeiro = false;
    double liquidadoEstrangeiro = 0;
    // One line per payment: date, type, currency, gross, additions, discounts, net, bank,
    // agency, account, document, user (already formatted).
    std::vector<QStringList> linhas;
    QDateTime emissao;
};

class PaymentHistoryReport : public PagedReport {
public:
    explicit PaymentHistoryReport(HistoricoPagamento dados);
    int Paginas() const override;
    QPageLayout::Orientation Orientacao() const override { return QPageLayout::Portrait; }
    QString Titulo() const override { return QStringLiteral("Histórico Pagamento"); }
    void PintaPagina(QPainter& p, int pagina) const override;
    const HistoricoPagamento& Dados() const { return dados_; }
    // The text of page `pagina` as it is painted, line by line (what a reader of the page sees).
    QStringList Textos(int pagina) const;

private:
    int linhasPorPagina() const;
    std::vector<std::pair<QString, double>> resumo() const;
    HistoricoPagamento dados_;
};

} // namespace praxo

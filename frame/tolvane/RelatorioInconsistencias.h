// "Relação Inconsistências Contabilização" on A4 portrait: the company and the period, one
// line per inconsistency under "Empresa", "Data", "Chave", "Espécie", "Documento" and
// "Descrição" (the whole error text, wrapped under its column), and the footer with the
// system's name, the issue date and the page number.
#pragma once

#include "forms/base/PagedReport.h"

#include <QDate>
#include <QStringList>

#include <vector>

namespace praxo {

class Dataset;

class RelatorioInconsistencias : public PagedReport {
public:
    // The rows of the inconsistency list (its columns by name), with the header's texts.
    RelatorioInconsistencias(Dataset& inconsistencias, QString empresa, QString periodo, QDate emissao);
    int Paginas() const override;
    QPageLayout::Orientation Orientacao() const override { return QPageLayout::Portrait; }
    QString Titulo() const override { return QStringLiteral("Relação Inconsistências Contabilização"); }
    void PintaPagina(QPainter& p, int pagina) const override;
    // The text of page `pagina` as it is painted, line by line.
    QStringList Textos(int pagina) const;

private:
    std::vector<QStringList> linhas_;  // one printed line: five columns and a line of the error
    QString empresa_, periodo_;
    QDate emissao_;
    int linhasPorPagina() const;
};

} // namespace praxo

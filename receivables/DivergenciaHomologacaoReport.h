// "Divergências Homologação Boleto" on Letter portrait: for each boleto setting whose value
// differs from the homologated one, the setting with its old and new value. Every page's
// header names the company, bank, agency, account and collection species of the row that
// starts the page; the old and new values wrap over as many lines as they need.
#pragma once

#include "forms/base/PagedReport.h"

#include <QDateTime>
#include <QImage>
#include <QStringList>

#include <vector>

namespace praxo {

struct LinhaDivergencia {
    QString empresa, banco, agencia, conta, especie;  // the header of a page that starts here
    QString campo, valorAntigo, valorNovo;
};

class DivergenciaHomologacaoReport : public PagedReport {
public:
    QString Titulo_ = QStringLiteral("Divergências Homologação Boleto");
    QString Usuario;  // the database user
    QDateTime Emissao = QDateTime::currentDateTime();
    QImage Logotipo;
    bool LogotipoVisivel = true;

    // Takes the rows and lays them out in pages.
    void SetLinhas(std::vector<LinhaDivergencia> linhas);
    const std::vector<LinhaDivergencia>& Linhas() const { return linhas_; }

    // An empty list still prints its one page, without detail lines.
    int Paginas() const override { return int(paginas_.size()); }
    QPageLayout::Orientation Orientacao() const override { return QPageLayout::Portrait; }
    QString Titulo() const override { return Titulo_; }
    QPageSize Papel() const override { return QPageSize(QPageSize::Letter); }
    void PintaPagina(QPainter& p, int pagina) const override;
    // The texts of page `pagina` as they are painted, line by line.
    QStringList Textos(int pagina) const;

private:
    // A page holds printed lines [primeira, fim): a row whose values wrap takes several,
    // and a row longer than the page goes on over the next.
    struct Pagina {
        int primeira = 0, fim = 0;
    };
    std::vector<LinhaDivergencia> linhas_;
    std::vector<Pagina> paginas_{Pagina{}};
};

} // namespace praxo

// The grid listing: any list grid turned into a printable column listing on the report
// template (logo, title, footer with product line, issue date and page number). Columns
// are placed left to right; a grid wider than a portrait page turns the page to landscape
// once, and the columns that still do not fit are left out.
#pragma once

#include "PagedReport.h"
#include "ReportLogo.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVector>

#include <memory>

class QWidget;

namespace praxo {

class Dataset;
class Session;
class TDBGrid;

struct ListagemColuna {
    QString titulo;
    QString campo;
    int left = 0;
    int width = 0;
    bool direita = false;  // right-justified
    QString formato;       // a display mask for numbers ("##,##0.00"); empty: the field's text
    bool soma = false;     // summed on the closing "Total" line
};

// Rows a listing reads as it paints them instead of holding them all: the search of a list
// longer than what its grid holds.
class ListagemLinhas {
public:
    virtual ~ListagemLinhas() = default;
    virtual int Linhas() = 0;
    // The sum of the column over every row.
    virtual double Soma(const QString& campo) = 0;
    // A dataset whose rows 0 .. quantas - 1 are the listing's rows from `primeira` on.
    virtual const Dataset& Pagina(int primeira, int quantas) = 0;
};

class TF_Listagem : public PagedReport {
public:
    // Units are report pixels (96 per inch); a band spans the page less 10 mm margins.
    static constexpr int LarguraRetrato = 718;
    static constexpr int LarguraPaisagem = 1047;
    static constexpr int DeslocamentoRodape = 328;

    QString QRLabel1 = QStringLiteral("Título do Relatório");
    QString Subtitulo;     // a line under the title on every page (filters of the listing)
    QString Usuario;       // shown in the footer when set
    bool Paisagem = false;
    int RodapeLeft = 560;  // left of the "Emissão:" and "Página:" items
    QVector<ListagemColuna> Colunas;
    bool ImprimeVazio = false;  // the newer template prints its frame on an empty dataset
    QDateTime Emissao = QDateTime::currentDateTime();
    // The company logo in the header.
    mutable ReportLogo QRImage1;
    Session* Sessao = nullptr;

    // Columns of the grid's visible columns, with the grid's widths and titles.
    void CriaRelatorio(TDBGrid& grid);
    // The same from plain column descriptions (title, field, width, right-justified).
    void CriaRelatorio(Dataset& dataset, const QVector<ListagemColuna>& colunas);
    // The same over rows read a page at a time.
    void CriaRelatorio(std::shared_ptr<ListagemLinhas> linhas, const QVector<ListagemColuna>& colunas);

    int Paginas() const override;
    QPageLayout::Orientation Orientacao() const override;
    QString Titulo() const override { return QRLabel1; }
    void PintaPagina(QPainter& p, int pagina) const override;
    void F_Relatorio_DefaultBeforePrint() const;
    // The preview window (TF_Preview).
    void Preview(QWidget* parent) const;

    // The sum of a column over every row (for the "Total" line).
    double Soma(const QString& campo) const;

private:
    void addColumn(ListagemColuna coluna);
    bool temTotais() const;
    QString textoCelula(const ListagemColuna& c, const Dataset& rows, int row) const;
    int rowsPerPage() const;
    int linhas() const;
    void addColumns(const QVector<ListagemColuna>& colunas);
    Dataset* dataset_ = nullptr;
    std::shared_ptr<ListagemLinhas> linhas_;
};

} // namespace praxo

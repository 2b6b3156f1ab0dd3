/*
 * Lays out a list as a paged report and paints any one page of it on a QPainter. The rows come
 * either from a dataset or from a ListagemLinhas source that hands them over page by page; setting
 * one source drops the other. CriaRelatorio must run first, because placing the columns decides
 * between portrait and landscape, and that decides the rows per page, the page count and where the
 * footer goes. PintaPagina recomputes its position from the page number, so pages can be painted
 * in any order.
 */
#include "TF_Listagem.h"

#include "DataControls.h"
#include "TF_Preview.h"

#include "database/CompanyRoutines.h"
#include "platform/Dataset.h"
#include "platform/DatasetWindow.h"
#include "platform/DatasetHelpers.h"
#include "platform/DisplayFormat.h"
#include "platform/NumberFormat.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>

#include <algorithm>

namespace praxo {

namespace {
constexpr int kHeader = 60;       // page header band
constexpr int kColumnHeader = 22; // column titles
constexpr int kRow = 18;
constexpr int kFooter = 30;
constexpr int kPageHeightPortrait = 1047;   // 277 mm at 96 dpi
// At the same 96 dpi this is 190 mm.
constexpr int kPageHeightLandscape = 718;

bool isNumeric(FieldType type) {
    return type == FieldType::Integer || type == FieldType::LargeInt || type == FieldType::Float ||
           type == FieldType::Currency;
}
} // namespace

// Columns start at 1 and keep a gap of 10: widths 100 and 80 give left edges 1 and 111. The first
// one to pass the portrait width turns the page, and the footer offset moves just that once
// because Paisagem is then set. Columns already placed keep their positions.
void TF_Listagem::addColumn(ListagemColuna coluna) {
    const int left = Colunas.isEmpty() ? 1 : Colunas.constLast().left + Colunas.constLast().width + 10;
    coluna.left = left;
    const int right = left + coluna.width;
    if (right > (Paisagem ? LarguraPaisagem : LarguraRetrato) && !Paisagem) {
        Paisagem = true;
        RodapeLeft += DeslocamentoRodape;
    }
    if (right > LarguraPaisagem)
        return;
    Colunas << coluna;
}

void TF_Listagem::CriaRelatorio(Dataset& dataset, const QVector<ListagemColuna>& colunas) {
    // A list read as it is scrolled prints every row of its search, not the ones shown.
    LoadWholeResult(dataset);
    // The dataset is kept by pointer and read again while painting, so it must outlive the
    // report's use. The new columns go after those Colunas already holds.
    dataset_ = &dataset;
    linhas_.reset();
    addColumns(colunas);
}

void TF_Listagem::CriaRelatorio(std::shared_ptr<ListagemLinhas> linhas, const QVector<ListagemColuna>& colunas) {
    dataset_ = nullptr;
    linhas_ = std::move(linhas);
    addColumns(colunas);
}

void TF_Listagem::addColumns(const QVector<ListagemColuna>& colunas) {
    for (const ListagemColuna& c : colunas) {
        // Stops instead of skipping, so a narrower column further on does not slip in out of
        // sequence. The sum repeats the placing rule of addColumn, and the two must change
        // together.
        if (!Colunas.isEmpty() && Colunas.constLast().left + Colunas.constLast().width + 10 + c.width > LarguraPaisagem)
            break;  // this column and the ones after it do not fit
        addColumn(c);
    }
}

int TF_Listagem::linhas() const {
    if (linhas_)
        return linhas_->Linhas();
    return dataset_ && dataset_->Active() ? dataset_->RecordCount() : 0;
}

// Grid column i is taken to be field i of the dataset. The 0 is the left edge, which addColumn
// fills in, and the widths are those on screen, so resizing the grid changes the printout.
void TF_Listagem::CriaRelatorio(TDBGrid& grid) {
    QVector<ListagemColuna> colunas;
    Dataset& dataset = grid.DataSet();
    for (int i = 0; i < dataset.FieldCount(); ++i) {
        if (grid.isColumnHidden(i))
            continue;
        const Field& field = dataset.Fields(i);
        colunas << ListagemColuna{grid.model()->headerData(i, Qt::Horizontal).toString(), field.FieldName(), 0,
                                  grid.columnWidth(i), isNumeric(field.DataType())};
    }
    CriaRelatorio(dataset, colunas);
}

// Portrait gives (1047 - 60 - 22 - 30) / 18 = 51 rows and landscape 33. The lower limit of 1
// protects the division in Paginas.
int TF_Listagem::rowsPerPage() const {
    const int height = Paisagem ? kPageHeightLandscape : kPageHeightPortrait;
    return qMax(1, (height - kHeader - kColumnHeader - kFooter) / kRow);
}

bool TF_Listagem::temTotais() const {
    return std::any_of(Colunas.begin(), Colunas.end(), [](const ListagemColuna& c) { return c.soma; });
}

double TF_Listagem::Soma(const QString& campo) const {
    if (linhas_)
        return linhas_->Soma(campo);
    return dataset_ ? SumColumn(*dataset_, campo) : 0;
}

QString TF_Listagem::textoCelula(const ListagemColuna& c, const Dataset& rows, int row) const {
    const int column = rows.FieldIndex(c.campo);
    // A column whose field the rows lack prints blank instead of failing.
    if (column < 0)
        return {};
    const QVariant valor = rows.ValueAt(row, column);
    if (!c.formato.isEmpty() && !valor.isNull())
        return FormatFloat(c.formato, valor.toDouble());
    // As the list shows it: the column's display format, Brazilian amounts and dates.
    return DisplayText(rows.Fields(column), valor);
}

int TF_Listagem::Paginas() const {
    const int rows = linhas();
    if (rows == 0)
        return ImprimeVazio ? 1 : 0;
    // The "Total" line takes the place of one more row.
    const int lines = rows + (temTotais() ? 1 : 0);
    // Rounds up. In portrait, 51 rows fill one page, but with totals they make 52 lines and so two
    // pages, the second holding just the "Total" line.
    return (lines + rowsPerPage() - 1) / rowsPerPage();
}

QPageLayout::Orientation TF_Listagem::Orientacao() const {
    return Paisagem ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void TF_Listagem::F_Relatorio_DefaultBeforePrint() const {
    QRImage1.Carrega(Sessao);
}

// Pages count from 1. In portrait, page 2 of 60 rows starts at row 51 and holds 9.
void TF_Listagem::PintaPagina(QPainter& p, int page) const {
    F_Relatorio_DefaultBeforePrint();
    const int pages = Paginas();
    const int per = rowsPerPage();
    const int total = linhas();
    const int firstRow = (page - 1) * per;
    const int rows = qBound(0, total - firstRow, per);
    // The page's rows: those of the dataset, or the page read of the rows painted so.
    const Dataset* pageRows = dataset_;
    int pageFirst = firstRow;
    // A page with just the "Total" line has no rows to read, so the source is not asked for an
    // empty page. The rows it returns are numbered from 0, unlike the dataset's.
    if (linhas_ && rows > 0) {
        pageRows = &linhas_->Pagina(firstRow, rows);
        pageFirst = 0;
    }
    const int width = Paisagem ? LarguraPaisagem : LarguraRetrato;
    const int height = Paisagem ? kPageHeightLandscape : kPageHeightPortrait;
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(Qt::black);

    if (!QRImage1.Picture.isNull())
        p.drawImage(QRect(0, 4, 150, 48), QRImage1.Picture);
    QFont title = font;
    title.setPixelSize(16);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 10, width, 30), Qt::AlignRight | Qt::AlignVCenter, QRLabel1);
    p.setFont(font);
    if (!Subtitulo.isEmpty())
        p.drawText(QRect(160, 40, width - 160, 18), Qt::AlignRight | Qt::AlignVCenter, Subtitulo);

    int y = kHeader;
    QFont bold = font;
    bold.setBold(true);
    p.fillRect(QRect(0, y, width, kColumnHeader), QColor(192, 192, 192));
    p.setFont(bold);
    for (const ListagemColuna& c : Colunas)
        p.drawText(QRect(c.left, y, c.width, kColumnHeader), (c.direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                   c.titulo);
    p.setFont(font);
    y += kColumnHeader;
    for (int r = 0; r < rows; ++r, y += kRow) {
        for (const ListagemColuna& c : Colunas) {
            const QString text = textoCelula(c, *pageRows, pageFirst + r);
            // Long text is cut with an ellipsis at the column width, so it does not run into the
            // next column.
            const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, c.width);
            p.drawText(QRect(c.left, y, c.width, kRow), (c.direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                       shown);
        }
    }

    // Paginas reserved a line for the total, so the last page has room below its rows. An empty
    // report printed through ImprimeVazio gets the line too.
    if (page == pages && temTotais() && rows < per) {
        p.setFont(bold);
        p.drawLine(0, y, width, y);
        bool rotulo = false;
        for (const ListagemColuna& c : Colunas) {
            if (!c.soma)
                continue;
            if (!rotulo) {
                // The label is written once, in the space left of the first summed column and at
                // least 40 wide.
                p.drawText(QRect(0, y, qMax(40, c.left - 10), kRow), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Total"));
                rotulo = true;
            }
            const QString soma = FormatFloat(c.formato.isEmpty() ? QStringLiteral("##,##0.00") : c.formato, Soma(c.campo));
            p.drawText(QRect(c.left, y, c.width, kRow), Qt::AlignRight | Qt::AlignVCenter, soma);
        }
        p.setFont(font);
    }

    // Measured from the page bottom, not from the last row, so it stays put on a short page. In
    // portrait the text starts at 1023 and its rule at 1019, below a full page of rows that ends
    // at 1000.
    const int footer = height - kFooter + 6;
    p.drawLine(0, footer - 4, width, footer - 4);
    p.drawText(QRect(0, footer, 300, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("PRAXO - Sistemas Corporativos"));
    // The issue time ends where the user name starts, at RodapeLeft, so both move together when
    // the page turns to landscape.
    p.drawText(QRect(RodapeLeft - 200, footer, 200, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Emissão: ") + Emissao.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    if (!Usuario.isEmpty())
        p.drawText(QRect(RodapeLeft, footer, 160, 20), Qt::AlignLeft | Qt::AlignVCenter, Usuario);
    p.drawText(QRect(width - 110, footer, 110, 20), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Página: %1 de %2").arg(page).arg(pages));
}

void TF_Listagem::Preview(QWidget* parent) const {
    TF_Preview preview(parent);
    preview.Execute(*this);
}

} // namespace praxo

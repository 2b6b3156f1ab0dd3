/*
 * Lays out the problem log of a payment file as pages of fixed-height lines. The constructor
 * flattens the log rows into printable lines, and page count, page text and painting then slice
 * that one list with the same lines-per-page figure, which keeps them in agreement. The session
 * pointer has to be set before a page is painted, because the logo is loaded during painting;
 * MostraLogRemessaPagfor sets it before it starts the viewer.
 */
#include "LogRemessaPagforReport.h"

#include "QuebraTexto.h"

#include "forms/base/TF_Preview.h"

#include "records/FieldRules.h"

#include <QPainter>

#include <algorithm>

namespace praxo {
namespace {

constexpr int kLinha = 16;
constexpr int kLogo = 3 * kLinha;    // the header band: logo at the left, title at the right
// With 16 units a line this is 48 + 64 = 112, the y where the column titles end and the first row
// begins.
constexpr int kTopo = kLogo + 4 * kLinha;  // the band, three header labels, column titles
constexpr int kRodape = 2 * kLinha;
const int kColunas[] = {0, 80, 200, 420};  // x of Chave, Título, Fornecedor, Observação

QFont fonte(bool negrito, int pontos = 8) {
    QFont f(QStringLiteral("Sans Serif"), pontos);
    f.setBold(negrito);
    return f;
}

} // namespace

LogRemessaPagforReport::LogRemessaPagforReport(pagamento::LogReportHeader header, std::vector<pagamento::LogRow> rows)
    : header_(std::move(header)) {
    // Width left for the observation column. It has to match the width PintaPagina gives that
    // column, and the font has to be the one used there, or wrapped lines would no longer fit.
    const int largura = TamanhoPagina().width() - 2 * Margem() - kColunas[3];
    for (const pagamento::LogRow& r : rows) {
        const QString fornecedor = records::NumberText(r.codigoFornecedor) +
                                   (r.razaoSocial.isEmpty() ? QString() : QStringLiteral(" - ") + r.razaoSocial);
        const QStringList observacao = QuebraTexto(r.observacao, fonte(false), largura);
        // Only the first wrapped line carries key, title and supplier; the following ones leave
        // them blank. An empty observation still yields one line, so the row is not lost. A long
        // one may continue on the next page.
        for (int i = 0; i < observacao.size(); ++i)
            linhas_.push_back({i == 0 ? QStringList{records::NumberText(r.sequencialTituloPagar), r.numeroTitulo, fornecedor,
                                                    observacao[i]}
                                      : QStringList{QString(), QString(), QString(), observacao[i]}});
    }
}

int LogRemessaPagforReport::linhasPorPagina() const {
    // At least 1, because Paginas divides by this value and a very short page could otherwise give
    // zero or less.
    return std::max(1, (TamanhoPagina().height() - 2 * Margem() - kTopo - kRodape) / kLinha);
}

int LogRemessaPagforReport::Paginas() const {
    const int n = int(linhas_.size());
    // Rounds up: with 40 lines a page, 81 lines give (81 + 39) / 40 = 3 pages. An empty log still
    // has one page, with header and footer only.
    return std::max(1, (n + linhasPorPagina() - 1) / linhasPorPagina());
}

// Repeats the header, slice and footer of PintaPagina as text, so a change to one needs the same
// change in the other.
QStringList LogRemessaPagforReport::Textos(int pagina) const {
    QStringList t{Titulo(), QStringLiteral("Empresa: ") + header_.empresa,
                  QStringLiteral("Data Pagamento: ") + header_.dataPagamento,
                  QStringLiteral("Número Pagamento: ") + header_.numeroPagamento,
                  QStringLiteral("Chave | Título | Fornecedor | Observação")};
    // Pages count from 1: with 40 lines a page, page 2 starts at index 40.
    const int de = (pagina - 1) * linhasPorPagina();
    for (int i = de; i < std::min<int>(de + linhasPorPagina(), int(linhas_.size())); ++i)
        t << linhas_[size_t(i)].colunas.join(QStringLiteral(" | "));
    t << QStringLiteral("Emissão: ") + header_.emissao << QStringLiteral("Página %1 de %2").arg(pagina).arg(Paginas());
    return t;
}

void LogRemessaPagforReport::PintaPagina(QPainter& p, int pagina) const {
    const int largura = TamanhoPagina().width() - 2 * Margem();
    const int altura = TamanhoPagina().height() - 2 * Margem();
    auto texto = [&p](int x, int y, int w, const QString& s, const QFont& f, Qt::Alignment a = Qt::AlignLeft) {
        p.setFont(f);
        p.drawText(QRect(x, y, w, kLinha), a | Qt::AlignVCenter | Qt::TextSingleLine, s);
    };
    QRImage1.Carrega(Sessao);
    // Without a picture the box at the left stays blank and the title keeps its place.
    if (!QRImage1.Picture.isNull())
        p.drawImage(QRect(0, 0, 3 * kLogo, kLogo), QRImage1.Picture);
    p.setFont(fonte(true, 11));
    p.drawText(QRect(0, 0, largura, kLogo), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, Titulo());
    texto(0, kLogo, largura, QStringLiteral("Empresa: ") + header_.empresa, fonte(false));
    texto(0, kLogo + kLinha, largura, QStringLiteral("Data Pagamento: ") + header_.dataPagamento, fonte(false));
    texto(0, kLogo + 2 * kLinha, largura, QStringLiteral("Número Pagamento: ") + header_.numeroPagamento, fonte(false));
    const QStringList titulos{QStringLiteral("Chave"), QStringLiteral("Título"), QStringLiteral("Fornecedor"),
                              QStringLiteral("Observação")};
    for (int c = 0; c < 4; ++c)
        texto(kColunas[c], kLogo + 3 * kLinha, (c < 3 ? kColunas[c + 1] : largura) - kColunas[c], titulos[c], fonte(true));
    p.drawLine(0, kTopo, largura, kTopo);
    const int de = (pagina - 1) * linhasPorPagina();
    int y = kTopo;
    for (int i = de; i < std::min<int>(de + linhasPorPagina(), int(linhas_.size())); ++i, y += kLinha)
        for (int c = 0; c < 4; ++c)
            texto(kColunas[c], y, (c < 3 ? kColunas[c + 1] : largura) - kColunas[c], linhas_[size_t(i)].colunas[c],
                  fonte(false));
    // The footer takes the last line, with its rule 2 units above. The two lines held back by
    // kRodape keep a full page of rows clear of both.
    const int rodape = altura - kLinha;
    p.drawLine(0, rodape - 2, largura, rodape - 2);
    texto(0, rodape, largura / 2, QStringLiteral("Emissão: ") + header_.emissao, fonte(false));
    texto(largura / 2, rodape, largura / 2, QStringLiteral("Página %1 de %2").arg(pagina).arg(Paginas()), fonte(false),
          Qt::AlignRight);
}

void MostraLogRemessaPagfor(Session& sessao, const pagamento::LogReportHeader& header,
                            const std::vector<pagamento::LogRow>& rows) {
    LogRemessaPagforReport report(header, rows);
    report.Sessao = &sessao;
    // Declared after the report, so it is destroyed first and does not outlive the report it
    // shows.
    TF_Preview viewer;
    viewer.Execute(report);
}

} // namespace praxo

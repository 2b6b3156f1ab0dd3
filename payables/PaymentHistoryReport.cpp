/*
 * Lays out one title's payment history and paints it page by page. All of it comes from the
 * HistoricoPagamento handed over at construction, which these methods only read, so pages can be
 * painted in any order. linhasPorPagina decides how many payment lines fit, Paginas turns that
 * into a page count, and PintaPagina and Textos cut the same slice of lines for a page. Textos
 * repeats in words what PintaPagina draws, so a change to one has to be made in the other.
 */
#include "PaymentHistoryReport.h"

#include "platform/NumberFormat.h"

#include <QPainter>

#include <algorithm>

namespace praxo {
namespace {

// Row step and also the height of each text rectangle in PintaPagina, so a larger font needs a
// larger value here.
constexpr int kLinha = 16;
constexpr int kCabecalho = 110;  // header band: title, the title's data and the column titles
// Has to hold the 8-unit gap and up to five rows from resumo: 8 + 5 * 16 = 88. A sixth row would
// need 104 and overrun the band.
constexpr int kResumo = 100;     // summary band after the last line
constexpr int kRodape = 30;

struct Coluna {
    const char* titulo;
    int x, largura;
    bool numero;
};
// Cells of a payment line are matched to these columns by index, so the order here must be that of
// HistoricoPagamento::linhas. Each column starts 2 units after the one before it ends (32 + 62 =
// 94, next at 96), so widening one means moving all that follow.
const Coluna kColunas[] = {{"Conc.", 0, 30, false},    {"Data", 32, 62, false},      {"Tipo", 96, 30, false},
                           {"Moeda", 128, 36, false},  {"Bruto", 166, 62, true},     {"Acréscimos", 230, 62, true},
                           {"Descontos", 294, 62, true}, {"Líquido", 358, 62, true}, {"Banco", 422, 34, false},
                           {"Agência", 458, 40, false}, {"Conta", 500, 50, false},   {"Documento", 552, 80, false},
                           {"Usuário", 634, 70, false}};

QString valor(double v) { return FormatFloat(u"#,0.00", v); }

} // namespace

PaymentHistoryReport::PaymentHistoryReport(HistoricoPagamento dados) : dados_(std::move(dados)) {}

std::vector<std::pair<QString, double>> PaymentHistoryReport::resumo() const {
    std::vector<std::pair<QString, double>> r = {{QStringLiteral("Original"), dados_.valor},
                                                 {QStringLiteral("Atualizado"), dados_.atualizado},
                                                 {dados_.rotuloLiquidado.trimmed(), dados_.liquidado}};
    if (dados_.mostraEstrangeiro)
        r.emplace_back(dados_.rotuloEstrangeiro.trimmed(), dados_.liquidadoEstrangeiro);
    r.emplace_back(QStringLiteral("Em Aberto"), dados_.aberto);
    return r;
}

int PaymentHistoryReport::linhasPorPagina() const {
    const int altura = TamanhoPagina().height() - 2 * Margem() - kCabecalho - kRodape;
    // At least one line per page, because Paginas divides by this value.
    return std::max(1, altura / kLinha);
}

int PaymentHistoryReport::Paginas() const {
    const int n = int(dados_.linhas.size());
    const int porPagina = linhasPorPagina();
    // Rounds up, and keeps one page when there are no payments: 41 lines at 20 per page give (41 +
    // 19) / 20 = 3.
    int paginas = std::max(1, (n + porPagina - 1) / porPagina);
    // The summary goes after the last line; a full last page pushes it onto one more.
    const int naUltima = n - (paginas - 1) * porPagina;
    // With 40 lines per page the space is 640: 33 lines need 528 + 100 = 628 and fit, 34 need 644
    // and add a page. On that added page the first index is already past the last line, so only
    // the summary follows the header.
    if (naUltima * kLinha + kResumo > porPagina * kLinha)
        ++paginas;
    return paginas;
}

QStringList PaymentHistoryReport::Textos(int pagina) const {
    QStringList t;
    t << QStringLiteral("Histórico Pagamento") << QStringLiteral("Empresa: ") + dados_.empresa
      << QStringLiteral("N° Título: ") + dados_.numero << QStringLiteral("Fornecedor: ") + dados_.fornecedor
      << QStringLiteral("Vencimento: ") + dados_.vencimento << QStringLiteral("Valor: ") + valor(dados_.valor);
    QStringList titulos;
    for (const Coluna& c : kColunas)
        titulos << QString::fromUtf8(c.titulo);
    t << titulos.join(QLatin1Char(' '));
    const int porPagina = linhasPorPagina();
    // Pages count from 1. The end is cut to the number of lines, so a short last page stops early.
    const int de = (pagina - 1) * porPagina;
    const int ate = std::min(int(dados_.linhas.size()), de + porPagina);
    for (int i = de; i < ate; ++i)
        t << dados_.linhas[size_t(i)].join(QLatin1Char(' '));
    if (pagina == Paginas()) {
        for (const auto& [rotulo, v] : resumo())
            t << rotulo + QLatin1Char(' ') + valor(v);
    }
    t << QStringLiteral("PRAXO - Sistemas Corporativos (RB)")
      << QStringLiteral("Emissão : ") + dados_.emissao.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
      << QStringLiteral("Página %1 de %2").arg(pagina).arg(Paginas());
    return t;
}

void PaymentHistoryReport::PintaPagina(QPainter& p, int pagina) const {
    const int largura = TamanhoPagina().width() - 2 * Margem();
    const int altura = TamanhoPagina().height() - 2 * Margem();
    QFont normal(QStringLiteral("Arial"), 7);
    QFont negrito = normal;
    negrito.setBold(true);
    QFont titulo = negrito;
    titulo.setPointSize(12);
    // Draws one row. TextSingleLine turns a line break inside a value into a space, so a value
    // cannot spill into the row below.
    auto texto = [&p](int x, int y, int w, const QString& s, const QFont& f, int alinha = Qt::AlignLeft) {
        p.setFont(f);
        p.drawText(QRect(x, y, w, kLinha), alinha | Qt::AlignVCenter | Qt::TextSingleLine, s);
    };
    texto(0, 0, largura, QStringLiteral("Histórico Pagamento"), titulo, Qt::AlignHCenter);
    const QString campos[][2] = {{QStringLiteral("Empresa:"), dados_.empresa},
                                 {QStringLiteral("N° Título:"), dados_.numero},
                                 {QStringLiteral("Fornecedor:"), dados_.fornecedor},
                                 {QStringLiteral("Vencimento:"), dados_.vencimento + QStringLiteral("   Valor: ") + valor(dados_.valor)}};
    // Four rows from 24 end at 88, just above the column titles at 110 - 16 - 2 = 92. Another row
    // would run into them unless kCabecalho grows.
    int y = 24;
    for (const auto& c : campos) {
        texto(0, y, 70, c[0], negrito);
        texto(72, y, largura - 72, c[1], normal);
        y += kLinha;
    }
    y = kCabecalho - kLinha - 2;
    for (const Coluna& c : kColunas)
        texto(c.x, y, c.largura, QString::fromUtf8(c.titulo), negrito, c.numero ? Qt::AlignRight : Qt::AlignLeft);
    p.drawLine(0, kCabecalho - 1, largura, kCabecalho - 1);
    y = kCabecalho;
    const int porPagina = linhasPorPagina();
    const int de = (pagina - 1) * porPagina;
    const int ate = std::min(int(dados_.linhas.size()), de + porPagina);
    for (int i = de; i < ate; ++i, y += kLinha) {
        const QStringList& l = dados_.linhas[size_t(i)];
        // Stops at the shorter of the two lists: a line with fewer cells leaves its last columns
        // blank, and extra cells are not drawn.
        for (int c = 0; c < int(std::size(kColunas)) && c < l.size(); ++c)
            texto(kColunas[c].x, y, kColunas[c].largura, l[c], normal, kColunas[c].numero ? Qt::AlignRight : Qt::AlignLeft);
    }
    // y still stands just below the last payment line, or at the top of the band when this page
    // has none, so the summary follows on directly.
    if (pagina == Paginas()) {
        y += 8;
        for (const auto& [rotulo, v] : resumo()) {
            texto(largura - 260, y, 120, rotulo, negrito);
            texto(largura - 140, y, 120, valor(v), normal, Qt::AlignRight);
            y += kLinha;
        }
    }
    // The footer text and its rule take the bottom 18 units, within the 30 that linhasPorPagina
    // sets aside as kRodape.
    const int rodape = altura - kLinha;
    p.drawLine(0, rodape - 2, largura, rodape - 2);
    texto(0, rodape, 250, QStringLiteral("PRAXO - Sistemas Corporativos (RB)"), normal);
    texto(260, rodape, 200, QStringLiteral("Emissão : ") + dados_.emissao.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), normal);
    texto(largura - 120, rodape, 120, QStringLiteral("Página %1 de %2").arg(pagina).arg(Paginas()), normal, Qt::AlignRight);
}

} // namespace praxo

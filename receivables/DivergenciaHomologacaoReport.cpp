/*
 * Lays out and paints a paged report of changed settings with their old and new values. SetLinhas
 * wraps the texts into printed lines and cuts those into pages, each a half-open range of
 * printed-line indices. PintaPagina and Textos wrap the same rows again and read their page's
 * range from the result, so the ranges hold only while linhas_ and the wrapping stay as they were
 * in SetLinhas. PintaPagina draws header, details and footer at fixed positions, and Textos
 * returns the page's texts as strings.
 */
#include "DivergenciaHomologacaoReport.h"

#include <QFont>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace praxo {
namespace {

constexpr int kLinha = 16;       // one text line of the detail band
constexpr int kCabecalho = 204;  // logo, title, the five header fields and the column titles
// Taken off the detail area in SetLinhas; the footer's rule and its text of height 18 have to fit
// in it.
constexpr int kRodape = 26;

struct Coluna {
    int x, largura;
};
// The columns span 0 to 220, 228 to 480 and 488 to 740, with 8 between neighbours. The widths
// serve both wrapping and painting, so changing one also moves the line breaks and the page cuts.
constexpr Coluna kCampo{0, 220};
constexpr Coluna kAntigo{228, 252};
constexpr Coluna kNovo{488, 252};

QFont fonte(int pixels, bool negrito = false) {
    QFont f(QStringLiteral("Sans Serif"));
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}

// The text broken into the lines a column of that width shows (at least one line).
QStringList quebra(const QString& texto, int largura) {
    QStringList linhas;
    // Must match the font PintaPagina uses for the detail lines; text measured with another one
    // could run past its column.
    const QFont f = fonte(11);
    for (const QString& paragrafo : texto.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragrafo, f);
        QTextOption opcao;
        opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opcao);
        layout.beginLayout();
        const qsizetype antes = linhas.size();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width has to be set before textStart and textLength are read, as it decides
            // where the line ends.
            line.setLineWidth(largura);
            linhas << paragrafo.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        // A paragraph that gave no line adds an empty one, so blank lines inside a value keep
        // their place.
        if (linhas.size() == antes)
            linhas << QString();
    }
    return linhas;
}

// One printed line of a detail row: the setting on the row's first line, the two values
// line by line.
struct LinhaVisual {
    // Index of the source row, from which a page starting at this line takes its header.
    int linha = 0;
    QString campo, antigo, novo;
};

std::vector<LinhaVisual> linhasVisuais(const std::vector<LinhaDivergencia>& linhas) {
    std::vector<LinhaVisual> out;
    for (int i = 0; i < int(linhas.size()); ++i) {
        const LinhaDivergencia& l = linhas[size_t(i)];
        const QStringList campo = quebra(l.campo, kCampo.largura);
        const QStringList antigo = quebra(l.valorAntigo, kAntigo.largura);
        const QStringList novo = quebra(l.valorNovo, kNovo.largura);
        const qsizetype n = std::max({campo.size(), antigo.size(), novo.size()});
        // value(k) gives an empty string past the end of a shorter column: with 1, 3 and 2 lines
        // the row takes 3 printed lines, the last showing only the old value.
        for (qsizetype k = 0; k < n; ++k)
            out.push_back({i, campo.value(k), antigo.value(k), novo.value(k)});
    }
    return out;
}

} // namespace

void DivergenciaHomologacaoReport::SetLinhas(std::vector<LinhaDivergencia> linhas) {
    linhas_ = std::move(linhas);
    const std::vector<LinhaVisual> visuais = linhasVisuais(linhas_);
    // With 950 between the margins, (950 - 204 - 26) / 16 gives 45 lines a page, so 100 printed
    // lines make [0,45), [45,90) and [90,100). The minimum of 1 keeps the loop below advancing
    // when the bands leave no room.
    const int porPagina = std::max(1, (TamanhoPagina().height() - 2 * Margem() - kCabecalho - kRodape) / kLinha);
    paginas_.clear();
    for (int i = 0; i < int(visuais.size()); i += porPagina)
        paginas_.push_back({i, std::min<int>(int(visuais.size()), i + porPagina)});
    if (paginas_.empty())
        paginas_.push_back({});
}

QStringList DivergenciaHomologacaoReport::Textos(int pagina) const {
    QStringList t;
    const std::vector<LinhaVisual> visuais = linhasVisuais(linhas_);
    // Pages count from 1; at() throws std::out_of_range for a number outside the list.
    const Pagina& pg = paginas_.at(size_t(pagina - 1));
    // An empty range has no starting row, so its header shows the labels with blank values. A row
    // continued from the previous page supplies the header again.
    const LinhaDivergencia cabeca = pg.fim > pg.primeira ? linhas_[size_t(visuais[size_t(pg.primeira)].linha)] : LinhaDivergencia{};
    t << Titulo_ << QStringLiteral("Empresa: ") + cabeca.empresa << QStringLiteral("Banco: ") + cabeca.banco
      << QStringLiteral("Agência: ") + cabeca.agencia << QStringLiteral("Conta Corrente: ") + cabeca.conta
      << QStringLiteral("Espécie Cobrança: ") + cabeca.especie
      << QStringLiteral("Campo Alterado | Valor Antigo | Valor Novo");
    for (int i = pg.primeira; i < pg.fim; ++i) {
        const LinhaVisual& v = visuais[size_t(i)];
        t << QStringList{v.campo, v.antigo, v.novo}.join(QStringLiteral(" | "));
    }
    t << QStringLiteral("QUARLEND Software") << QStringLiteral("Usuário: ") + Usuario
      << QStringLiteral("Emissão: ") + Emissao.toString(QStringLiteral("dd/MM/yyyy H:mm"))
      << QStringLiteral("Página %1 de %2").arg(pagina).arg(Paginas());
    return t;
}

// Coordinates start at 0 and span the page less both margins, so the painter's origin is taken to
// be the inner corner of the margins.
void DivergenciaHomologacaoReport::PintaPagina(QPainter& p, int pagina) const {
    const int largura = TamanhoPagina().width() - 2 * Margem();
    const int altura = TamanhoPagina().height() - 2 * Margem();
    const QFont normal = fonte(11), negrito = fonte(11, true), titulo = fonte(16, true);
    // Sets the font on each call, so no text depends on the one drawn before it. TextSingleLine
    // fits because quebra has already done the wrapping.
    auto texto = [&p](const QRect& r, const QString& s, const QFont& f, int alinha = Qt::AlignLeft) {
        p.setFont(f);
        p.drawText(r, alinha | Qt::AlignVCenter | Qt::TextSingleLine, s);
    };
    const std::vector<LinhaVisual> visuais = linhasVisuais(linhas_);
    const Pagina& pg = paginas_.at(size_t(pagina - 1));
    const LinhaDivergencia cabeca = pg.fim > pg.primeira ? linhas_[size_t(visuais[size_t(pg.primeira)].linha)] : LinhaDivergencia{};

    // Header band: the logo centred in its box with its proportions, the title, the row's
    // account and species, the column titles.
    if (LogotipoVisivel && !Logotipo.isNull()) {
        const QSize caixa(largura, 48);
        // A logo of 200 by 100 becomes 96 by 48: the height fills the box and the x position
        // centres the width.
        const QSize tamanho = Logotipo.size().scaled(caixa, Qt::KeepAspectRatio);
        p.drawImage(QRect(QPoint((largura - tamanho.width()) / 2, 0), tamanho), Logotipo);
    }
    texto(QRect(0, 52, largura, 26), Titulo_, titulo, Qt::AlignHCenter);
    const QString rotulos[][2] = {{QStringLiteral("Empresa:"), cabeca.empresa},
                                  {QStringLiteral("Banco:"), cabeca.banco},
                                  {QStringLiteral("Agência:"), cabeca.agencia},
                                  {QStringLiteral("Conta Corrente:"), cabeca.conta},
                                  {QStringLiteral("Espécie Cobrança:"), cabeca.especie}};
    // Five fields of 18 starting at 84 end at 174, clear of the column titles at 182; a sixth
    // would run into them.
    int y = 84;
    for (const auto& r : rotulos) {
        texto(QRect(0, y, 120, 18), r[0], negrito);
        texto(QRect(124, y, largura - 124, 18), r[1], normal);
        y += 18;
    }
    y = kCabecalho - 22;
    texto(QRect(kCampo.x, y, kCampo.largura, 18), QStringLiteral("Campo Alterado"), negrito);
    texto(QRect(kAntigo.x, y, kAntigo.largura, 18), QStringLiteral("Valor Antigo"), negrito);
    // Cut at the right margin where the page ends before the column's own edge at 740.
    texto(QRect(kNovo.x, y, std::min(kNovo.largura, largura - kNovo.x), 18), QStringLiteral("Valor Novo"), negrito);
    p.drawLine(0, kCabecalho - 2, largura, kCabecalho - 2);

    // Detail band.
    y = kCabecalho;
    for (int i = pg.primeira; i < pg.fim; ++i, y += kLinha) {
        const LinhaVisual& v = visuais[size_t(i)];
        texto(QRect(kCampo.x, y, kCampo.largura, kLinha), v.campo, normal);
        texto(QRect(kAntigo.x, y, kAntigo.largura, kLinha), v.antigo, normal);
        texto(QRect(kNovo.x, y, std::min(kNovo.largura, largura - kNovo.x), kLinha), v.novo, normal);
    }

    // Footer band.
    const int rodape = altura - kRodape + 6;
    // The footer text starts 20 above the bottom margin and ends 2 above it, with the rule 3
    // higher than the text.
    p.drawLine(0, rodape - 3, largura, rodape - 3);
    texto(QRect(0, rodape, 160, 18), QStringLiteral("QUARLEND Software"), normal);
    texto(QRect(170, rodape, 230, 18), QStringLiteral("Usuário: ") + Usuario, normal);
    texto(QRect(400, rodape, 200, 18), QStringLiteral("Emissão: ") + Emissao.toString(QStringLiteral("dd/MM/yyyy H:mm")),
          normal);
    texto(QRect(largura - 130, rodape, 130, 18), QStringLiteral("Página %1 de %2").arg(pagina).arg(Paginas()), normal,
          Qt::AlignRight);
}

} // namespace praxo

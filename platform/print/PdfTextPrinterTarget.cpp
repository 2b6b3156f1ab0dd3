/*
 * Draws text-printer jobs onto PDF pages and turns raw printer bytes into such jobs. Both kinds of
 * delivery meet in Entregar, since a raw file is first parsed into a job; its pages join paginas_
 * and escreve redraws the whole list into a fresh AsideFile. That file is handed to arquivo_,
 * which moves it into place or keeps it while held. Reter marks the length of the page list, and
 * Descartar cuts the list back to that mark along with the kept file.
 */
#include "PdfTextPrinterTarget.h"

#include "platform/AsideFile.h"
#include "platform/Errors.h"
#include "platform/Windows1252.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace praxo {

namespace {
// Gives whole-number cells at the common settings: 72 units per column at 10 cpi, 120 per line at
// 6 lpi.
constexpr int kDpi = 720;
constexpr double kMargemPolegadas = 0.25;

double lpiOf(LinhasPorPolegada lpp) { return lpp == LinhasPorPolegada::Oito ? 8.0 : 6.0; }

// A fixed-pitch font whose characters advance exactly 1/cpi inch: sized from its own
// advance, so that text extractors read the columns back from the glyph widths.
QFont fontFor(double cpi, bool negritoLigado) {
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setBold(negritoLigado);
    // Pixel sizes: the page's pixels are the writer's, whatever the screen's resolution is.
    f.setPixelSize(1000);
    const double natural = QFontMetricsF(f).horizontalAdvance(QStringLiteral("MMMMMMMMMM")) / 10;
    // Scales the measured advance to the wanted cell: if M advances 600 at size 1000, a 72-unit
    // cell gives size 120.
    f.setPixelSize(std::max(1, int(std::lround(1000 * (kDpi / cpi) / natural))));
    return f;
}
} // namespace

void PdfTextPrinterTarget::Entregar(const TrabalhoTexto& trabalho) {
    for (const PaginaTexto& p : trabalho.paginas) {
        TrabalhoTexto umaPagina = trabalho;
        // Exactly one page per stored job, which escreve relies on when it takes paginas.front().
        umaPagina.paginas = {p};
        paginas_.push_back(std::move(umaPagina));
    }
    escreve();
}

PdfTextPrinterTarget::PdfTextPrinterTarget(QString caminho) : caminho_(std::move(caminho)) {
    CheckOutputTarget(caminho_);
}

void PdfTextPrinterTarget::EntregarBruto(const QByteArray& conteudo, const QString& nome) {
    Entregar(TrabalhoDeConteudoBruto(conteudo, nome));
}

void PdfTextPrinterTarget::Reter() {
    antes_ = paginas_.size();
    arquivo_.Reter();
}

void PdfTextPrinterTarget::Descartar() {
    paginas_.resize(antes_);
    arquivo_.Descartar();
}

void PdfTextPrinterTarget::escreve() {
    auto guardado = std::make_unique<AsideFile>(caminho_);
    AsideFile& arquivo = *guardado;
    {
    QPdfWriter writer(&arquivo.Device());
    writer.setResolution(kDpi);
    writer.setCreator(QStringLiteral("PRAXO - Sistemas Corporativos"));
    std::unique_ptr<QPainter> p;
    for (std::size_t i = 0; i < paginas_.size(); ++i) {
        const TrabalhoTexto& t = paginas_[i];
        const double base = CaracteresPorPolegada(t.fontePadrao);
        const double largura = t.colunas / base + 2 * kMargemPolegadas;
        const double altura = t.linhas / lpiOf(t.lpp) + 2 * kMargemPolegadas;
        // Set before begin or newPage, so that it applies to the page about to open. 80 columns at
        // 10 cpi and 66 lines at 6 lpi give 8.5 by 11.5 inches, or 612 by 828 points.
        writer.setPageSize(QPageSize(QSizeF(largura * 72, altura * 72), QPageSize::Point, QString(),
                                     QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        if (!p) {
            p = std::make_unique<QPainter>();
            if (!p->begin(&writer))
                throw Error(QStringLiteral("Não foi possível criar o PDF %1.").arg(caminho_));
            writer.setTitle(t.titulo);
        } else {
            writer.newPage();
        }
        const double alturaLinha = kDpi / lpiOf(t.lpp);
        const double margem = kMargemPolegadas * kDpi;
        for (const CelulaTexto& c : t.paginas.front().celulas) {
            const double cpi = CaracteresPorPolegada(c.fontes, t.fontePadrao);
            p->setFont(fontFor(cpi, c.fontes & negrito));
            // Columns step by the job's default pitch even for condensed text: column 11 at 10 cpi
            // starts at 180 + 720 = 900.
            const double x = margem + (c.coluna - 1) * kDpi / base;
            const double y = margem + c.linha * alturaLinha - alturaLinha * 0.2;
            p->drawText(QPointF(x, y), c.texto);
        }
    }
    // With no pages to draw, no painter was created.
    if (p)
        p->end();
    }
    arquivo_.Guarda(std::move(guardado));
}

TrabalhoTexto TrabalhoDeConteudoBruto(const QByteArray& conteudo, const QString& nome) {
    TrabalhoTexto t;
    t.titulo = nome;
    t.fontePadrao = TamanhoFonte::S10cpp;
    t.colunas = 80;
    t.linhas = 66;
    t.paginas.emplace_back();
    FontesTexto fontes = 0;
    int linha = 1;
    QByteArray texto;
    // Blank lines make no cell but still count in linha, so the text below keeps its place.
    auto fechaLinha = [&] {
        if (!texto.isEmpty())
            t.paginas.back().celulas.push_back({linha, 1, fromWindows1252(texto), fontes});
        texto.clear();
    };
    for (qsizetype i = 0; i < conteudo.size(); ++i) {
        const char c = conteudo[i];
        if (c == 27) {  // ESC and the command letter after it
            ++i;
            if (i < conteudo.size() && conteudo[i] == 'M')
                fontes = (fontes & ~comp17) | comp12;
            else if (i < conteudo.size() && conteudo[i] == 'P')
                fontes &= ~comp12;
        } else if (c == 15) {
            fontes |= comp17;
        } else if (c == 18) {
            fontes &= ~comp17;
        } else if (c == '\r') {
        } else if (c == '\n') {
            fechaLinha();
            if (++linha > t.linhas) {
                t.paginas.emplace_back();
                linha = 1;
            }
        } else if (c == 12) {
            fechaLinha();
            t.paginas.emplace_back();
            linha = 1;
        } else {
            texto.append(c);
        }
    }
    fechaLinha();
    // The widest line decides the page width.
    int largura = 80;
    // Widths are counted in 10 cpi columns: 120 characters at 12 cpi need 100, plus one to cover
    // the truncation.
    for (const PaginaTexto& p : t.paginas)
        for (const CelulaTexto& c : p.celulas)
            largura = std::max<int>(largura, int(c.texto.size() * 10 / CaracteresPorPolegada(c.fontes, t.fontePadrao)) + 1);
    t.colunas = largura;
    // A closing form feed leaves an empty last page, dropped here; a file without text ends with
    // no pages.
    std::erase_if(t.paginas, [](const PaginaTexto& p) { return p.celulas.empty(); });
    return t;
}

} // namespace praxo

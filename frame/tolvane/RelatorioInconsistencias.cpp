/*
 * Prints a dataset of inconsistencies as pages of six columns. The constructor walks the dataset
 * once and copies it into ready-made text lines, so paging and painting no longer touch the
 * dataset. Page count, page text and painting share linhasPorPagina, and each page is a slice of
 * the same list of lines.
 */
#include "RelatorioInconsistencias.h"

#include "QuebraTexto.h"

#include "platform/Dataset.h"
#include "platform/DateFormat.h"
#include "platform/DisplayFormat.h"

#include <QPainter>

#include <algorithm>

namespace praxo {
namespace {

constexpr int kLinha = 16;
constexpr int kTopo = 4 * kLinha;  // title, company, period, column titles
constexpr int kRodape = 2 * kLinha;
// A column reaches to the next x, so Data is 140 - 60 = 80 wide; the last one runs to the right
// margin.
const int kColunas[] = {0, 60, 140, 240, 330, 440};  // x of Empresa, Data, Chave, Espécie, Documento, Descrição
const char* const kTitulos[] = {"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"};
// Fields of the first five columns, in the order of kTitulos. The sixth, the error description, is
// read separately because it wraps.
const char* const kCampos[] = {"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO"};

QFont fonte(bool negrito, int pontos = 8) {
    QFont f(QStringLiteral("Sans Serif"), pontos);
    f.setBold(negrito);
    return f;
}

QString rodapeEsquerdo() { return QStringLiteral("PRAXO - Sistemas Corporativos"); }

} // namespace

RelatorioInconsistencias::RelatorioInconsistencias(Dataset& d, QString empresa, QString periodo, QDate emissao)
    : empresa_(std::move(empresa)), periodo_(std::move(periodo)), emissao_(emissao) {
    // Must equal the width larguraDe gives the last column in PintaPagina, since the description
    // is wrapped here and only drawn there.
    const int largura = TamanhoPagina().width() - 2 * Margem() - kColunas[5];
    // Moves the caller's dataset from its first row to the end and leaves it there.
    for (d.First(); !d.Eof(); d.Next()) {
        QStringList colunas;
        for (const char* campo : kCampos) {
            const Field& f = d.FieldByName(QLatin1String(campo));
            colunas << DisplayText(f, f.Value());
        }
        const QStringList erro = QuebraTexto(d.FieldByName(QStringLiteral("DESCRICAO_ERRO")).AsString(), fonte(false), largura);
        // Continuation lines get five blank cells, so the text stays under Descrição and every
        // line has the six cells PintaPagina indexes. The conditional yields a temporary list, so
        // appending the description does not alter colunas.
        for (int i = 0; i < erro.size(); ++i)
            linhas_.push_back((i == 0 ? colunas : QStringList{{}, {}, {}, {}, {}}) << erro[i]);
    }
}

int RelatorioInconsistencias::linhasPorPagina() const {
    // Never below 1, as Paginas divides by it.
    return std::max(1, (TamanhoPagina().height() - 2 * Margem() - kTopo - kRodape) / kLinha);
}

int RelatorioInconsistencias::Paginas() const {
    const int n = int(linhas_.size());
    // Division rounded up: 50 lines a page and 101 lines give 150 / 50 = 3. No lines at all still
    // give one page.
    return std::max(1, (n + linhasPorPagina() - 1) / linhasPorPagina());
}

QStringList RelatorioInconsistencias::Textos(int pagina) const {
    QStringList titulos;
    // The titles hold accented letters as UTF-8 bytes, so a Latin-1 conversion would garble them.
    for (const char* t : kTitulos)
        titulos << QString::fromUtf8(t);
    QStringList t{Titulo(), QStringLiteral("Empresa: ") + empresa_, QStringLiteral("Período: ") + periodo_,
                  titulos.join(QStringLiteral(" | "))};
    // The first page is 1, hence the minus one; std::min ends the last page where the lines run
    // out.
    const int de = (pagina - 1) * linhasPorPagina();
    for (int i = de; i < std::min<int>(de + linhasPorPagina(), int(linhas_.size())); ++i)
        t << linhas_[size_t(i)].join(QStringLiteral(" | "));
    t << rodapeEsquerdo() << QStringLiteral("Emissão: ") + FormatDate(emissao_) << QStringLiteral("Pag.: %1").arg(pagina);
    return t;
}

// Draws from the origin over the page size less both margins. Header, rows and footer follow the
// same order as Textos, and the two need to change together.
void RelatorioInconsistencias::PintaPagina(QPainter& p, int pagina) const {
    const int largura = TamanhoPagina().width() - 2 * Margem();
    const int altura = TamanhoPagina().height() - 2 * Margem();
    auto texto = [&p](int x, int y, int w, const QString& s, const QFont& f, Qt::Alignment a = Qt::AlignLeft) {
        p.setFont(f);
        p.drawText(QRect(x, y, w, kLinha), a | Qt::AlignVCenter | Qt::TextSingleLine, s);
    };
    // Column 4 ends where column 5 starts, 440 - 330 = 110 wide; column 5 has no successor and
    // takes the rest of the page width.
    auto larguraDe = [largura](int c) { return (c < 5 ? kColunas[c + 1] : largura) - kColunas[c]; };
    texto(0, 0, largura, Titulo(), fonte(true, 11), Qt::AlignHCenter);
    texto(0, kLinha, largura, QStringLiteral("Empresa: ") + empresa_, fonte(false));
    texto(0, 2 * kLinha, largura, QStringLiteral("Período: ") + periodo_, fonte(false));
    for (int c = 0; c < 6; ++c)
        texto(kColunas[c], 3 * kLinha, larguraDe(c), QString::fromUtf8(kTitulos[c]), fonte(true));
    p.drawLine(0, kTopo, largura, kTopo);
    const int de = (pagina - 1) * linhasPorPagina();
    int y = kTopo;
    for (int i = de; i < std::min<int>(de + linhasPorPagina(), int(linhas_.size())); ++i, y += kLinha)
        for (int c = 0; c < 6; ++c)
            texto(kColunas[c], y, larguraDe(c), linhas_[size_t(i)][c], fonte(false));
    // The footer sits on the last line, below a rule; kRodape reserves two lines so that a full
    // page of rows ends above them.
    const int rodape = altura - kLinha;
    p.drawLine(0, rodape - 2, largura, rodape - 2);
    texto(0, rodape, largura / 3, rodapeEsquerdo(), fonte(false));
    texto(largura / 3, rodape, largura / 3, QStringLiteral("Emissão: ") + FormatDate(emissao_), fonte(false), Qt::AlignHCenter);
    texto(2 * largura / 3, rodape, largura / 3, QStringLiteral("Pag.: %1").arg(pagina), fonte(false), Qt::AlignRight);
}

} // namespace praxo

/*
 * Builds the printed listing of issued cheques in two stages. LeRelacao fetches the rows in the
 * order the report needs, and the constructor turns them into headings, details and sums, then
 * cuts that sequence into pages. PintaPagina afterwards just draws a finished page, so the page
 * count is known before painting starts. The line height and header height are shared by the page
 * cutting and the drawing and must stay common to both.
 */
#include "ChequeListing.h"

#include "database/Query.h"
#include "platform/Field.h"
#include "platform/NumberFormat.h"

#include <QFont>
#include <QPainter>
#include <QStringList>

namespace praxo::cheque {

namespace {

constexpr int kAlturaLinha = 14;
constexpr int kCabecalho = 90;
const int kColunas[] = {0, 80, 170, 260, 330, 400, 620};  // x of each column

// Writes the keys as a PostgreSQL array literal, such as {12,15}. An empty list gives {}, which
// ANY matches with no row.
QString arrayOf(const std::vector<qint64>& keys) {
    QStringList parts;
    for (qint64 k : keys)
        parts << QString::number(k);
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString valor(double v) { return FormatFloat(u"###,###,##0.00", v); }

} // namespace

std::vector<LinhaRelacao> LeRelacao(Session& session, const std::vector<qint64>& movimentos) {
    Query q(session, QStringLiteral("Q_Relatorio"));
    // The first half gives a row per paid title, taking the supplier's data or, without a
    // supplier, the customer's. The second adds cheques with no payment of a title numbered above
    // zero, using the payee as name and 0 as supplier code. ORDER BY counts columns: 11 is the
    // date, 4 the supplier, 1 the document, 12 the movement and 7 the title, so inserting a column
    // means renumbering it.
    q.SQL = QStringLiteral(
        "SELECT m.documento,"
        "       CASE WHEN t.codigo_cliente IS NULL THEN f.codigo_conta_contabil ELSE c.codigo_conta_contabil END"
        "         AS codigo_conta_contabil,"
        "       CASE WHEN t.codigo_fornecedor IS NULL THEN c.razao_social ELSE f.razao_social END"
        "         AS razao_social_fornecedor,"
        "       CASE WHEN t.codigo_fornecedor IS NULL THEN t.codigo_cliente ELSE t.codigo_fornecedor END"
        "         AS codigo_fornecedor,"
        "       m.nominal, p.valor_liquido AS valor, t.sequencial_titulo_pagar, t.numero_titulo,"
        "       t.numero_titulo_banco, t.data_vencimento, m.data, m.sequencial_movimento_bancario AS movimento"
        "  FROM praxo_fin.movimento_bancario m"
        "  JOIN praxo_fin.pagamento_titulo p ON p.sequencial_movimento_bancario = m.sequencial_movimento_bancario"
        "  JOIN praxo_fin.titulo_pagar t ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar"
        "  LEFT JOIN praxo_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor"
        "  LEFT JOIN praxo_fin.cliente c ON c.codigo_cliente = t.codigo_cliente"
        " WHERE m.sequencial_movimento_bancario = ANY(:movimentos::bigint[])"
        " UNION ALL "
        "SELECT m.documento, 0, m.nominal, 0, m.nominal, m.valor, 0, NULL, NULL, NULL, m.data,"
        "       m.sequencial_movimento_bancario"
        "  FROM praxo_fin.movimento_bancario m"
        " WHERE m.sequencial_movimento_bancario = ANY(:movimentos::bigint[])"
        "   AND NOT EXISTS (SELECT 1 FROM praxo_fin.pagamento_titulo p"
        "                    WHERE p.sequencial_movimento_bancario = m.sequencial_movimento_bancario"
        "                      AND p.sequencial_titulo_pagar > 0)"
        " ORDER BY 11, 4, 1, 12, 7");
    q.ParamByName(QStringLiteral("movimentos"), arrayOf(movimentos));
    q.Open();
    std::vector<LinhaRelacao> out;
    for (q.First(); !q.Eof(); q.Next()) {
        auto s = [&](const char* c) { return q.FieldByName(QLatin1String(c)).AsString(); };
        auto n = [&](const char* c) { return qint64(q.FieldByName(QLatin1String(c)).AsFloat()); };
        auto d = [&](const char* c) { return q.FieldByName(QLatin1String(c)).AsDateTime().date(); };
        // The values fill LinhaRelacao by position, so they must follow the order of its fields;
        // swapping two texts would still compile.
        out.push_back({s("documento"), n("codigo_conta_contabil"), s("razao_social_fornecedor"), n("codigo_fornecedor"),
                       s("nominal"), q.FieldByName(QStringLiteral("valor")).AsFloat(), n("sequencial_titulo_pagar"),
                       s("numero_titulo"), s("numero_titulo_banco"), d("data_vencimento"), d("data")});
    }
    return out;
}

TF_Rel_Cheque_Emitido::TF_Rel_Cheque_Emitido(QString banco, std::vector<LinhaRelacao> linhas)
    : banco_(std::move(banco)) {
    // Lines first, then pages: a group's lines may run over a page break.
    std::vector<Linha> todas;
    // Groups are found by comparing neighbouring supplier codes, so the result depends on the
    // order of the rows. Suppliers 5, 5, 8 with amounts 10, 20, 7 give a heading, two details and
    // the sum 30, then a heading, one detail and the sum 7, and last the total 37.
    double total = 0, grupo = 0;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const LinhaRelacao& l = linhas[i];
        if (i == 0 || linhas[i - 1].codigoFornecedor != l.codigoFornecedor) {
            todas.push_back({Linha::Grupo, {QStringLiteral("Fornecedor"), l.fornecedor}});
            grupo = 0;
        }
        todas.push_back({Linha::Detalhe,
                         {QString::number(l.contaContabil), l.numeroTitulo, l.numeroTituloBanco,
                          l.data.toString(QStringLiteral("dd/MM/yyyy")), l.documento, l.nominal, valor(l.valor)}});
        grupo += l.valor;
        total += l.valor;
        if (i + 1 == linhas.size() || linhas[i + 1].codigoFornecedor != l.codigoFornecedor)
            todas.push_back({Linha::SomaGrupo, {valor(grupo)}});
    }
    // Added even when there are no rows, so an empty listing still has one page, showing a zero
    // total.
    todas.push_back({Linha::Total, {valor(total)}});
    // With 790 pixels between the margins, (790 - 90) / 14 gives 50 lines; the last is drawn at 90
    // + 49 * 14 = 776, still inside the page.
    const int porPagina = (TamanhoPagina().height() - 2 * Margem() - kCabecalho) / kAlturaLinha;
    // The minimum shortens the last slice: 120 lines at 50 a page are cut at 0, 50, 100 and 120.
    for (std::size_t i = 0; i < todas.size(); i += std::size_t(porPagina))
        paginas_.emplace_back(todas.begin() + qsizetype(i),
                              todas.begin() + qsizetype(std::min(todas.size(), i + std::size_t(porPagina))));
}

int TF_Rel_Cheque_Emitido::Paginas() const { return int(paginas_.size()); }

void TF_Rel_Cheque_Emitido::PintaPagina(QPainter& p, int pagina) const {
    const int largura = TamanhoPagina().width() - 2 * Margem();
    // Sessao is read while painting, not in the constructor, so it can be set on the finished
    // object. QRImage1 is mutable because this method is const.
    QRImage1.Carrega(Sessao);
    if (!QRImage1.Picture.isNull())
        p.drawImage(QRect(0, 0, 96, 32), QRImage1.Picture);
    QFont fonte(QStringLiteral("DejaVu Sans"));
    fonte.setPixelSize(14);
    fonte.setBold(true);
    p.setFont(fonte);
    p.drawText(QRect(0, 0, largura, 20), Qt::AlignHCenter, Titulo());
    fonte.setPixelSize(11);
    fonte.setBold(false);
    p.setFont(fonte);
    p.drawText(0, 40, QStringLiteral("Banco: ") + banco_);
    const QStringList titulos{QStringLiteral("Cta. Contabil"), QStringLiteral("No. Título"),
                              QStringLiteral("No. Tit. Banco"), QStringLiteral("Data"),
                              QStringLiteral("Cheque"), QStringLiteral("Favorecido"), QStringLiteral("Valor")};
    for (int c = 0; c < titulos.size(); ++c)
        p.drawText(kColunas[c], 70, titulos[c]);
    p.drawLine(0, 76, largura, 76);
    int y = kCabecalho;
    // Pages are numbered from 1. A number outside the listing makes at() throw instead of reading
    // past the vector.
    for (const Linha& l : paginas_.at(std::size_t(pagina - 1))) {
        QFont f = fonte;
        f.setItalic(l.tipo == Linha::Grupo || l.tipo == Linha::SomaGrupo);
        f.setBold(l.tipo == Linha::Total);
        p.setFont(f);
        if (l.tipo == Linha::Detalhe) {
            // A detail holds seven texts, one for each column. The last is the amount, left out of
            // this loop because it is aligned to the right margin.
            for (int c = 0; c < l.textos.size() - 1; ++c)
                p.drawText(kColunas[c], y, l.textos[c]);
            // Drawing at a point uses y as the baseline, while a rectangle starts at its top;
            // raising it by 11 keeps the amount level with the other texts of the line.
            p.drawText(QRect(kColunas[6], y - 11, largura - kColunas[6], 14), Qt::AlignRight, l.textos.last());
        } else if (l.tipo == Linha::Grupo) {
            p.drawText(0, y, l.textos[0] + QStringLiteral("  ") + l.textos[1]);
        } else {
            p.drawText(QRect(kColunas[6], y - 11, largura - kColunas[6], 14), Qt::AlignRight, l.textos.last());
        }
        y += kAlturaLinha;
    }
}

} // namespace praxo::cheque

/*
 * Reads the data of cheque receipts and paints them two to a page. LeRecibos gathers amounts,
 * creditor, company and bank in one query, so painting needs no database access. PintaPagina picks
 * the receipts of a page and gives pintaRecibo the top of each half. The itemised amounts come
 * from the payments of the titles, while the sum in words comes from the value of the bank
 * movement itself.
 */
#include "ChequeReceipts.h"

#include "ChequeFace.h"
#include "ChequeWords.h"

#include "database/LookupRoutines.h"
#include "database/Query.h"
#include "platform/Field.h"
#include "platform/NumberFormat.h"

#include <QFont>
#include <QPainter>
#include <QStringList>

namespace praxo::cheque {

namespace {

// Gives an array literal such as {7,9} for the casts in the query; an empty list becomes {} and
// selects no receipt.
QString arrayOf(const std::vector<qint64>& keys) {
    QStringList parts;
    for (qint64 k : keys)
        parts << QString::number(k);
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace

std::vector<Recibo> LeRecibos(Session& session, const std::vector<qint64>& movimentos, qint64 conta, int empresa) {
    // When this setting is 1, titles without a bank are left out of the receipts; it goes into the
    // query as 1 or 0 because the SQL compares it with 0.
    const bool obrigatorioBanco = BuscaConfig(session, QStringLiteral("obrigatorio_banco_pagar")).toInt() == 1;
    Query q(session, QStringLiteral("Q_Recibo"));
    // The first half sums the payments of a movement, grouped also by title description and
    // supplier data, so a cheque paying differing creditors yields several receipts. Titles with
    // origem 'F' pass whatever their kind, others unless their kind is 'REC'. The second half
    // covers movements with no payment of a title numbered above zero: the cheque's value serves
    // as gross and net, and the payee as name. A movement whose titles are all filtered out of the
    // first half does not reappear in the second, because its payments still exist.
    q.SQL = QStringLiteral(
        "SELECT m.sequencial_movimento_bancario, m.codigo_especie_movimento, m.documento, m.data,"
        "       sum(p.valor_bruto) AS valor_bruto, sum(p.acrescimo1) AS acrescimo1, sum(p.acrescimo2) AS acrescimo2,"
        "       sum(p.desconto1) AS desconto1, sum(p.desconto2) AS desconto2, sum(p.valor_liquido) AS valor_liquido,"
        "       m.valor AS liquido, praxo_fin.descricao_titulo(t.sequencial_titulo_pagar) AS razao_social,"
        "       f.endereco || ' ' || f.numero AS endereco, f.uf, f.cidade, f.cgc,"
        "       e.razao_social AS razao_social_empresa, e.cidade AS cidade_empresa,"
        "       praxo_fin.f_titulos_pagos_cheque(m.sequencial_movimento_bancario) AS relacao_titulos,"
        "       b.codigo_banco || ' - ' || b.nome AS nome_banco"
        "  FROM praxo_fin.movimento_bancario m"
        "  JOIN praxo_fin.pagamento_titulo p ON p.sequencial_movimento_bancario = m.sequencial_movimento_bancario"
        "  JOIN praxo_fin.titulo_pagar t ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar"
        "  LEFT JOIN praxo_fin.especie_titulo et ON et.sequencial_especie_titulo = t.sequencial_especie_titulo"
        "  LEFT JOIN praxo_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor"
        "  LEFT JOIN praxo_fis.empresa e ON e.codigo_empresa = t.codigo_empresa"
        "  LEFT JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = m.sequencial_conta_corrente"
        "  LEFT JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia"
        "  LEFT JOIN praxo_fin.banco b ON b.codigo_banco = a.codigo_banco"
        " WHERE m.sequencial_movimento_bancario = ANY(:movimentos::bigint[])"
        "   AND t.codigo_empresa = :empresa AND m.sequencial_conta_corrente = :sequencial_conta_corrente"
        "   AND ((coalesce(et.codigo_especie, '') <> 'REC' AND coalesce(t.origem, '') <> 'F') OR t.origem = 'F')"
        "   AND (:obrigatorio_banco = 0 OR t.codigo_banco IS NOT NULL)"
        " GROUP BY m.sequencial_movimento_bancario, m.codigo_especie_movimento, m.documento, m.data, m.valor,"
        "          praxo_fin.descricao_titulo(t.sequencial_titulo_pagar), f.endereco, f.numero, f.uf, f.cidade, f.cgc,"
        "          e.razao_social, e.cidade, b.codigo_banco, b.nome"
        " UNION ALL "
        "SELECT m.sequencial_movimento_bancario, m.codigo_especie_movimento, m.documento, m.data,"
        "       m.valor, 0, 0, 0, 0, m.valor, m.valor, m.nominal, NULL, NULL, NULL, NULL,"
        "       e.razao_social, e.cidade, praxo_fin.f_titulos_pagos_cheque(m.sequencial_movimento_bancario),"
        "       b.codigo_banco || ' - ' || b.nome"
        "  FROM praxo_fin.movimento_bancario m"
        "  LEFT JOIN praxo_fis.empresa e ON e.codigo_empresa = :empresa"
        "  LEFT JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = m.sequencial_conta_corrente"
        "  LEFT JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia"
        "  LEFT JOIN praxo_fin.banco b ON b.codigo_banco = a.codigo_banco"
        " WHERE m.sequencial_movimento_bancario = ANY(:movimentos::bigint[])"
        "   AND m.sequencial_conta_corrente = :sequencial_conta_corrente"
        "   AND NOT EXISTS (SELECT 1 FROM praxo_fin.pagamento_titulo p"
        "                    WHERE p.sequencial_movimento_bancario = m.sequencial_movimento_bancario"
        "                      AND p.sequencial_titulo_pagar > 0)"
        " ORDER BY 3, 4");
    q.ParamByName(QStringLiteral("movimentos"), arrayOf(movimentos));
    q.ParamByName(QStringLiteral("empresa"), empresa);
    q.ParamByName(QStringLiteral("sequencial_conta_corrente"), conta);
    q.ParamByName(QStringLiteral("obrigatorio_banco"), obrigatorioBanco ? 1 : 0);
    q.Open();
    std::vector<Recibo> out;
    // Columns are read by the names the first half of the union gives them; the second half
    // matches them by position alone, so a column added to one half must be added at the same
    // place in the other.
    for (q.First(); !q.Eof(); q.Next()) {
        auto s = [&](const char* c) { return q.FieldByName(QLatin1String(c)).AsString(); };
        auto v = [&](const char* c) { return q.FieldByName(QLatin1String(c)).AsFloat(); };
        Recibo r;
        r.movimento = qint64(v("sequencial_movimento_bancario"));
        r.documento = s("documento");
        r.data = q.FieldByName(QStringLiteral("data")).AsDateTime().date();
        r.valorBruto = v("valor_bruto");
        r.acrescimo1 = v("acrescimo1");
        r.acrescimo2 = v("acrescimo2");
        r.desconto1 = v("desconto1");
        r.desconto2 = v("desconto2");
        r.valorLiquido = v("valor_liquido");
        r.liquido = v("liquido");
        r.razaoSocial = s("razao_social");
        r.endereco = s("endereco");
        r.uf = s("uf");
        r.cidade = s("cidade");
        r.cgc = s("cgc");
        r.razaoSocialEmpresa = s("razao_social_empresa");
        r.cidadeEmpresa = s("cidade_empresa");
        r.relacaoTitulos = s("relacao_titulos");
        r.nomeBanco = s("nome_banco");
        out.push_back(r);
    }
    return out;
}

// For the city Recife and 5 March 2024 this gives "RECIFE, 05 de MARÇO de 2024". The parts are cut
// from fixed positions of the formatted date, as on the cheque face.
QString LocalDataRecibo(const Recibo& r) {
    const QString data = r.data.toString(QStringLiteral("dd/MM/yyyy"));
    return r.cidadeEmpresa.toUpper() + QStringLiteral(", ") + data.left(2) + QStringLiteral(" de ") +
           NomeMes(data.mid(3, 2).toInt(), true) + QStringLiteral(" de ") + data.mid(6, 4);
}

// Uses liquido, the movement's value, and not valorLiquido, the sum of the payments printed in the
// column of amounts.
QString ImportanciaRecibo(const Recibo& r) { return PalavrasDoValor(r.liquido); }

void TF_Recibo_Cheque::PintaPagina(QPainter& p, int pagina) const {
    // Half the height between the margins is the room for one receipt.
    const int meia = (TamanhoPagina().height() - 2 * Margem()) / 2;
    // Pages count from 1 and hold two receipts: page 2 starts at index 2 and takes 2 and 3. The
    // minimum in the loop leaves the lower half blank when the number of receipts is odd.
    const std::size_t primeiro = std::size_t(pagina - 1) * 2;
    for (std::size_t i = primeiro; i < std::min(recibos_.size(), primeiro + 2); ++i)
        pintaRecibo(p, recibos_[i], int(i - primeiro) * meia);
}

// Heights here are relative to topo. The last line is drawn 458 pixels below it, so half a page
// must be taller than that or the two receipts would overlap.
void TF_Recibo_Cheque::pintaRecibo(QPainter& p, const Recibo& r, int topo) const {
    const int largura = TamanhoPagina().width() - 2 * Margem();
    QFont fonte(QStringLiteral("Courier New"));
    fonte.setStyleHint(QFont::Monospace);
    fonte.setPixelSize(13);
    // Adds topo to the height and sets the font anew for each text, so bold or italic does not
    // carry over to the next call. Drawing directly on the painter skips both, and such calls
    // below must add topo themselves.
    auto texto = [&](int x, int y, const QString& t, bool negrito = false, bool italico = false) {
        QFont f = fonte;
        f.setBold(negrito);
        f.setItalic(italico);
        p.setFont(f);
        p.drawText(x, topo + y, t);
    };
    texto(largura / 2 - 60, 20, QStringLiteral("R E C I B O"), true);
    texto(0, 50, QStringLiteral("NUMERO DO CHEQUE:"), true);
    texto(160, 50, r.documento, true, true);
    texto(0, 70, QStringLiteral("Banco: "), true);
    texto(70, 70, r.nomeBanco, true, true);
    // The labels made of dots continue the one above, for the second surcharge and the second
    // discount.
    const std::pair<const char*, double> valores[] = {
        {"VALOR............... R$", r.valorBruto}, {"ACRÉSCIMOS.......... R$", r.acrescimo1},
        {".....................R$", r.acrescimo2}, {"DESCONTOS........... R$", r.desconto1},
        {".....................R$", r.desconto2},  {"LÍQUIDO............. R$", r.valorLiquido}};
    int y = 100;
    for (const auto& [rotulo, v] : valores) {
        texto(largura - 360, y, QString::fromUtf8(rotulo));
        // Padding to 13 characters lines up the amounts because the font is monospaced: an amount
        // of 8 characters gets five leading spaces.
        texto(largura - 130, y, FormatFloat(u"##,###,##0.00", v).rightJustified(13));
        y += 18;
    }
    y += 10;
    texto(0, y, QStringLiteral("Recebemos de ") + r.razaoSocialEmpresa.toUpper());
    texto(0, y += 22, QStringLiteral("A Importância de :"));
    // The wrapped text is drawn without the helper, so the plain font is set here explicitly.
    p.setFont(fonte);
    // The box starts 13 pixels, the font size, above the baseline, so its first line stands level
    // with the label. It ends 27 below the baseline, clear of the next label at 44.
    const QRect palavras(160, topo + y - 13, largura - 160, 40);
    p.drawText(palavras, Qt::TextWordWrap, ImportanciaRecibo(r));
    texto(0, y += 44, QStringLiteral("Referente a:"));
    p.drawText(QRect(120, topo + y - 13, largura - 120, 40), Qt::TextWordWrap, r.relacaoTitulos);
    // From here the right half of the page holds place and date, the signature line, and under it
    // the creditor's name, address and tax number. y is advanced within the arguments, so moving
    // one of these calls shifts what follows.
    texto(largura / 2, y += 60, LocalDataRecibo(r));
    y += 50;
    p.drawLine(largura / 2, topo + y, largura, topo + y);
    texto(largura / 2, y += 16, r.razaoSocial);
    texto(largura / 2, y += 16, r.endereco);
    texto(largura / 2, y += 16, r.cidade + QStringLiteral(" ") + r.uf);
    texto(largura / 2, y += 16, QStringLiteral("CNPJ/CPF ") + r.cgc);
}

} // namespace praxo::cheque

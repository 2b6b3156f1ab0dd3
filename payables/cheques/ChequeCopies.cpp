/*
 * Turns cheques into fixed-column text copies. LeCopias reads one CopiaCheque per list row,
 * LinhasCopia lays a copy out as lines, and ArquivoCopias numbers the copies and joins their lines
 * into the bytes of the file. Positions come from counted blanks and empty lines, so a change of
 * one width or line count shifts what follows it.
 */
#include "ChequeCopies.h"

#include "ChequeWords.h"

#include "database/Query.h"
#include "platform/Field.h"
#include "platform/NumberFormat.h"
#include "platform/Windows1252.h"

namespace praxo::cheque {

namespace {

constexpr int kLinhasPorPagina = 14;

QString brancos(int n) { return QString(n, QLatin1Char(' ')); }

QString valorCopia(double v) { return FormatFloat(u"#,###,##0.00", v); }

} // namespace

// Lays out a head of 12 lines, the title lines and a run of empty lines at the end. The amount in
// words is split by position, 65 characters on the first line and up to 100 on the second, even in
// the middle of a word.
QStringList LinhasCopia(const CopiaCheque& c, int numeroCopia) {
    const QString palavras = PalavrasDoValor(c.valor);
    const QString data = c.data.toString(QStringLiteral("dd/MM/yyyy"));
    const QString linhaBanco = brancos(12) + c.banco.left(40);
    const QString linhaAgencia = brancos(12) + c.agencia + brancos(44) + data;
    const QString linhaNominal = brancos(29) + c.nominal.left(45);
    const QString linhaTraco = brancos(5) + QString(69, QLatin1Char('='));
    int pagina = 1;
    QStringList out{brancos(46) + QStringLiteral("Copia: %1/%2").arg(numeroCopia).arg(pagina),
                    linhaBanco,
                    linhaAgencia,
                    QString(),
                    QString(),
                    brancos(8) + c.documento.rightJustified(10) + brancos(30) + valorCopia(c.valor),
                    QString(),
                    brancos(7) + palavras.mid(0, 65),
                    brancos(7) + palavras.mid(65, 100),
                    QString(),
                    linhaNominal,
                    linhaTraco};
    int naPagina = 0;
    for (std::size_t i = 0; i < c.linhas.size(); ++i) {
        // The break is made when a further title is waiting, not when the page fills: 14 titles
        // stay on one page, and the 15th (i = 14) opens page 2. Copy 3 then reads "Copia: 3/1" and
        // "Copia: 3/2".
        if (i > 0 && i % kLinhasPorPagina == 0) {
            out << QString() << QString() << QString() << QString() << QStringLiteral("       CONTINUA NA PROXIMA COPIA")
                << QString() << QString() << QString();
            ++pagina;
            out << QStringLiteral("       CONTINUACAO DA COPIA ANTERIOR         Copia: %1/%2").arg(numeroCopia).arg(pagina)
                << linhaBanco << linhaAgencia;
            for (int k = 0; k < 8; ++k)
                out << QString();
            out << linhaNominal << linhaTraco;
            naPagina = 0;
        }
        const LinhaCopia& l = c.linhas[i];
        // rightJustified pads but doesn't cut, so a number already padded to 10 keeps its 10
        // characters.
        out << brancos(3) + l.especie.rightJustified(5) + QLatin1Char(' ') + l.numero.rightJustified(8) +
                   QLatin1Char(' ') + l.descricao + QLatin1Char(' ') + valorCopia(l.valor).rightJustified(12);
        ++naPagina;
    }
    // Brings the last page to 34 lines. With 5 titles on a single page that is 12 + 5 + 17. A
    // continuation head has 13 lines, one more than the first, hence 21: with 16 titles, page 2
    // has 13 + 2 + 19.
    const int fecho = pagina == 1 ? 22 - naPagina : 21 - naPagina;
    for (int k = 0; k < fecho; ++k)
        out << QString();
    return out;
}

// A copy without lines is skipped before the number moves on, so numbers stay consecutive:
// starting at 10, a copy with lines, an empty one and another with lines give 10 and 11.
QByteArray ArquivoCopias(const std::vector<CopiaCheque>& copias, int primeiraCopia) {
    QByteArray out;
    int numero = primeiraCopia;
    for (const CopiaCheque& c : copias) {
        if (c.linhas.empty())
            continue;
        for (const QString& linha : LinhasCopia(c, numero)) {
            appendWindows1252(out, linha);
            out.append("\r\n", 2);
        }
        ++numero;
    }
    return out;
}

// Returns one entry per row, in the same order, even when the query finds nothing; such an entry
// has no lines and ArquivoCopias passes over it.
std::vector<CopiaCheque> LeCopias(Session& session, const std::vector<ChequeRow>& rows, const QString& bancoEscolhido,
                                  const QString& agencia) {
    Query q(session);
    // The first SELECT gives the titles paid by the movement. The second gives a single commitment
    // line, only for a 'CHE' movement with no title payment, and takes the bank name from the
    // parameter because it doesn't join the account. ordem and chave keep the titles in payment
    // order.
    q.SQL = QStringLiteral(
        "SELECT rpad(t.numero_titulo, 10) AS numero_titulo, t.codigo_fornecedor,"
        "       rpad(coalesce(praxo_fin.descricao_titulo(t.sequencial_titulo_pagar), ' '), 40) AS descricao,"
        "       m.nominal, p.valor_liquido AS valor, b.nome AS banco, e.codigo_especie, m.documento, m.data,"
        "       0 AS ordem, p.sequencial_pagamento_titulo AS chave"
        "  FROM praxo_fin.pagamento_titulo p"
        "  JOIN praxo_fin.titulo_pagar t ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar"
        "  JOIN praxo_fin.movimento_bancario m ON m.sequencial_movimento_bancario = p.sequencial_movimento_bancario"
        "  LEFT JOIN praxo_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo"
        "  LEFT JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = m.sequencial_conta_corrente"
        "  LEFT JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia"
        "  LEFT JOIN praxo_fin.banco b ON b.codigo_banco = a.codigo_banco"
        " WHERE p.sequencial_movimento_bancario = :movimento"
        " UNION ALL "
        "SELECT ' -        ', 0, rpad(g.descricao, 38), m.nominal, m.valor, :banco, '-', m.documento, m.data, 1, 0"
        "  FROM praxo_fin.movimento_bancario m"
        "  JOIN praxo_ger.empenho g ON g.codigo_empenho = m.codigo_empenho"
        " WHERE m.sequencial_movimento_bancario = :movimento AND m.codigo_especie_movimento = 'CHE'"
        "   AND NOT EXISTS (SELECT 1 FROM praxo_fin.pagamento_titulo p"
        "                    WHERE p.sequencial_movimento_bancario = m.sequencial_movimento_bancario"
        "                      AND p.sequencial_titulo_pagar > 0)"
        " ORDER BY ordem, chave");
    // The bank is the same for the whole run and is bound once; only the movement changes from row
    // to row.
    q.ParamByName(QStringLiteral("banco"), bancoEscolhido);
    std::vector<CopiaCheque> out;
    for (const ChequeRow& r : rows) {
        q.ParamByName(QStringLiteral("movimento"), r.movimento);
        q.Open();
        CopiaCheque c;
        c.valor = r.valor;
        c.agencia = agencia;
        for (q.First(); !q.Eof(); q.Next()) {
            // Document, date, payee and bank repeat on every line of a movement, so the first line
            // supplies them. The amount comes from the list row, since valor in the query is that
            // of a single title.
            if (c.linhas.empty()) {
                c.documento = q.FieldByName(QStringLiteral("documento")).AsString();
                c.data = q.FieldByName(QStringLiteral("data")).AsDateTime().date();
                c.nominal = q.FieldByName(QStringLiteral("nominal")).AsString();
                c.banco = q.FieldByName(QStringLiteral("banco")).AsString();
            }
            c.linhas.push_back({q.FieldByName(QStringLiteral("codigo_especie")).AsString(),
                                q.FieldByName(QStringLiteral("numero_titulo")).AsString(),
                                q.FieldByName(QStringLiteral("descricao")).AsString(),
                                q.FieldByName(QStringLiteral("valor")).AsFloat()});
        }
        out.push_back(std::move(c));
    }
    return out;
}

} // namespace praxo::cheque

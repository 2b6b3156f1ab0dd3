/*
 * Builds the SQL that lists settlements and their titles, and runs the writes that cancel or
 * correct them. A Baixa picks the road by its type and key: FonteDe turns the type into a table, a
 * key column and a condition shared by the detail list, the line reader and the account update,
 * while Cancela has a branch for each type. SqlBaixas and SqlDetalhes only return text and leave
 * the parameters to whoever runs it. Each writing method opens a Transaction before its first
 * statement; Cancela and RetiraTitulo can leave out the commit, AlteraContas cannot.
 */
#include "LiquidadosDados.h"

#include "LiquidacaoDados.h"

#include "database/Query.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Errors.h"

namespace praxo::liquidacao {

namespace {

// Binds a key as a 64-bit integer, so a sequence value beyond the 32-bit range keeps all its
// digits.
QVariant Chave(qint64 v) { return QVariant::fromValue<qlonglong>(v); }

// Titles of the company (0: any), of the local company, settled by a kind the user may use.
const char* kFiltro = R"SQL(
   AND (:empresa = 0 OR t.codigo_empresa = :empresa) AND t.codigo_empresa_local = :local
   AND b.receber = 1 AND pkg_tipo_baixa.permissao_usuario(b.codigo_tipo_baixa) = 1
   AND (:tipo_baixa = 0 OR b.codigo_tipo_baixa = :tipo_baixa))SQL";

// The settled line table of each kind, its key and the condition tying it to the row.
struct Fonte {
    const char* tabela;
    // The receipt table's own key, which SqlDetalhes returns as chave_linha. Only for a single
    // settlement is it also the key that :chave holds.
    const char* chave;
    // Counts on a statement that gives the table the alias r and binds :chave.
    const char* condicao;
};

// A conversion's settled titles are rows of recebimento_fatura marked with sequencial_conversao,
// so it shares the table with a single settlement and differs only in the condition. With key 12,
// Fatura matches the row numbered 12, while Conversao matches the rows whose sequencial_conversao
// is 12.
Fonte FonteDe(TipoMovimento tipo) {
    switch (tipo) {
    case TipoMovimento::Fatura:
        return {"praxo_fin.recebimento_fatura", "sequencial_recebimento_fatura", "r.sequencial_recebimento_fatura = :chave"};
    case TipoMovimento::Movimento:
        return {"praxo_fin.recebimento_titulo", "sequencial_recebimento_titulo", "r.sequencial_movimento_bancario = :chave"};
    case TipoMovimento::Cheque:
        // Receipts are tied to a cheque through link_recebimento_cheque, so the cheque's key is
        // looked up there and may yield several receipts.
        return {"praxo_fin.recebimento_titulo_cheque", "id_recebimento_titulo_cheque",
                "r.id_recebimento_titulo_cheque IN (SELECT l.id_recebimento_titulo_cheque FROM praxo_fin.link_recebimento_cheque l "
                "WHERE l.sequencial_cheque_pre = :chave)"};
    // Leaves the switch for the return below it. A new enumerator without a case would end there
    // too and be read as a conversion.
    case TipoMovimento::Conversao:
        break;
    }
    return {"praxo_fin.recebimento_fatura", "sequencial_recebimento_fatura", "r.sequencial_conversao = :chave"};
}

} // namespace

QString SqlBaixas() {
    // The filter refers to t and b, so each branch has to join the title and the kind under these
    // aliases. One arg call fills all four %1 places, since QString::arg replaces every occurrence
    // of the lowest marker.
    const QString filtro = QString::fromUtf8(kFiltro);
    // The branches of the UNION match by position, so a column added to one must be added at the
    // same place in the others. The first branch gives the column names.
    return QStringLiteral(R"SQL(
WITH baixas AS (
  SELECT DISTINCT r.data AS data, 'T I T'::text AS especie, t.numero_titulo::text AS documento, r.valor_liquido AS valor,
         r.sequencial_recebimento_fatura AS sequencial_recebimento_fatura, t.sequencial_titulo_receber AS titulo,
         0::bigint AS movimento_bancario, 0::bigint AS cheque_pre, b.descricao::text AS descricao_historico,
         b.codigo_tipo_baixa
    FROM praxo_fin.recebimento_fatura r
    JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber
    JOIN praxo_fin.tipo_baixa b ON b.codigo_tipo_baixa = r.codigo_tipo_baixa
   WHERE coalesce(b.tipo, '') <> 'V' AND r.data BETWEEN :data_inicial AND :data_final %1
  UNION
  SELECT DISTINCT m.data, coalesce(m.codigo_especie_movimento, ''), coalesce(m.documento, ''), m.valor,
         0, 0, m.sequencial_movimento_bancario, 0, coalesce(h.descricao, ''), b.codigo_tipo_baixa
    FROM praxo_fin.movimento_bancario m
    JOIN praxo_fin.recebimento_titulo r ON r.sequencial_movimento_bancario = m.sequencial_movimento_bancario
    JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber
    JOIN praxo_fin.tipo_baixa b ON b.codigo_tipo_baixa = r.codigo_tipo_baixa
    LEFT JOIN praxo_fin.historico_bancario h ON h.codigo_historico_bancario = m.codigo_historico
   WHERE t.valor_recebido IS NOT NULL AND r.data BETWEEN :data_inicial AND :data_final %1
  UNION
  SELECT DISTINCT c.data, 'P R E', coalesce(c.numero_cheque, ''), c.valor, 0, 0, 0, c.sequencial_cheque_pre,
         b.descricao, b.codigo_tipo_baixa
    FROM praxo_fin.cheque_pre c
    JOIN praxo_fin.link_recebimento_cheque l ON l.sequencial_cheque_pre = c.sequencial_cheque_pre
    JOIN praxo_fin.recebimento_titulo_cheque r ON r.id_recebimento_titulo_cheque = l.id_recebimento_titulo_cheque
    JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber
    JOIN praxo_fin.tipo_baixa b ON b.codigo_tipo_baixa = r.codigo_tipo_baixa
   WHERE t.valor_recebido IS NOT NULL AND r.data::date BETWEEN :data_inicial AND :data_final %1
  UNION
  SELECT DISTINCT v.data, 'CONV.', v.sequencial_conversao::text,
         (SELECT coalesce(sum(n.valor), 0) FROM praxo_fin.item_conversao_receber d
            JOIN praxo_fin.titulo_receber n ON n.sequencial_titulo_receber = d.sequencial_titulo_destino
           WHERE d.sequencial_conversao = v.sequencial_conversao),
         v.sequencial_conversao, 0, 0, 0, 'CONVERSÃO DE TÍTULOS', b.codigo_tipo_baixa
    FROM praxo_fin.conversao_titulo_receber v
    JOIN praxo_fin.recebimento_fatura r ON r.sequencial_conversao = v.sequencial_conversao
    JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber
    JOIN praxo_fin.tipo_baixa b ON b.codigo_tipo_baixa = r.codigo_tipo_baixa
   WHERE b.tipo = 'V' AND v.data BETWEEN :data_inicial AND :data_final %1)
SELECT data AS "Data", codigo_tipo_baixa AS "Tipo", especie AS "Esp.", documento AS "Documento",
       descricao_historico AS "Histórico", valor AS "Valor",
       sequencial_recebimento_fatura, titulo, movimento_bancario, cheque_pre,
       sum(valor) OVER () AS valor_total, count(*) OVER () AS quantidade_total
  FROM baixas
 ORDER BY data, especie, documento
)SQL")
        .arg(filtro);
}

// For a conversion this lists the old titles that were settled; Destinos returns the new ones.
QString SqlDetalhes(TipoMovimento tipo) {
    const Fonte f = FonteDe(tipo);
    // All three pieces go in with one arg call, so inserted text is not searched again for
    // markers. The left join keeps a title that has no species.
    return QStringLiteral(R"SQL(
SELECT e.codigo_especie AS "Espécie", t.numero_titulo AS "Título", t.sequencial_titulo_receber AS "Chave",
       t.codigo_cliente AS "Cliente", left(praxo_fin.descricao_titulo_receber(t.sequencial_titulo_receber), 40) AS "Sacado",
       r.valor_bruto AS "Bruto", coalesce(r.acrescimo1, 0) + coalesce(r.acrescimo2, 0) AS "Acrésc.",
       coalesce(r.desconto1, 0) + coalesce(r.desconto2, 0) AS "Desc.", r.valor_liquido AS "Líquido", r.%2 AS chave_linha
  FROM %1 r
  JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber
  LEFT JOIN praxo_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo
 WHERE %3
 ORDER BY 1, 2
)SQL")
        .arg(QString::fromLatin1(f.tabela), QString::fromLatin1(f.chave), QString::fromLatin1(f.condicao));
}

// Commit is reached only after the whole branch has run, so an exception from a later statement
// leaves the earlier deletes uncommitted.
void LiquidadosDados::Cancela(const Baixa& baixa, bool emTransacao) {
    Transaction tx(session_);
    const Params p{{QStringLiteral("chave"), Chave(baixa.chave)}};
    switch (baixa.tipo) {
    case TipoMovimento::Fatura:
        session_.Execute(QStringLiteral("DELETE FROM praxo_fin.recebimento_fatura WHERE sequencial_recebimento_fatura = :chave"), p);
        break;
    case TipoMovimento::Movimento:
        // RETURNING carries the titles out of the delete, because afterwards no receipt would tell
        // which titles the movement had settled. DISTINCT calls reflete_titulo once for a title
        // even when the movement held two of its receipts.
        session_.Execute(QStringLiteral(R"SQL(
WITH apagados AS (
  DELETE FROM praxo_fin.recebimento_titulo WHERE sequencial_movimento_bancario = :chave RETURNING sequencial_titulo_receber)
SELECT pkg_liquidacao.reflete_titulo(t) FROM (SELECT DISTINCT sequencial_titulo_receber AS t FROM apagados) a
)SQL"),
                         p);
        // The movement goes after its receipts, which are found by its key and would otherwise
        // point at a row already gone.
        session_.Execute(QStringLiteral("DELETE FROM praxo_fin.movimento_bancario WHERE sequencial_movimento_bancario = :chave"), p);
        break;
    case TipoMovimento::Cheque:
        // The procedure is given the cheque's key, not a receipt's.
        session_.Execute(QStringLiteral("CALL pkg_cheque_pre.excluir(:chave)"), p);
        break;
    case TipoMovimento::Conversao:
        // Items go first because they carry the conversion's key. Destinos reads these same items,
        // so a caller that needs the new titles must ask for them before cancelling.
        session_.Execute(QStringLiteral("DELETE FROM praxo_fin.item_conversao_receber WHERE sequencial_conversao = :chave"), p);
        session_.Execute(QStringLiteral("DELETE FROM praxo_fin.conversao_titulo_receber WHERE sequencial_conversao = :chave"), p);
        break;
    }
    // With emTransacao the method ends without calling Commit, here and in RetiraTitulo.
    if (!emTransacao)
        tx.Commit();
}

// The receipt has to be deleted before the count and sum below, or the removed title would keep
// the movement alive and stay in its value.
void LiquidadosDados::RetiraTitulo(qint64 movimento, qint64 titulo, bool emTransacao) {
    Transaction tx(session_);
    const Params p{{QStringLiteral("movimento"), Chave(movimento)}, {QStringLiteral("titulo"), Chave(titulo)}};
    session_.Execute(QStringLiteral("DELETE FROM praxo_fin.recebimento_titulo WHERE sequencial_movimento_bancario = :movimento "
                                    "AND sequencial_titulo_receber = :titulo"),
                     p);
    // The title's other receipts, if any, stay counted.
    session_.Execute(QStringLiteral("SELECT pkg_liquidacao.reflete_titulo(:titulo)"), {{QStringLiteral("titulo"), Chave(titulo)}});
    // Count and sum come back in one value, separated by a blank: two receipts totalling 150.00
    // give "2 150.00". The sum stays text until the UPDATE casts it to numeric, so it never passes
    // through a floating-point type.
    const QString restante = session_
                                 .SelectOne(QStringLiteral("SELECT count(*) || ' ' || coalesce(sum(valor_liquido), 0) "
                                                           "FROM praxo_fin.recebimento_titulo WHERE sequencial_movimento_bancario = :m"),
                                            {{QStringLiteral("m"), Chave(movimento)}})
                                 .toString();
    const QStringList partes = restante.split(QLatin1Char(' '));
    // The count decides, not the sum: remaining receipts could add up to zero while the movement
    // still has titles.
    if (partes.value(0).toInt() == 0)
        session_.Execute(QStringLiteral("DELETE FROM praxo_fin.movimento_bancario WHERE sequencial_movimento_bancario = :m"),
                         {{QStringLiteral("m"), Chave(movimento)}});
    else
        session_.Execute(QStringLiteral("UPDATE praxo_fin.movimento_bancario SET valor = :v::numeric "
                                        "WHERE sequencial_movimento_bancario = :m"),
                         {{QStringLiteral("m"), Chave(movimento)}, {QStringLiteral("v"), partes.value(1)}});
    if (!emTransacao)
        tx.Commit();
}

// Finding no line is not an error: the result then has only titulo filled in by this method.
LinhaLiquidacao LiquidadosDados::Linha(const Baixa& baixa, qint64 titulo) {
    const Fonte f = FonteDe(baixa.tipo);
    Query q(session_);
    // Receipts store account codes while the line carries account numbers, so conta_contabil is
    // joined once for each of the four accounts, with left joins because an account may be empty.
    // The title is part of the condition since the key of a movement, cheque or conversion can
    // cover several titles.
    q.SQL = QStringLiteral(R"SQL(
SELECT r.valor_bruto::text AS bruto, r.valor_liquido::text AS liquido, coalesce(r.acrescimo1, 0)::text AS a1,
       coalesce(r.acrescimo2, 0)::text AS a2, coalesce(r.desconto1, 0)::text AS d1, coalesce(r.desconto2, 0)::text AS d2,
       ca1.conta AS ca1, ca2.conta AS ca2, cd1.conta AS cd1, cd2.conta AS cd2, r.data::date AS data, r.codigo_tipo_baixa
  FROM %1 r
  LEFT JOIN praxo_fis.conta_contabil ca1 ON ca1.codigo_conta_contabil = r.conta_acrescimo1
  LEFT JOIN praxo_fis.conta_contabil ca2 ON ca2.codigo_conta_contabil = r.conta_acrescimo2
  LEFT JOIN praxo_fis.conta_contabil cd1 ON cd1.codigo_conta_contabil = r.conta_desconto1
  LEFT JOIN praxo_fis.conta_contabil cd2 ON cd2.codigo_conta_contabil = r.conta_desconto2
 WHERE %2 AND r.sequencial_titulo_receber = :titulo
 LIMIT 1
)SQL")
                .arg(QString::fromLatin1(f.tabela), QString::fromLatin1(f.condicao));
    q.ParamByName(QStringLiteral("chave"), Chave(baixa.chave)).ParamByName(QStringLiteral("titulo"), Chave(titulo));
    q.Open();
    LinhaLiquidacao l;
    l.titulo = titulo;
    if (q.IsEmpty())
        return l;
    auto v = [&](const char* c) { return CentavosDeTexto(q.FieldByName(QString::fromLatin1(c)).AsString()); };
    l.bruto = v("bruto"), l.liquido = v("liquido");
    l.acrescimo1 = v("a1"), l.acrescimo2 = v("a2"), l.desconto1 = v("d1"), l.desconto2 = v("d2");
    l.contaCa1 = q.FieldByName(QStringLiteral("ca1")).AsString();
    l.contaCa2 = q.FieldByName(QStringLiteral("ca2")).AsString();
    l.contaCd1 = q.FieldByName(QStringLiteral("cd1")).AsString();
    l.contaCd2 = q.FieldByName(QStringLiteral("cd2")).AsString();
    l.data = q.FieldByName(QStringLiteral("data")).AsDate();
    l.codigoTipoBaixa = q.FieldByName(QStringLiteral("codigo_tipo_baixa")).AsInteger();
    return l;
}

// Writes only the account columns; the amounts, date and kind in l are ignored.
void LiquidadosDados::AlteraContas(const Baixa& baixa, qint64 titulo, const LinhaLiquidacao& l, int empresaLocal) {
    if (baixa.tipo == TipoMovimento::Conversao)
        throw Error(QStringLiteral("Uma conversão não tem contas a alterar !"));
    const Fonte f = FonteDe(baixa.tipo);
    // Turns an account number into its code, the reverse of the joins in Linha. An aggregate
    // without GROUP BY returns exactly one row, so min() keeps this a single value when several
    // companies have the number, taking the lowest code, and gives NULL when nothing matches. The
    // %1 is left for the parameter's name.
    const QString conta = QStringLiteral(
        "(SELECT min(c.codigo_conta_contabil) FROM praxo_fis.conta_contabil c WHERE c.conta = %1 AND (c.codigo_empresa = :empresa "
        "OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM praxo_fis.filial f WHERE f.codigo_empresa_filial = :empresa)))");
    // A cheque receipt keeps 0 for an empty account, the others NULL.
    const QString vazio = baixa.tipo == TipoMovimento::Cheque ? QStringLiteral("0") : QStringLiteral("NULL");
    // For a cheque, conta_desconto1 with :cd1 becomes "conta_desconto1 = coalesce((SELECT min(...)
    // ... c.conta = :cd1 ...), 0)".
    auto coluna = [&](const char* nome, const char* parametro) {
        return QStringLiteral("%1 = coalesce(%2, %3)").arg(QString::fromLatin1(nome), conta.arg(QString::fromLatin1(parametro)), vazio);
    };
    Transaction tx(session_);
    // The SET columns are named without the alias, as PostgreSQL requires, while the condition
    // needs r.
    session_.Execute(QStringLiteral("UPDATE %1 r SET %2, %3, %4, %5 WHERE %6 AND r.sequencial_titulo_receber = :titulo")
                         .arg(QString::fromLatin1(f.tabela), coluna("conta_acrescimo1", ":ca1"), coluna("conta_acrescimo2", ":ca2"),
                              coluna("conta_desconto1", ":cd1"), coluna("conta_desconto2", ":cd2"),
                              QString::fromLatin1(f.condicao)),
                     {{QStringLiteral("chave"), Chave(baixa.chave)},
                      {QStringLiteral("titulo"), Chave(titulo)},
                      {QStringLiteral("empresa"), empresaLocal},
                      {QStringLiteral("ca1"), l.contaCa1.trimmed()},
                      {QStringLiteral("ca2"), l.contaCa2.trimmed()},
                      {QStringLiteral("cd1"), l.contaCd1.trimmed()},
                      {QStringLiteral("cd2"), l.contaCd2.trimmed()}});
    tx.Commit();
}

// Follows the order of the item keys. Items without a destination are filtered out in the SQL, so
// no NULL can enter the list as key 0.
std::vector<qint64> LiquidadosDados::Destinos(qint64 conversao) {
    Query q(session_);
    q.SQL = QStringLiteral("SELECT sequencial_titulo_destino::text AS d FROM praxo_fin.item_conversao_receber "
                           "WHERE sequencial_conversao = :c AND sequencial_titulo_destino IS NOT NULL "
                           "ORDER BY sequencial_item_conversao");
    q.ParamByName(QStringLiteral("c"), Chave(conversao));
    q.Open();
    std::vector<qint64> chaves;
    for (q.First(); !q.Eof(); q.Next())
        chaves.push_back(q.FieldByName(QStringLiteral("d")).AsString().toLongLong());
    return chaves;
}

} // namespace praxo::liquidacao

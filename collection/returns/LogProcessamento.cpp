/*
 * Records in PostgreSQL how the processing of a return went. IdLogRetorno gives the key of the log
 * row, and everything else is written under that key, so it comes first. Items gather as text in
 * ItensLogEmLote until Grava copies them to the table; then ConcluiLog closes a good run, or
 * RegistraFalhas a failed one. Only RegistraFalhas opens a transaction; the other functions write
 * in whatever transaction the session has open.
 */
#include "LogProcessamento.h"

#include "ArranjoPostgres.h"
#include "CopiaTabela.h"
#include "TextoCopia.h"

#include "database/PgResult.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Errors.h"

#include <QDate>
#include <QStringList>
#include <QVariantList>

#include <libpq-fe.h>

#include <algorithm>

namespace praxo {

ItensLogEmLote::ItensLogEmLote() = default;

// Turns the item into text at once, so nothing of it is referred to afterwards. The values must
// stand in the order of the columns in Grava's COPY, from sequencial_titulo_receber on: exchanging
// two here would store them in each other's columns.
void ItensLogEmLote::Acrescenta(const ItemLog& i) {
    // A title of zero or less and an empty reason are stored as null, not as 0 or empty text.
    const QVariant valores[] = {i.titulo > 0 ? QVariant(i.titulo) : QVariant(),
                                i.ocorrencia,
                                i.descricao,
                                i.vencimento,
                                i.liquidacao,
                                i.acrescimo,
                                i.desconto,
                                i.valorTitulo,
                                i.valorPago,
                                i.motivo.isEmpty() ? QVariant() : QVariant(i.motivo),
                                i.liquidado,
                                i.carteiraBanco};
    for (const QVariant& v : valores) {
        // The tab goes before each value, the first one too, because Grava later puts the item's
        // key and the log's key in front of the row.
        linhas_ += '\t';
        PoeValorCopia(linhas_, v);
    }
    linhas_ += '\n';
    ++quantos_;
}

// The items are dropped only after the COPY has gone through. If a statement throws before that,
// they are still held here.
void ItensLogEmLote::Grava(Session& session, const QVariant& idLog) {
    if (Vazio())
        return;
    // The items' keys, rising in file order, taken from the sequence at once.
    const PgResult chaves = session.Run(QStringLiteral("SELECT nextval('praxo_fin.sq_log_retorno_item')"
                                                       "  FROM generate_series(1, CAST(:n AS integer))"),
                                        {{QStringLiteral("n"), int(quantos_)}});
    // The loop below reads one key per item by its index, so the counts must agree before any row
    // is built.
    if (chaves.Rows() != quantos_)
        throw Error(QStringLiteral("A sequência dos itens do log do retorno não deu as %1 chaves pedidas.").arg(quantos_));
    QByteArray log;
    // The log's key is the same in all the rows, so it is turned into text once.
    PoeValorCopia(log, idLog);
    QByteArray texto;
    // The 24 bytes per row leave room for the item's key, at most 19 digits for a positive bigint,
    // and the tab after it.
    texto.reserve(linhas_.size() + quantos_ * (log.size() + 24));
    // A row ends at its line end: every line end a value holds is written escaped.
    qsizetype inicio = 0;
    for (qsizetype n = 0; n < quantos_; ++n) {
        // One past the line end, so the slice carries it along and the next row starts there. With
        // item key 501 and log key 9, a kept row of tab, 77, tab, 06 becomes 501, 9, 77, 06,
        // separated by tabs.
        const qsizetype fim = linhas_.indexOf('\n', inicio) + 1;
        texto.append(PQgetvalue(chaves.get(), int(n), 0));
        texto += '\t';
        texto.append(log);
        texto.append(QByteArrayView(linhas_).sliced(inicio, fim - inicio));
        inicio = fim;
    }
    CopiaLinhas(session,
                QStringLiteral("praxo_fin.log_retorno_item (id_log_retorno_item, id_log_retorno,"
                               " sequencial_titulo_receber, codigo_ocorrencia, descricao_ocorrencia, data_vencimento,"
                               " data_liquidacao, acrescimo, desconto, valor_titulo, valor_pago, motivo, liquidado,"
                               " carteira_banco)"),
                texto);
    *this = ItensLogEmLote();
}

// When a return has several log rows the one with the lowest key is used, so repeated runs write
// to the same row.
QVariant IdLogRetorno(Session& session, qint64 retorno, const QString& arquivo) {
    QVariant idLog = session.SelectValue(
        QStringLiteral("SELECT id_log_retorno FROM praxo_fin.log_retorno WHERE sequencial_retorno = :retorno"
                       " ORDER BY id_log_retorno LIMIT 1"),
        {{QStringLiteral("retorno"), retorno}});
    if (idLog.isValid() && !idLog.isNull())
        return idLog;
    // The row starts unprocessed with its counters at zero, except registros, which counts the
    // return's lines stored at this moment. If the caller's transaction is rolled back the new row
    // goes with it, and the key returned then points to nothing.
    return session.SelectValue(
        QStringLiteral("INSERT INTO praxo_fin.log_retorno (id_log_retorno, sequencial_retorno, data, arquivo,"
                       " estrutura, registros, importados, rejeitados, processado, excluido)"
                       " VALUES (nextval('praxo_fin.sq_log_retorno'), :retorno, LOCALTIMESTAMP(0), :arquivo, 'OK',"
                       " (SELECT count(*) FROM praxo_fin.arquivo_retorno WHERE sequencial_retorno = :retorno),"
                       " 0, 0, 0, 0) RETURNING id_log_retorno"),
        {{QStringLiteral("retorno"), retorno}, {QStringLiteral("arquivo"), arquivo}});
}

// Two statements with no transaction around them here: they take effect together only if the
// caller has one open.
void ConcluiLog(Session& session, const QVariant& idLog, int processadas, int recusadas, int excluidas) {
    session.Execute(QStringLiteral("UPDATE praxo_fin.log_retorno SET importados = :processadas, rejeitados = :recusadas,"
                                   " processado = 1, excluido = :excluidas WHERE id_log_retorno = :log"),
                    {{QStringLiteral("processadas"), processadas},
                     {QStringLiteral("recusadas"), recusadas},
                     {QStringLiteral("excluidas"), excluidas},
                     {QStringLiteral("log"), idLog}});
    // The errors shown are those of the last run: a good run leaves none.
    session.Execute(QStringLiteral("DELETE FROM praxo_fin.log_retorno_erro WHERE id_log_retorno = :log"),
                    {{QStringLiteral("log"), idLog}});
}

void RegistraFalhas(Session& session, const QVariant& idLog, int excluidas, const std::vector<ErroLinha>& erros,
                    int falhou) {
    // Counters, marks and errors are one unit, made lasting by the Commit at the end.
    Transaction registro(session);
    // The rejected count comes from falhou, not from the length of erros, so the two may differ.
    // Imported is set to 0 whatever the run had reached.
    session.Execute(QStringLiteral("UPDATE praxo_fin.log_retorno SET importados = 0, rejeitados = :falhou,"
                                   " processado = 0, excluido = :excluidas WHERE id_log_retorno = :log"),
                    {{QStringLiteral("falhou"), falhou},
                     {QStringLiteral("excluidas"), excluidas},
                     {QStringLiteral("log"), idLog}});
    // The errors shown are those of this run, not of every run before it.
    session.Execute(QStringLiteral("DELETE FROM praxo_fin.log_retorno_erro WHERE id_log_retorno = :log"),
                    {{QStringLiteral("log"), idLog}});
    // The rejected lines marked and their errors stored in file order, a few thousand at a
    // time in one statement each.
    constexpr std::size_t kPorVez = 5000;
    // With 12000 errors the rounds cover 0 to 4999, 5000 to 9999 and 10000 to 11999, std::min
    // ending the last one. With none the loop does not run, yet the counters are set and the old
    // errors deleted.
    for (std::size_t inicio = 0; inicio < erros.size(); inicio += kPorVez) {
        // Three lists filled in step: position n of each belongs to the same error.
        QVariantList ids, linhas, mensagens;
        for (std::size_t i = inicio; i < std::min(erros.size(), inicio + kPorVez); ++i) {
            ids << QVariant(erros[i].id);
            linhas << QVariant(erros[i].linha);
            mensagens << QVariant(erros[i].mensagem);
        }
        session.Execute(QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET situacao = 'R', rejeitado = 1"
                                       " WHERE id_arquivo_retorno = ANY (CAST(:ids AS bigint[]))"),
                        {{QStringLiteral("ids"), ArranjoPostgres(ids)}});
        // unnest pairs the two arrays by position, giving one row per error. A message longer than
        // 2000 characters is cut to that length.
        session.Execute(QStringLiteral("INSERT INTO praxo_fin.log_retorno_erro (id_log_retorno_erro,"
                                       " id_log_retorno, linha, mensagem)"
                                       " SELECT nextval('praxo_fin.sq_log_retorno_erro'), :log, e.linha, left(e.mensagem, 2000)"
                                       "   FROM unnest(CAST(:linhas AS integer[]), CAST(:mensagens AS text[])) AS e(linha, mensagem)"),
                        {{QStringLiteral("log"), idLog},
                         {QStringLiteral("linhas"), ArranjoPostgres(linhas)},
                         {QStringLiteral("mensagens"), ArranjoPostgres(mensagens)}});
    }
    registro.Commit();
}

} // namespace praxo

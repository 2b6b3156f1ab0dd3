#include "LogProcessamento.h"

#include "ArranjoPostgres.h"

#include "database/Session.h"
#include "database/Transaction.h"

#include <QDate>
#include <QVariantList>

#include <algorithm>
#include <QStringList>

namespace praxo {

ItensLogEmLote::ItensLogEmLote() = default;

// One array per column.
void ItensLogEmLote::Acrescenta(const ItemLog& i) {
    titulo_.Acrescenta(i.titulo > 0 ? QVariant(i.titulo) : QVariant());
    ocorrencia_.Acrescenta(i.ocorrencia);
    descricao_.Acrescenta(i.descricao);
    vencimento_.Acrescenta(i.vencimento);
    liquidacao_.Acrescenta(i.liquidacao);
    acrescimo_.Acrescenta(i.acrescimo);
    desconto_.Acrescenta(i.desconto);
    valorTitulo_.Acrescenta(i.valorTitulo);
    valorPago_.Acrescenta(i.valorPago);
    motivo_.Acrescenta(i.motivo.isEmpty() ? QVariant() : QVariant(i.motivo));
    liquidado_.Acrescenta(i.liquidado);
    carteira_.Acrescenta(i.carteiraBanco);
    ++quantos_;
}

void ItensLogEmLote::Grava(Session& session, const QVariant& idLog) {
    if (Vazio())
        return;
    session.Execute(
        QStringLiteral("INSERT INTO praxo_fin.log_retorno_item (id_log_retorno_item, id_log_retorno,"
                       " sequencial_titulo_receber, codigo_ocorrencia, descricao_ocorrencia, data_vencimento,"
                       " data_liquidacao, acrescimo, desconto, valor_titulo, valor_pago, motivo, liquidado, carteira_banco)"
                       " SELECT nextval('praxo_fin.sq_log_retorno_item'), CAST(:log AS bigint), u.t, u.o, u.d, u.v, u.l, u.a, u.de,"
                       " u.vt, u.vp, u.m, u.li, u.c FROM unnest("
                       " CAST(:titulo AS bigint[]), CAST(:ocorrencia AS integer[]), CAST(:descricao AS text[]),"
                       " CAST(:vencimento AS date[]), CAST(:liquidacao AS date[]), CAST(:acrescimo AS numeric[]),"
                       " CAST(:desconto AS numeric[]), CAST(:valor_titulo AS numeric[]), CAST(:valor_pago AS numeric[]),"
                       " CAST(:motivo AS text[]), CAST(:liquidado AS smallint[]), CAST(:carteira AS numeric[]))"
                       " WITH ORDINALITY AS u(t, o, d, v, l, a, de, vt, vp, m, li, c, n) ORDER BY u.n"),
        {{QStringLiteral("log"), idLog},
         {QStringLiteral("titulo"), titulo_.Texto()},
         {QStringLiteral("ocorrencia"), ocorrencia_.Texto()},
         {QStringLiteral("descricao"), descricao_.Texto()},
         {QStringLiteral("vencimento"), vencimento_.Texto()},
         {QStringLiteral("liquidacao"), liquidacao_.Texto()},
         {QStringLiteral("acrescimo"), acrescimo_.Texto()},
         {QStringLiteral("desconto"), desconto_.Texto()},
         {QStringLiteral("valor_titulo"), valorTitulo_.Texto()},
         {QStringLiteral("valor_pago"), valorPago_.Texto()},
         {QStringLiteral("motivo"), motivo_.Texto()},
         {QStringLiteral("liquidado"), liquidado_.Texto()},
         {QStringLiteral("carteira"), carteira_.Texto()}});
    *this = ItensLogEmLote();
}

QVariant IdLogRetorno(Session& session, qint64 retorno, const QString& arquivo) {
    QVariant idLog = session.SelectValue(
        QStringLiteral("SELECT id_log_retorno FROM praxo_fin.log_retorno WHERE sequencial_retorno = :retorno"
                       " ORDER BY id_log_retorno LIMIT 1"),
        {{QStringLiteral("retorno"), retorno}});
    if (idLog.isValid() && !idLog.isNull())
        return idLog;
    return session.SelectValue(
        QStringLiteral("INSERT INTO praxo_fin.log_retorno (id_log_retorno, sequencial_retorno, data, arquivo,"
                       " estrutura, registros, importados, rejeitados, processado, excluido)"
                       " VALUES (nextval('praxo_fin.sq_log_retorno'), :retorno, LOCALTIMESTAMP(0), :arquivo, 'OK',"
                       " (SELECT count(*) FROM praxo_fin.arquivo_retorno WHERE sequencial_retorno = :retorno),"
                       " 0, 0, 0, 0) RETURNING id_log_retorno"),
        {{QStringLiteral("retorno"), retorno}, {QStringLiteral("arquivo"), arquivo}});
}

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
    Transaction registro(session);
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
    for (std::size_t inicio = 0; inicio < erros.size(); inicio += kPorVez) {
        QVariantList ids, linhas, mensagens;
        for (std::size_t i = inicio; i < std::min(erros.size(), inicio + kPorVez); ++i) {
            ids << QVariant(erros[i].id);
            linhas << QVariant(erros[i].linha);
            mensagens << QVariant(erros[i].mensagem);
        }
        session.Execute(QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET situacao = 'R', rejeitado = 1"
                                       " WHERE id_arquivo_retorno = ANY (CAST(:ids AS bigint[]))"),
                        {{QStringLiteral("ids"), ArranjoPostgres(ids)}});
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

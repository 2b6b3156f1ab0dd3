/*
 * Records the outcome of reading a return file, working from the counts and refused lines the form
 * holds. NenhumaLinhaImportada only looks at those and writes nothing, so the caller can decide
 * whether to keep the import. GravaLogImportacao finishes the reading, then updates or inserts the
 * log row, and last adds the error rows that hang on its key. It opens no transaction of its own,
 * so its statements stand or fall together only within one the caller holds.
 */
#include "RegistroImportacao.h"

#include "TF_ArquivoRetornoDetalhe.h"

#include "database/Session.h"
#include "database/SessionRoutines.h"

#include <QFileInfo>

namespace praxo {

std::optional<QString> NenhumaLinhaImportada(const TF_ArquivoRetornoDetalhe& form) {
    // A file with no imported and no refused lines gives no sentence here: the message is only for
    // files whose lines were all refused.
    if (form.LinhasImportadas() > 0 || form.LinhasRejeitadas.empty())
        return std::nullopt;
    return QStringLiteral("Nenhuma linha do arquivo %1 foi importada (%2 linha(s) recusada(s)); nada foi gravado.")
        .arg(QFileInfo(form.ArquivoImportado).fileName())
        .arg(form.LinhasRejeitadas.size());
}

qint64 GravaLogImportacao(TF_ArquivoRetornoDetalhe& form) {
    if (!form.DataSession())
        throw Error(QStringLiteral("O formulário de retorno não tem conexão com o banco de dados."));
    // This has to come before the values are gathered, since the line count and the refused lines
    // are read from the form further down.
    form.ConcluiLeitura();   // the lines still pending are written first
    Session& s = *form.DataSession();
    const qlonglong retorno = form.ValorCabecalho(QStringLiteral("SEQUENCIAL_RETORNO")).toLongLong();
    const QVariant existente = s.SelectValue(
        QStringLiteral("SELECT id_log_retorno FROM praxo_fin.log_retorno"
                       " WHERE sequencial_retorno = :retorno ORDER BY id_log_retorno LIMIT 1"),
        {{QStringLiteral("retorno"), retorno}});
    // Shared by both branches; each adds the id to its own copy, as the key is known only there.
    const Params valores{{QStringLiteral("retorno"), retorno},
                         {QStringLiteral("arquivo"), form.ArquivoImportado},
                         {QStringLiteral("registros"), form.LinhasImportadas()}};
    qlonglong id = 0;
    if (existente.isValid() && !existente.isNull()) {
        id = existente.toLongLong();
        Params p = valores;
        p.Set(QStringLiteral("id"), id);
        // The row keeps its key and its data, processado and excluido values; only the file,
        // structure and counters are reset.
        s.Execute(QStringLiteral("UPDATE praxo_fin.log_retorno SET arquivo = :arquivo, estrutura = 'OK',"
                                 " registros = :registros, importados = 0, rejeitados = 0"
                                 " WHERE id_log_retorno = :id AND sequencial_retorno = :retorno"),
                  p);
        // The errors of the earlier import go with its lines.
        s.Execute(QStringLiteral("DELETE FROM praxo_fin.log_retorno_erro WHERE id_log_retorno = :id"),
                  {{QStringLiteral("id"), id}});
    } else {
        id = qlonglong(ProximoSequencial(s, QStringLiteral("PRAXO_FIN.SQ_LOG_RETORNO")));
        Params p = valores;
        p.Set(QStringLiteral("id"), id);
        s.Execute(QStringLiteral("INSERT INTO praxo_fin.log_retorno (id_log_retorno, sequencial_retorno,"
                                 " data, arquivo, estrutura, registros, importados, rejeitados, processado, excluido)"
                                 " VALUES (:id, :retorno, LOCALTIMESTAMP(0), :arquivo, 'OK', :registros, 0, 0, 0, 0)"),
                  p);
    }
    // The log row exists by now in both branches, so id is valid for each error. Reasons are cut
    // to 2000 characters.
    for (const LinhaRejeitada& r : form.LinhasRejeitadas)
        s.Execute(QStringLiteral("INSERT INTO praxo_fin.log_retorno_erro (id_log_retorno_erro,"
                                 " id_log_retorno, linha, mensagem)"
                                 " VALUES (nextval('praxo_fin.sq_log_retorno_erro'), :id, :linha, :mensagem)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("linha"), r.Linha},
                   {QStringLiteral("mensagem"), r.Motivo.left(2000)}});
    return id;
}

} // namespace praxo

/*
 * Keeps the database side of sending a payment: run numbers, the run's log, a few lookups and the
 * change of a payment to sent and back. MarkSent updates the counter, the status, the stored copy
 * and the record of the file write as one unit, and leaves the id of that write in gravacao_.
 * MarkPlaced and UndoSent use this id, so they have to be called on the same object after MarkSent
 * and before it handles another payment. Everything goes through one session, and the changes of
 * status join a transaction that is already open there.
 */
#include "SessionPaymentStore.h"

#include "database/DatabaseError.h"
#include "database/FileCopy.h"
#include "database/FileWrites.h"
#include "database/NamedLock.h"
#include "database/Query.h"
#include "database/Session.h"
#include "platform/Errors.h"
#include "platform/Field.h"

#include <QFileInfo>

namespace praxo::pagamento {

// Both tables are keyed by the payment's number. UndoSent builds its DELETE from the first entry,
// so the names used for storing and removing a copy stay the same.
const FileCopyTable kCopiaPagamento{"praxo_fin.pagamento_eletronico_arquivo_parte", "sequencial_pagamento"};
const FileWriteTable kGravacoesPagamento{"praxo_fin.pagamento_eletronico_gravacao", "sequencial_pagamento"};

// A sequence does not take a number back on rollback, so runs may have gaps between their numbers,
// but two sessions do not get the same one.
qint64 SessionPaymentStore::NewRun() {
    return session_->SelectValue(QStringLiteral("SELECT nextval('praxo_fin.sq_execucao_remessa_pagfor')")).toLongLong();
}

// Opens no transaction of its own. A message written while the session has one open is lost if
// that transaction is rolled back.
void SessionPaymentStore::WriteLog(qint64 run, qint64 pagamento, const QString& mensagem, double sequencialTitulo,
                                   double codigoFornecedor) {
    session_->Execute(QStringLiteral("INSERT INTO praxo_fin.log_remessa_pagfor (sequencial_titulo_pagar, codigo_fornecedor,"
                                     " observacao, sequencial_pagamento, id_execucao)"
                                     " VALUES (:sequencial, :codigo, :mensagem, :pagamento, :execucao)"),
                      {{QStringLiteral("sequencial"), sequencialTitulo},
                       {QStringLiteral("codigo"), codigoFornecedor},
                       {QStringLiteral("mensagem"), mensagem},
                       {QStringLiteral("pagamento"), pagamento},
                       {QStringLiteral("execucao"), run}});
}

std::vector<LogRow> SessionPaymentStore::ReadLog(qint64 run) {
    Query q(*session_);
    // The left joins keep messages whose title is not found. The supplier's name is reached
    // through the title, not through the logged supplier code, so such a row can have a code and
    // no name.
    q.SQL = QStringLiteral(
        "SELECT l.sequencial_titulo_pagar, t.numero_titulo, l.codigo_fornecedor, f.razao_social, l.observacao"
        "  FROM praxo_fin.log_remessa_pagfor l"
        "  LEFT JOIN praxo_fin.titulo_pagar t ON t.sequencial_titulo_pagar = l.sequencial_titulo_pagar"
        "  LEFT JOIN praxo_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor"
        " WHERE l.id_execucao = :execucao"
        " ORDER BY l.id_log");
    q.ParamByName(QStringLiteral("execucao"), run);
    q.Open();
    std::vector<LogRow> rows;
    for (q.First(); !q.Eof(); q.Next())
        rows.push_back({q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat(),
                        q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString(),
                        q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsFloat(),
                        q.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString(),
                        q.FieldByName(QStringLiteral("OBSERVACAO")).AsString()});
    return rows;
}

// An empty result covers two cases, a title that does not exist and one that has no settlement
// date yet; the caller cannot tell them apart.
std::optional<SettledTitle> SessionPaymentStore::FindSettledTitle(double sequencialTitulo) {
    Query q(*session_);
    q.SQL = QStringLiteral("SELECT /*PRG #7863*/ sequencial_titulo_pagar, codigo_fornecedor from praxo_fin.Titulo_Pagar \n"
                           "  where sequencial_titulo_pagar = :sequencial\n"
                           "    and data_baixa is not null");
    q.ParamByName(QStringLiteral("sequencial"), sequencialTitulo);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return pagamento::SettledTitle{q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat(),
                                   q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsFloat()};
}

QString SessionPaymentStore::SupplierKind(double codigoFornecedor) {
    return session_
        ->SelectValue(QStringLiteral("select /*PRG #7863*/ tipo_pessoa from praxo_mat.fornecedor"
                                     " where codigo_fornecedor = :codigo"),
                      {{QStringLiteral("codigo"), codigoFornecedor}})
        .toString();
}

// There is no WHERE, so the configuration table is taken to hold a single row.
int SessionPaymentStore::ValidarCnpjCpf() {
    return session_->SelectValue(QStringLiteral("SELECT validar_cnpj_cpf FROM praxo.config_praxo")).toInt();
}

// The calculation is left to a database function. The amount is passed as text, so the caller has
// to format it the way that function expects.
QString SessionPaymentStore::ControlePagamentoUnibanco(const QString& dados, const QString& valor,
                                                      const QString& tipo) {
    return session_
        ->SelectValue(QStringLiteral("SELECT /*PRG #7968*/ praxo_fin.controle_pagamento_unibanco(:dados, :valor, :tipo)"),
                      {{QStringLiteral("dados"), dados}, {QStringLiteral("valor"), valor}, {QStringLiteral("tipo"), tipo}})
        .toString();
}

// Reads without a lock, so the status may change before MarkSent runs; MarkSent therefore reads it
// again under a lock. The result has the form UndoSent takes to restore the earlier state.
PaymentStore::Situation SessionPaymentStore::PaymentSituation(qint64 pagamento) {
    Query q(*session_);
    q.SQL = QStringLiteral("SELECT situacao, nome_arquivo FROM praxo_fin.pagamento_eletronico"
                           " WHERE sequencial_pagamento = :pagamento");
    q.ParamByName(QStringLiteral("pagamento"), pagamento);
    q.Open();
    if (q.IsEmpty())
        throw Error(QStringLiteral("O pagamento %1 não existe.").arg(pagamento));
    return {q.FieldByName(QStringLiteral("SITUACAO")).AsString(), q.FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString()};
}

namespace {

// Runs the steps in the session's transaction, or in one of their own committed at the end.
template <typename Steps>
void inTransaction(Session& session, Steps&& steps) {
    // Whoever started the transaction ends it. If one was already open, nothing is committed here,
    // and on an error the exception goes on to the caller, who has to roll back.
    const bool own = !session.InTransaction();
    if (own)
        session.StartTransaction();
    try {
        steps();
        if (own)
            session.Commit();
    } catch (...) {
        // Asks the session again because a failed Commit may already have ended the transaction.
        if (own && session.InTransaction())
            session.Rollback();
        throw;
    }
}

} // namespace

// Marks the payment as sent, or changes nothing and throws if it is gone or was sent before. An
// empty copy skips both file steps; an empty destination skips just the record of the write.
void SessionPaymentStore::MarkSent(qint64 pagamento, qint64 contaCorrente, const QString& nomeArquivo,
                                   const QString& copia, const QString& destino) {
    // Cleared first, so that a failure or a call without a destination does not leave the id of an
    // earlier payment for MarkPlaced or UndoSent.
    gravacao_ = 0;
    inTransaction(*session_, [&] {
        Query q(*session_);
        // FOR UPDATE holds the row until the transaction ends. A second sender of the same payment
        // waits here, then finds status E and stops, so the counter goes up once.
        q.SQL = QStringLiteral("SELECT situacao, nome_arquivo FROM praxo_fin.pagamento_eletronico"
                               " WHERE sequencial_pagamento = :pagamento FOR UPDATE");
        q.ParamByName(QStringLiteral("pagamento"), pagamento);
        q.Open();
        if (q.IsEmpty())
            throw Error(QStringLiteral("O pagamento %1 foi excluído.").arg(pagamento));
        if (q.FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed() == QLatin1String("E"))
            throw Error(QStringLiteral("O pagamento %1 já foi enviado ao banco (arquivo %2).")
                            .arg(pagamento)
                            .arg(q.FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString()));
        // COALESCE is needed because NULL + 1 is NULL in SQL: an unset counter becomes 1, and 41
        // becomes 42.
        session_->Execute(QStringLiteral("UPDATE /*PRG #7863*/ PRAXO_FIN.PARAMETRO_PAGAMENTO_ELETRONICO\n"
                                         "   SET SEQUENCIAL_PAGA_ELETRONICO = COALESCE(SEQUENCIAL_PAGA_ELETRONICO,0) + 1\n"
                                         " WHERE SEQUENCIAL_CONTA_CORRENTE = :conta"),
                          {{QStringLiteral("conta"), contaCorrente}});
        session_->Execute(QStringLiteral("UPDATE /*PRG #7863*/ PRAXO_FIN.PAGAMENTO_ELETRONICO\n"
                                         "   SET NOME_ARQUIVO = :nome_arquivo_puro, SITUACAO = 'E'\n"
                                         " WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento"),
                          {{QStringLiteral("nome_arquivo_puro"), nomeArquivo},
                           {QStringLiteral("sequencial_pagamento"), pagamento}});
        // The copy is stored in the same transaction as the status, so a payment is not left
        // marked as sent without the copy it was given.
        if (!copia.isEmpty())
            StoreFileCopy(*session_, kCopiaPagamento, pagamento, copia);
        if (!copia.isEmpty() && !destino.isEmpty())
            gravacao_ = RecordFileWrite(*session_, kGravacoesPagamento, pagamento, destino, copia);
    });
}

// Does nothing when MarkSent recorded no write, in which case the id is still 0.
void SessionPaymentStore::MarkPlaced(qint64 pagamento) {
    if (gravacao_ > 0)
        RecordFilePlaced(*session_, kGravacoesPagamento, pagamento, gravacao_);
}

// Reverses MarkSent with new statements, because its transaction may have been committed by now.
// The steps share one transaction, so the payment does not end up half restored.
void SessionPaymentStore::UndoSent(qint64 pagamento, qint64 contaCorrente, const Situation& before) {
    inTransaction(*session_, [&] {
        // Subtracts one instead of writing back an old number, which keeps the steps of other
        // payments on the account. If this payment made it 42 and another made it 43, the result
        // is 42. The condition leaves a zero or unset counter alone.
        session_->Execute(QStringLiteral("UPDATE PRAXO_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"
                                         "   SET SEQUENCIAL_PAGA_ELETRONICO = SEQUENCIAL_PAGA_ELETRONICO - 1"
                                         " WHERE SEQUENCIAL_CONTA_CORRENTE = :conta AND SEQUENCIAL_PAGA_ELETRONICO > 0"),
                          {{QStringLiteral("conta"), contaCorrente}});
        // An empty earlier name is bound as NULL, since a default QVariant carries no value, so
        // the column does not end up with an empty string.
        session_->Execute(QStringLiteral("UPDATE PRAXO_FIN.PAGAMENTO_ELETRONICO SET NOME_ARQUIVO = :nome, SITUACAO = :situacao"
                                         " WHERE SEQUENCIAL_PAGAMENTO = :pagamento"),
                          {{QStringLiteral("nome"), before.nomeArquivo.isEmpty() ? QVariant() : QVariant(before.nomeArquivo)},
                           {QStringLiteral("situacao"), before.situacao},
                           {QStringLiteral("pagamento"), pagamento}});
        if (gravacao_ > 0)
            ForgetFileWrite(*session_, kGravacoesPagamento, pagamento, gravacao_);
        // The copy is of a file that was never put in place.
        session_->Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = :pagamento")
                              .arg(QLatin1String(kCopiaPagamento.table), QLatin1String(kCopiaPagamento.key)),
                          {{QStringLiteral("pagamento"), pagamento}});
    });
}

namespace {

// Ties the named lock to an object the caller holds through the FolderLock interface. The key is
// both the lock's name and the folder shown in the message, so users see the path in the form
// LockNameOfPath gives it.
class SessionFolderLock : public PaymentStore::FolderLock {
public:
    SessionFolderLock(Session& session, const QString& key)
        : lock_(session, LockKind::PaymentFolder, key,
                QStringLiteral("Outro envio de pagamento está gravando na pasta \"%1\"; tente de novo quando ele terminar")
                    .arg(key)) {}

private:
    NamedLock lock_;
};

} // namespace

// The caller has to keep the returned object for as long as it writes to the folder; dropping the
// result destroys the lock object at once. The object uses this store's session, which must
// outlive it.
std::unique_ptr<PaymentStore::FolderLock> SessionPaymentStore::LockFolder(const QString& folder) {
    return std::make_unique<SessionFolderLock>(*session_, LockNameOfPath(folder));
}

} // namespace praxo::pagamento

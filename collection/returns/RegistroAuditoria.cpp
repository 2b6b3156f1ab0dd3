/*
 * Reads the audit switch and, when it allows, inserts one row, both inside a nested transaction
 * whose outcome the caller sees only as true or false.
 */
#include "RegistroAuditoria.h"

#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Errors.h"

namespace praxo {

bool Registra_Log_PRAXO(Session& session, const QString& form, const QString& action, const QString& observacao) {
    try {
        // In a savepoint of its own: a failed write leaves the caller's work as it was.
        Transaction registro(session);
        const QVariant ativa =
            session.SelectValue(QStringLiteral("SELECT ativa_log_auditoria FROM praxo.config_praxo LIMIT 1"));
        // Only an explicit 0 lets the row be written; a null switch or an empty configuration
        // table counts as off.
        if (ativa.isNull() || !ativa.isValid() || ativa.toInt() != 0)
            return false;
        // LOCALTIMESTAMP is the start time of the transaction, so rows written in one outer
        // transaction carry the same time.
        session.Execute(QStringLiteral("INSERT INTO praxo.log_praxo (usuario, data, form, action, observacao)"
                                       " VALUES (left(session_user, 50), LOCALTIMESTAMP(0), :form, :action, :observacao)"),
                        {{QStringLiteral("form"), form.left(50)},
                         {QStringLiteral("action"), action.left(50)},
                         {QStringLiteral("observacao"), observacao.left(50)}});
        registro.Commit();
        return true;
    } catch (const Error&) {
        return false;
    }
}

} // namespace praxo

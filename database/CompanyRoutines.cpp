/*
 * Answers small questions about the session's user and company with single-value queries on the
 * caller's session, keeping no result between calls. Database errors pass through to the caller,
 * except in the logo lookup, which turns them into an empty result.
 */
#include "CompanyRoutines.h"

#include "Session.h"
#include "Transaction.h"
#include "platform/Errors.h"

namespace praxo {

// session_user stays the login role even after SET ROLE, where current_user would follow the
// switch.
int CodigoUsuarioBanco(Session& session) {
    return session
        .SelectOne(QStringLiteral(
            "SELECT CAST(oid AS integer) AS codigo_user FROM pg_catalog.pg_roles WHERE rolname = session_user"))
        .toInt();
}

QString NomeEmpresa(Session& session, double codigo) {
    if (codigo <= 0)
        return QStringLiteral("<Todas>");
    return session
        .SelectValue(QStringLiteral("SELECT razao_social FROM praxo_fis.empresa WHERE codigo_empresa = :codigo"),
                     {{QStringLiteral("codigo"), codigo}})
        .toString()
        .toUpper();
}

QByteArray LogotipoEmpresa(Session& session) {
    static const QString sql =
        QStringLiteral("SELECT logotipo FROM praxo_fis.empresa WHERE codigo_empresa = pkg_praxo.get_empresa()");
    try {
        if (!session.InTransaction())
            return session.SelectValue(sql).toByteArray();
        // Inside the caller's transaction a savepoint keeps a swallowed failure from
        // leaving that transaction aborted.
        Transaction guard(session);
        const QByteArray logo = session.SelectValue(sql).toByteArray();
        guard.Commit();
        return logo;
    } catch (const std::exception&) {
        // When this runs, guard has already been destroyed by the unwinding, so its savepoint is
        // dealt with before the caller goes on.
        return {};
    }
}

// Unlike NomeEmpresa, zero or less gets no special answer here: the query runs, and the text keeps
// its stored case.
QString RamoAtividadeEmpresa(Session& session, double codigo) {
    return session
        .SelectValue(QStringLiteral("SELECT ramo_atividade FROM praxo_fis.empresa WHERE codigo_empresa = :codigo"),
                     {{QStringLiteral("codigo"), codigo}})
        .toString();
}

// The cast fixes the argument's type, so finding the server function does not depend on how the
// value is bound.
bool UsuarioPossuiPapel(Session& session, const QString& papel) {
    return session
        .SelectOne(QStringLiteral("SELECT praxo.usuario_possui_papel(CAST(:role AS varchar)) AS possui"),
                   {{QStringLiteral("role"), papel}})
        .toBool();
}

} // namespace praxo

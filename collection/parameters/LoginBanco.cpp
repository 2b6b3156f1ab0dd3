/*
 * Proves a typed user name and password by opening a short-lived second PostgreSQL connection
 * beside an existing session, and asks the server's catalogue whether a user directly holds a
 * role.
 */
#include "LoginBanco.h"

#include "database/Session.h"

#include <libpq-fe.h>

#include <vector>

namespace praxo {

ResultadoLogin ConfereSenha(Session& base, const QString& usuario, const QString& senha) {
    ResultadoLogin r;
    PGconn* origem = base.Handle();
    if (!origem || usuario.trimmed().isEmpty())
        return r;
    // These byte arrays must stay alive until the connect call returns, because the values array
    // holds bare pointers into them.
    const QByteArray host = PQhost(origem), port = PQport(origem), db = PQdb(origem);
    const QByteArray user = usuario.toUtf8(), password = senha.toUtf8();
    const char* keys[] = {"host", "port", "dbname", "user", "password", "connect_timeout", nullptr};
    const char* values[] = {host.constData(), port.constData(), db.constData(), user.constData(), password.constData(),
                            "10", nullptr};
    // The final 0 makes libpq take the database name literally instead of expanding it as a
    // connection string.
    PGconn* conn = PQconnectdbParams(keys, values, 0);
    if (PQstatus(conn) == CONNECTION_OK)
        r.aceito = PQconnectionUsedPassword(conn) == 1;
    else
        r.erro = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    // A failed connection must be finished too, and only after its error text has been copied.
    PQfinish(conn);
    return r;
}

bool UsuarioTemPapelDireto(Session& session, const QString& usuario, const QString& papel) {
    return !session
                .SelectValue(QStringLiteral("SELECT u.rolname AS username FROM pg_auth_members m "
                                            "JOIN pg_roles u ON u.oid = m.member JOIN pg_roles r ON r.oid = m.roleid "
                                            "WHERE u.rolname = :USER AND lower(r.rolname) = lower(:ROLE)"),
                             {{QStringLiteral("USER"), usuario}, {QStringLiteral("ROLE"), papel}})
                .isNull();
}

} // namespace praxo

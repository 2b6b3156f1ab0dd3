// Small routines every screen and file routine asks of its session: server clock,
// database user, current company, next sequence value.
#pragma once

#include <QDateTime>
#include <QString>

namespace praxo {

class Session;

// The database server's date and time.
QDateTime DataHoraServidor(Session& session);
// The database user of the session.
QString UsuarioBanco(Session& session);
// The session's current company (0 when none was set).
int EmpresaAtual(Session& session);
// Next value of a sequence. A name that is not an SQL identifier is refused before anything
// runs; a valid one travels as a bound value, never spliced into the statement. Any failure
// raises "Sequence <name> não existe!".
double ProximoSequencial(Session& session, const QString& sequenceName);

// Company code from a connection's "DEFAULT COMPANY" text: the number it holds, or the
// given default when it is missing or not a number.
double CompanyFromText(const QString& text, double defaultCompany);

} // namespace praxo

// The session's user and company as the screens show them: user id, company name, logo
// and line of business, and the user's roles.
#pragma once

#include <QByteArray>
#include <QString>

namespace praxo {

class Session;

// Numeric id of the session's database user.
int CodigoUsuarioBanco(Session& session);
// "<Todas>" for 0 or less (no database access); otherwise the company's name in upper
// case, empty when there is no such company.
QString NomeEmpresa(Session& session, double codigo);
// The current company's logo as stored (image file bytes); empty when there is none or
// anything fails: a missing logo never stops a printout.
QByteArray LogotipoEmpresa(Session& session);
// Line of business of that company; empty when there is no such company.
QString RamoAtividadeEmpresa(Session& session, double codigo);
// True when the session's login user was granted that role directly (case ignored).
bool UsuarioPossuiPapel(Session& session, const QString& papel);

} // namespace praxo

// Checking typed database credentials on a second connection to the same database as the
// library's session: the connection is opened only to prove the password and closed again.
// A connection the server accepted without asking for a password proves nothing and counts
// as a wrong password. The password is never logged or kept.
#pragma once

#include <QString>

namespace praxo {

class Session;

struct ResultadoLogin {
    bool aceito = false;
    QString erro;  // the server's message when the connection failed
};

ResultadoLogin ConfereSenha(Session& base, const QString& usuario, const QString& senha);

// True when the user holds the role by a direct grant (not through another role).
bool UsuarioTemPapelDireto(Session& session, const QString& usuario, const QString& papel);

} // namespace praxo

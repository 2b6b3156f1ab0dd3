#include "SessionRoutines.h"

#include "DatabaseError.h"
#include "Session.h"
#include "SqlNames.h"

namespace praxo {

QDateTime DataHoraServidor(Session& session) { return session.ServerTime(); }

QString UsuarioBanco(Session& session) {
    return session.SelectOne(QStringLiteral("SELECT session_user AS \"USER\"")).toString();
}

int EmpresaAtual(Session& session) {
    return session.SelectOne(QStringLiteral("SELECT pkg_praxo.get_empresa() AS empresa")).toInt();
}

double ProximoSequencial(Session& session, const QString& sequenceName) {
    const QString name = sequenceName.trimmed();
    const QString notFound = QStringLiteral("Sequence %1 não existe!").arg(name);
    // Something that is not a sequence name never reaches the server.
    if (!IsSqlIdentifier(name))
        throw Error(notFound);
    try {
        // regclass resolves the (possibly schema-qualified) name without splicing it.
        return session.SelectOne(QStringLiteral("SELECT nextval(CAST(:nome AS regclass)) AS sequencial"),
                                 {{QStringLiteral("nome"), name}})
            .toDouble();
    } catch (const Error&) {
        // Whatever the cause (unknown name, a table, a lost connection), the same message.
        throw Error(notFound);
    }
}

double CompanyFromText(const QString& text, double defaultCompany) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : defaultCompany;
}

} // namespace praxo

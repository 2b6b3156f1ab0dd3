/*
 * Opens the database connection, sets up each new session and appends to the day's log files. The
 * constructor hangs DBXConnectionAfterConnect on the connection, so that Open leads to
 * SetUpApplicationSession, which sets the role, the NLS parameters and the company in that order.
 * Open does its work only on a closed connection, so a change to DBXParams takes effect after
 * Close and the next Open. SaveLog stands apart from all this and touches only the disk.
 */
#include "GlobalLibrary.h"

#include "DatabaseError.h"
#include "SessionRoutines.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/HostPaths.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>

#include <libpq-fe.h>

namespace praxo {

void SetApplicationRole(Session& session) {
    const QByteArray role = Setting(QStringLiteral("ROLE"), QStringLiteral("praxo_user")).toUtf8();
    // SET ROLE takes an identifier, which cannot be bound as a parameter, so the name is quoted
    // here. Quoting also stops the server from folding its case: the setting must spell the role
    // exactly as it was created.
    char* quoted = PQescapeIdentifier(session.Handle(), role.constData(), size_t(role.size()));
    if (!quoted)
        throw DatabaseError(QString::fromUtf8(PQerrorMessage(session.Handle())).trimmed());
    const QString sql = QStringLiteral("SET ROLE ") + QString::fromUtf8(quoted);
    // The text was copied into `sql` above; libpq allocated the original, and it must go back
    // through PQfreemem.
    PQfreemem(quoted);
    session.Execute(sql);
}

void SetUpApplicationSession(Session& session, double company) {
    // The role comes first, so that the two calls below run under its rights rather than those of
    // the login user.
    SetApplicationRole(session);
    session.Execute(QStringLiteral("CALL praxo.set_nls_parameters()"));
    session.Execute(QStringLiteral("CALL pkg_praxo.set_empresa(:empresa)"), {{QStringLiteral("empresa"), company}});
}

TGlobal_Library::TGlobal_Library() : DBXParams(DefaultParams()) {
    DBXConnection.AfterConnect = [this](Session& s) { DBXConnectionAfterConnect(s); };
    FormCreate();
}

TGlobal_Library::~TGlobal_Library() { Close(); }

void TGlobal_Library::FormCreate() { SQLconectionThreads.Disconnect(); }

ConnectionParams TGlobal_Library::DefaultParams() {
    ConnectionParams p;
    p.Set(QStringLiteral("Database"), Setting(QStringLiteral("DBX_DATABASE")));
    p.Set(QStringLiteral("User_Name"), Setting(QStringLiteral("DBX_USER_NAME")));
    p.Set(QStringLiteral("Password"), Setting(QStringLiteral("DBX_PASSWORD")));
    return p;
}

void TGlobal_Library::Open() {
    if (DBXConnection.Connected())
        return;
    // The left names are libpq's connection keywords, the right ones the names this class keeps in
    // DBXParams.
    DBXConnection.Connect({{QStringLiteral("dbname"), DBXParams.Value(QStringLiteral("Database"))},
                           {QStringLiteral("user"), DBXParams.Value(QStringLiteral("User_Name"))},
                           {QStringLiteral("password"), DBXParams.Value(QStringLiteral("Password"))}});
}

void TGlobal_Library::Close() {
    DBXConnection.Disconnect();
    SQLconectionThreads.Disconnect();
}

void TGlobal_Library::DBXConnectionAfterConnect(Session& connection) {
    // In this mode the session stays as the server opened it: no role, no NLS parameters, no
    // company.
    if (ePDVOFFLine)
        return;
    SetUpApplicationSession(connection, CompanyFromText(DBXParams.Value(QStringLiteral("DEFAULT COMPANY")), 0));
}

void TGlobal_Library::SQLconectionThreadsBeforeConnect() {
    if (ePDVOFFLine) {
        ThreadsParams.Clear();
        ThreadsParams.Set(QStringLiteral("DATABASE"), DBXParams.Value(QStringLiteral("Database")));
        ThreadsParams.Set(QStringLiteral("User_Name"), Setting(QStringLiteral("PDV_USER_NAME"), QStringLiteral("PRAXO$PDV")));
        ThreadsParams.Set(QStringLiteral("Password"), Setting(QStringLiteral("PDV_PASSWORD")));
        ThreadsParams.Set(QStringLiteral("DEFAULT COMPANY"), DBXParams.Value(QStringLiteral("DEFAULT COMPANY")));
    } else {
        ThreadsParams = DBXParams;
    }
    // Set after both branches, so that the copy of DBXParams gets it too while DBXParams itself
    // stays unchanged.
    ThreadsParams.Set(QStringLiteral("EnableBCD"), QStringLiteral("False"));
}

void TGlobal_Library::SetEmpresa(double codigoEmpresa) {
    // A connection opened here has just been given the default company; the call below then
    // replaces it. DBXParams is not updated, so a reconnect starts from the default again.
    Open();
    DBXConnection.Execute(QStringLiteral("CALL pkg_praxo.set_empresa(:empresa)"),
                          {{QStringLiteral("empresa"), codigoEmpresa}});
}

void TGlobal_Library::SaveLog(const QString& msg, const QString& Nome) {
    const QString folder = HostProgramDir() + QStringLiteral("/LogPDV");
    // A folder that cannot be made drops the message silently, while a file that cannot be opened
    // or written throws.
    if (!QDir().mkpath(folder))
        return;
    const QDateTime now = LocalNow();
    const QString stamp = now.toString(QStringLiteral("yyMMdd"));
    const QString name = (Nome.isEmpty() ? QStringLiteral("Notificacoes_") : Nome) + stamp + QStringLiteral(".txt");

    QFile file(folder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        throw Error(QStringLiteral("Erro ao gravar o log \"%1\": %2").arg(file.fileName(), file.errorString()));
    QByteArray text;
    // The test is case-sensitive and matches anywhere in the message. INICIO and FIM lines go
    // without a time, FIM adds a blank line to close the block, and a message holding both is
    // written as INICIO.
    if (msg.contains(QLatin1String("INICIO")))
        text = msg.toUtf8() + '\n';
    else if (msg.contains(QLatin1String("FIM")))
        text = msg.toUtf8() + "\n\n";
    else
        text = (FormatDateTime(now) + QStringLiteral(" - ") + msg).toUtf8() + '\n';
    if (file.write(text) != text.size())
        throw Error(QStringLiteral("Erro ao gravar o log \"%1\": %2").arg(file.fileName(), file.errorString()));
}

} // namespace praxo

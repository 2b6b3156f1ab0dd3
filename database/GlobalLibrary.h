// The hidden data-module form that holds a connection of its own: Tolvane_2's session,
// and the connection Tolvane opens on demand for its boleto web-service client.
#pragma once

#include "ConnectionParams.h"
#include "Session.h"

#include <QString>

namespace praxo {

class TGlobal_Library {
public:
    TGlobal_Library();
    ~TGlobal_Library();

    // The main connection: parameters Database, User_Name, Password, "DEFAULT COMPANY".
    Session DBXConnection{QStringLiteral("DBXConnection")};
    ConnectionParams DBXParams;
    // Second connection; closed at creation and used by nothing but its parameter step.
    Session SQLconectionThreads{QStringLiteral("OracleConnection")};
    ConnectionParams ThreadsParams;
    bool ePDVOFFLine = false;

    // Opens DBXConnection when closed (opening an open connection does nothing).
    void Open();
    void Close();
    // Session set-up after each connect: role, NLS parameters, company (default 0).
    void DBXConnectionAfterConnect(Session& connection);
    void SQLconectionThreadsBeforeConnect();
    void SetEmpresa(double codigoEmpresa);
    // Appends a line to LogPDV/<Nome><yymmdd>.txt beside the host program.
    void SaveLog(const QString& msg, const QString& Nome);

    // Stored defaults for an instance nobody gave parameters (settings, never code).
    static ConnectionParams DefaultParams();

private:
    void FormCreate();
};

// The role every session of the system runs under (setting ROLE, default praxo_user),
// set without any password in the statement.
void SetApplicationRole(Session& session);
// What every connection runs right after it opens: the application role, the NLS
// parameters and the current company.
void SetUpApplicationSession(Session& session, double company);

} // namespace praxo

/*
 * Opens the host's database session from the settings and writes the parameter rows that are read
 * over the same handle. The constructor installs the session set-up before it connects, and
 * WriteSessionRows then needs that open session.
 */
#include "HostConnection.h"

#include "UserErrorText.h"

#include "database/GlobalLibrary.h"

namespace praxo::host {

HostConnection::HostConnection(const HostSettings& settings) {
    // The ERP's session arrives at the libraries already in the application role, with
    // its NLS parameters and current company.
    const double company = settings.company;
    // Set before Connect, or the hook would not be in place when the connection opens. The company
    // is captured by value, so the hook does not depend on the settings object staying alive.
    session_.AfterConnect = [company](Session& s) { SetUpApplicationSession(s, company); };
    auto keywords = settings.Keywords();
    keywords.emplace_back(QStringLiteral("application_name"), QStringLiteral("praxo-host"));
    session_.Connect(keywords);
}

// The body runs before session_ is destroyed, so the handle is still there to be looked at.
HostConnection::~HostConnection() { NoteConnectionEnd(Handle()); }

void HostConnection::WriteSessionRows(const HostSettings& settings) {
    const std::vector<std::pair<QString, QString>> rows = {
        {QStringLiteral("SERVER NAME"), settings.ServerName()},
        {QStringLiteral("USER NAME"), settings.user},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(settings.company)},
        {QStringLiteral("LANGUAGE"), QString::number(settings.language)},
    };
    // n_value carries the reading order: "*BDE*SERVER NAME" gets 1 and "*BDE*LANGUAGE" gets 4.
    // Moving an entry in rows changes these numbers.
    int order = 1;
    for (const auto& [name, value] : rows)
        session_.Execute(QStringLiteral("insert into praxo.praxo_session (name, c_value, n_value) "
                                        "values (:nome, :valor, :ordem)"),
                         {{QStringLiteral("nome"), QStringLiteral("*BDE*") + name},
                          {QStringLiteral("valor"), value},
                          {QStringLiteral("ordem"), order++}});
}

} // namespace praxo::host

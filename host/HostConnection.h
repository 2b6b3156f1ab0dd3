// The host's own database session: opened from the settings, set up the way the ERP sets
// its session (role, NLS parameters, company), and the "*BDE*" parameter rows it leaves
// for Tolvane before handing over the handle.
#pragma once

#include "HostSettings.h"
#include "database/Session.h"

namespace praxo::host {

class HostConnection {
public:
    explicit HostConnection(const HostSettings& settings);
    // A connection found lost as it closes is noted for the end of the run (NoteConnectionEnd).
    ~HostConnection();
    HostConnection(const HostConnection&) = delete;
    HostConnection& operator=(const HostConnection&) = delete;

    PGconn* Handle() const { return session_.Handle(); }
    // Rows "*BDE*<name>" in the order Tolvane must read them. The password is not among
    // them: Tolvane uses the host's open handle and never logs in itself.
    void WriteSessionRows(const HostSettings& settings);

private:
    Session session_{QStringLiteral("praxo-host")};
};

} // namespace praxo::host

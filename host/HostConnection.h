// The host's own database session: opened from the settings, set up the way the ERP sets
// its session (role, NLS parameters, company), and the "*BDE*" parameter rows it leaves
// for Tolvane before handing over the handle.
#pragma once

#include "HostSettings.h"

typedef struct pg_conn PGconn;

namespace praxo::host {

class HostConnection {
public:
    explicit HostConnection(const HostSettings& settings);
    ~HostConnection();
    HostConnection(const HostConnection&) = delete;
    HostConnection& operator=(const HostConnection&) = delete;

    PGconn* Handle() const { return conn_; }
    // Rows "*BDE*<name>" in the order Tolvane must read them. The password is not among
    // them: Tolvane uses the host's open handle and never logs in itself.
    void WriteSessionRows(const HostSettings& settings);

private:
    void exec(const char* sql, const std::vector<QByteArray>& params);
    PGconn* conn_ = nullptr;
};

} // namespace praxo::host

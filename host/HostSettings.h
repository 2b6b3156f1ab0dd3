// Where praxo-host finds its database and libraries: settings (environment PRAXO_*, or the
// file named by PRAXO_CONFIG), defaulting to the project's local cluster.
#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace praxo::host {

struct HostSettings {
    QString host;       // socket folder or host name
    QString port;
    QString database;
    QString user;
    QString password;   // never printed
    int company = 1;
    int language = 1;
    QString libraryDir;

    static HostSettings Load();
    // libpq keywords of the host's own connection.
    std::vector<std::pair<QString, QString>> Keywords() const;
    // The connection as Tolvane_2's "SERVER NAME" (a libpq connection string, no password).
    QString ServerName() const;
};

} // namespace praxo::host

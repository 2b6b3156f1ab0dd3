// Where praxo-host finds its database and libraries: settings (environment PRAXO_*, or the
// file named by PRAXO_CONFIG), defaulting to the project's local cluster.
#pragma once

#include "platform/Errors.h"

#include <QString>

#include <utility>
#include <vector>

namespace praxo::host {

// A setting that cannot be used (unreadable PRAXO_CONFIG, unknown key, wrong type).
class ConfigurationError : public Error {
public:
    using Error::Error;
};

struct HostSettings {
    QString host;       // socket folder or host name
    QString port;
    QString database;
    QString user;
    QString password;   // never printed
    int company = 1;
    int language = 1;
    QString libraryDir;

    // Raises ConfigurationError naming the file or the key.
    static HostSettings Load();
    // libpq keywords of the host's own connection.
    std::vector<std::pair<QString, QString>> Keywords() const;
    // The connection as Tolvane_2's "SERVER NAME" (a libpq connection string, no password).
    QString ServerName() const;

private:
    static HostSettings loadChecked();
};

} // namespace praxo::host

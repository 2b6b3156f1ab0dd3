// Tolvane_2's library-wide objects and the work behind its session exports.
#pragma once

#include "database/ConnectionParams.h"
#include "database/GlobalLibrary.h"
#include "frame/common/Application.h"

#include <memory>

namespace praxo {

class Tolvane2Library {
public:
    Application App;
    std::unique_ptr<TGlobal_Library> Global_Library;

    // Runs once at load: creates the connection's data module, closed.
    void MainBlock();
    // Reads "SERVER NAME", "USER NAME", "PASSWORD" and "DEFAULT COMPANY" from lines of
    // name=value and opens the connection (which sets role, NLS and company, default 0).
    void DBSyncXE(const QString& connectionText);
    void SetEmpresa(double codigoEmpresa);
    // Frees the data module; a second call frees nothing.
    void LibExit();
    QString SessionReport();

    TGlobal_Library& RequireGlobal();
};

// Value of a "name=value" line of the connection text; names compare without regard to
// case; absent gives empty.
QString ConnectionTextValue(const QString& text, const QString& name);

Tolvane2Library& Tolvane2();

} // namespace praxo

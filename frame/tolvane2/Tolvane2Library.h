// Tolvane_2's library-wide objects and the work behind its session exports.
#pragma once

#include "database/ConnectionParams.h"
#include "database/GlobalLibrary.h"
#include "frame/common/Application.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace praxo {

class TF_PesquisaGlobal5;

class Tolvane2Library {
public:
    Tolvane2Library();
    ~Tolvane2Library();
    Application App;
    std::unique_ptr<TGlobal_Library> Global_Library;

    // The library's search dialog, made on first use (it needs the connection and a
    // running application) and freed by LibExit.
    TF_PesquisaGlobal5& PesquisaGlobal7();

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

private:
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa_;
};

// Value of a "name=value" line of the connection text; names compare without regard to
// case; absent gives empty.
QString ConnectionTextValue(const QString& text, const QString& name);

Tolvane2Library& Tolvane2();

} // namespace praxo

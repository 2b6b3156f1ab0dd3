// Tolvane's library-wide objects and the work behind its session exports.
#pragma once

#include "TDataModule_Library.h"
#include "TF_Erro.h"
#include "frame/common/Application.h"

#include <memory>

typedef struct pg_conn PGconn;

namespace praxo {

class TolvaneLibrary {
public:
    Application App;
    std::unique_ptr<TDataModule_Library> DataModule_Library;
    std::unique_ptr<TF_Erro> F_Erro;

    // Runs once at load: creates the library-wide objects; touches no database.
    void MainBlock();
    // Binds the host's session; installs the error dialog as the exception handler first.
    // After LibExit it makes the library-wide objects again.
    void DBSync(PGconn* handle);
    // Frees the library-wide objects; a second call frees nothing.
    void LibExit();
    QString SessionReport();

private:
    void makeLibraryObjects();
};

TolvaneLibrary& Tolvane();

} // namespace praxo

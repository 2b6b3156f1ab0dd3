// Both deliverables loaded and bound to the database, as the host ERP runs them; the
// destructor calls LibExit on each before unloading it.
#pragma once

#include "HostConnection.h"
#include "HostSettings.h"
#include "LoadedLibrary.h"

#include <memory>

namespace praxo::host {

using DBSyncFn = int (*)(void*, PGconn*, void*);
using DBSyncXEFn = int (*)(void*, void*, const char*);
using SetEmpresaFn = int (*)(double);
using LibExitFn = int (*)();
using SessionReportFn = int (*)(char*, int);

class HostRuntime {
public:
    explicit HostRuntime(HostSettings settings);
    ~HostRuntime();

    const HostSettings& Settings() const { return settings_; }
    HostConnection& Connection() { return *connection_; }
    LoadedLibrary& Tolvane() { return *tolvane_; }
    LoadedLibrary& Tolvane2() { return *tolvane2_; }

    // The export of a writer (reader) registered in Tolvane_2 under that name; null for any
    // other name, so that a stored name never reaches another symbol of the process.
    void* WriterExport(const QString& name) const { return registeredExport(name, "PraxoIsWriter"); }
    void* ReaderExport(const QString& name) const { return registeredExport(name, "PraxoIsReader"); }

    // The library's own description of its session (its PraxoSessionReport export).
    static QString SessionReport(LoadedLibrary& library);

private:
    void* registeredExport(const QString& name, const char* question) const;

    HostSettings settings_;
    std::unique_ptr<HostConnection> connection_;
    std::unique_ptr<LoadedLibrary> tolvane_;
    std::unique_ptr<LoadedLibrary> tolvane2_;
};

} // namespace praxo::host

#include "TolvaneLibrary.h"

#include "DBSync.h"
#include "frame/common/MostraFormulario.h"
#include "frame/common/SessionReport.h"
#include "platform/Errors.h"
#include "services/runtime/Registration.h"

namespace praxo {

TolvaneLibrary& Tolvane() {
    static TolvaneLibrary library;
    return library;
}

void TolvaneLibrary::MainBlock() {
    // The outside services' contracts and interfaces, registered once while loading.
    services::InitializeServices();
    makeLibraryObjects();
}

// The search dialogs join these objects as their screens arrive.
void TolvaneLibrary::makeLibraryObjects() {
    if (!DataModule_Library)
        DataModule_Library = std::make_unique<TDataModule_Library>();
    if (!F_Erro)
        F_Erro = std::make_unique<TF_Erro>(DataModule_Library->Database1);
}

void TolvaneLibrary::DBSync(PGconn* handle) {
    // A host that ended the library and loads it again may get the same copy back (the
    // system keeps a library some of whose symbols others bind to): its session starts anew.
    makeLibraryObjects();
    TF_Erro* handler = F_Erro.get();
    App.OnException = [handler](const std::exception& e) { handler->Translate(e); };
    SyncWithHostSession(*DataModule_Library, handle);
}

void TolvaneLibrary::LibExit() {
    FechaFormulariosAbertos();  // before the connection they read
    App.OnException = nullptr;
    F_Erro.reset();
    DataModule_Library.reset();
}

QString TolvaneLibrary::SessionReport() {
    if (!DataModule_Library)
        throw Error(QStringLiteral("A biblioteca Tolvane já foi encerrada (LibExit)."));
    return DescribeSession(DataModule_Library->Database1) + QStringLiteral("\nlanguage=") +
           QString::number(DataModule_Library->siLangDispatcher_Main.ActiveLanguage);
}

} // namespace praxo

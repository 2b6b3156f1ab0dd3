/*
 * Answers questions about the workstation from the environment, Qt's standard paths and the
 * dynamic loader. Libraries are probed by really loading them, and the results are plain values:
 * an empty text or false stands for what is not available.
 */
#include "SystemRoutines.h"

#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStandardPaths>
#include <QSysInfo>

#include <dlfcn.h>

namespace praxo {

QString NomeEstacao() {
    const QString client = qEnvironmentVariable("ClientName");
    const QString trimmed = client.trimmed();
    // "MS Sans Serif" is refused as a name too. The length is counted before trimming and the
    // untrimmed text is what is returned: "pc01" gives "PC01", while "pc1" is too short and falls
    // back to the host name.
    const bool usable = !trimmed.isEmpty() && trimmed != u"Console" && trimmed != u"MS Sans Serif" &&
                        client.size() >= 4 && !client.contains(u'?') && !client.contains(u'ÿ');
    return (usable ? client : QSysInfo::machineHostName()).toUpper();
}

QString DiretorioSistema() { return QStringLiteral("/usr/bin"); }

QString PastaEspecial(int pasta) {
    auto first = [](QStandardPaths::StandardLocation location) {
        // Qt may list several folders, the preferred one first; value(0) gives an empty text when
        // the list is empty.
        return QStandardPaths::standardLocations(location).value(0);
    };
    switch (pasta) {
    case CSIDL_DESKTOP: return first(QStandardPaths::DesktopLocation);
    case CSIDL_PERSONAL: return first(QStandardPaths::DocumentsLocation);
    case CSIDL_APPDATA:
    // Both application-data ids lead to the same folder, so files stored under one are seen under
    // the other.
    case CSIDL_LOCAL_APPDATA: return first(QStandardPaths::GenericDataLocation);
    case CSIDL_COMMON_APPDATA: return QStringLiteral("/var/lib");
    case CSIDL_SYSTEM: return DiretorioSistema();
    case CSIDL_MYPICTURES: return first(QStandardPaths::PicturesLocation);
    case CSIDL_PROFILE: return QDir::homePath();
    default: return {};
    }
}

QString PastaDadosComuns() { return PastaEspecial(CSIDL_COMMON_APPDATA); }

QString CaminhoRegsvr32() {
    const QString path = QDir(DiretorioSistema()).filePath(QStringLiteral("regsvr32.exe"));
    return QFileInfo::exists(path) ? path : QString();
}

bool BibliotecaDisponivel(const QString& dll) {
    QLibrary library(dll);
    // Loading runs the library's own initialisation code. QLibrary's destructor does not unload,
    // so the explicit call below is what releases it.
    const bool loaded = library.load();
    if (loaded)
        library.unload();
    return loaded;
}

QString NomeModulo() {
    Dl_info info{};
    // The function's own address tells the loader which module to look up, so moving this function
    // to another library changes the answer. A failed lookup gives an empty text.
    if (dladdr(reinterpret_cast<const void*>(&NomeModulo), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

bool ExecutaComoAdministrador(const QString& /*programa*/, const QString& /*parametros*/) { return false; }

// The library is loaded only to look for its entry point, which is never called. The flag
// registrar changes just the reason shown, and avisar governs only the success notice: the error
// box appears even when it is false.
bool RegistraDLL(const QString& /*regsvr32*/, const QString& dll, bool registrar, bool avisar) {
    QLibrary library(dll);
    if (!library.load())
        return false;
    // Kept as a flag because the resolved address must not be used after the unload.
    const bool hasEntry = library.resolve("DllRegisterServer") != nullptr;
    library.unload();
    if (hasEntry) {
        const QString reason = registrar
                                   ? QStringLiteral("O registro de componentes COM não está disponível neste sistema.")
                                   : QStringLiteral("A remoção de componentes COM não está disponível neste sistema.");
        ShowError(QStringLiteral("Atenção não foi possível registrar a DLL %1").arg(dll) + QStringLiteral("\n") + reason);
        return false;
    }
    if (avisar)
        ShowInformation(QStringLiteral("DLL %1 registrada com sucesso!").arg(dll));
    return true;
}

} // namespace praxo

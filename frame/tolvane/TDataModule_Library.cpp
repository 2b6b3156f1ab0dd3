/*
 * Loads the grid captions from a translation file and sets up the library's database component.
 * The constructor installs the after-connect hook first and then reads the file. ConnectOwn opens
 * a connection later from what Database1Params holds by then, and the hook prepares that session
 * for the default company.
 */
#include "TDataModule_Library.h"

#include "database/GlobalLibrary.h"
#include "database/SessionRoutines.h"
#include "platform/Errors.h"
#include "platform/HostPaths.h"

#include <QFileInfo>
#include <QSettings>

namespace praxo {

TDataModule_Library::TDataModule_Library() {
    // The hook keeps this object's address, so the module must stay where it was built.
    Database1.AfterConnect = [this](Session& s) { Database1AfterConnect(s); };
    DataModuleCreate();
}

void TDataModule_Library::DataModuleCreate() {
    const QString path = HostProgramDir() + QStringLiteral("/traducaodevexpress.ini");
    // Without the file the localizer stays inactive and its texts empty; a file that can't be read
    // throws, out of the constructor too.
    if (!QFileInfo::exists(path))
        return;
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        throw Error(QStringLiteral("Não foi possível ler o arquivo de tradução \"%1\".").arg(path));
    // Each section is a language; the second one is chosen, clamped to what the file has.
    const QStringList languages = ini.childGroups();
    cxLocalizer.FileName = path;
    cxLocalizer.Languages = languages;
    if (!languages.isEmpty()) {
        // One section gives min(1, 0) = 0 and three give min(1, 2) = 1; an empty list would give
        // -1, hence the check before it.
        cxLocalizer.LanguageIndex = qMin(1, int(languages.size()) - 1);
        ini.beginGroup(languages.at(cxLocalizer.LanguageIndex));
        for (const QString& key : ini.childKeys())
            cxLocalizer.Texts.insert(key, ini.value(key).toString());
        ini.endGroup();
    }
    cxLocalizer.Active = true;
}

void TDataModule_Library::Database1AfterConnect(Session& connection) {
    SetUpApplicationSession(connection, CompanyFromText(Database1Params.Value(QStringLiteral("DEFAULT COMPANY")), 1));
}

void TDataModule_Library::ConnectOwn() {
    Database1.Connect({{QStringLiteral("dbname"), Database1Params.Value(QStringLiteral("SERVER NAME"))},
                       {QStringLiteral("user"), Database1Params.Value(QStringLiteral("USER NAME"))},
                       {QStringLiteral("password"), Database1Params.Value(QStringLiteral("PASSWORD"))}});
}

void TDataModule_Library::SetEmpresa(double codigoEmpresa) {
    Database1.Execute(QStringLiteral("CALL pkg_praxo.set_empresa(:empresa)"),
                      {{QStringLiteral("empresa"), codigoEmpresa}});
}

} // namespace praxo

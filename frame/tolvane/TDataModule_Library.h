// Tolvane's data module: the database component "Data_Base" bound to the host's session,
// the interface-language dispatcher and the grid translation file.
#pragma once

#include "database/ConnectionParams.h"
#include "database/Session.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace praxo {

// Screen language: 1 Portuguese, 2 Spanish, 3 English.
struct LanguageDispatcher {
    QStringList Languages{QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
    int ActiveLanguage = 1;
};

// Grid captions read from "traducaodevexpress.ini" beside the host program, when present.
struct GridLocalizer {
    bool Active = false;
    QString FileName;
    QStringList Languages;
    int LanguageIndex = 0;
    QMap<QString, QString> Texts;  // key -> caption in the chosen language
};

class TDataModule_Library {
public:
    TDataModule_Library();  // loads the translation file; does not connect

    LanguageDispatcher siLangDispatcher_Main;
    GridLocalizer cxLocalizer;
    Session Database1{QStringLiteral("Data_Base")};
    ConnectionParams Database1Params;

    // Session set-up when Database1 opens a connection of its own (never for the host's
    // handle): role, NLS parameters, company from "DEFAULT COMPANY" (default 1).
    void Database1AfterConnect(Session& connection);
    // Opens Database1 with its own parameters ("SERVER NAME", "USER NAME", "PASSWORD").
    void ConnectOwn();
    void SetEmpresa(double codigoEmpresa);

private:
    void DataModuleCreate();
};

} // namespace praxo

/*
 * A single shared object holds the data module with its connection parameters and the search
 * dialog, and the session calls here work on that state. MainBlock creates the module closed,
 * DBSyncXE then fills its parameters from name=value text and opens it. SetEmpresa, SessionReport
 * and the first request for the search dialog need the module to exist. After LibExit they throw
 * until MainBlock has run again.
 */
#include "Tolvane2Library.h"

#include "frame/common/MostraFormulario.h"

#include "forms/base/TF_PesquisaGlobal7.h"
#include "frame/common/SessionReport.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace praxo {

Tolvane2Library& Tolvane2() {
    static Tolvane2Library library;
    return library;
}

// The first matching line wins. Only the name is trimmed and only the first "=" splits, so "User
// Name =ana=1" asked for "USER NAME" gives "ana=1", and spaces in a password survive. A line that
// starts with "=" has no name and is skipped.
QString ConnectionTextValue(const QString& text, const QString& name) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : text.split(lineBreak, Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

void Tolvane2Library::MainBlock() {
    // The search dialog joins the data module when its screen arrives.
    if (!Global_Library)
        Global_Library = std::make_unique<TGlobal_Library>();
}

TGlobal_Library& Tolvane2Library::RequireGlobal() {
    if (!Global_Library)
        throw Error(QStringLiteral("A biblioteca Tolvane_2 já foi encerrada (LibExit)."));
    return *Global_Library;
}

void Tolvane2Library::DBSyncXE(const QString& connectionText) {
    TGlobal_Library& global = RequireGlobal();
    const QString server = ConnectionTextValue(connectionText, QStringLiteral("SERVER NAME"));
    // Without a server name libpq would fall back to whatever database the environment
    // names; a session on the wrong database is worse than no session.
    if (server.trimmed().isEmpty())
        throw Error(QStringLiteral("Parâmetro \"SERVER NAME\" não informado na conexão do Tolvane_2."));

    // Nothing is stored before the server name has been checked, so a refused text leaves the
    // earlier parameters as they were.
    global.DBXParams.Set(QStringLiteral("Database"), server);
    global.DBXParams.Set(QStringLiteral("User_Name"), ConnectionTextValue(connectionText, QStringLiteral("USER NAME")));
    global.DBXParams.Set(QStringLiteral("Password"), ConnectionTextValue(connectionText, QStringLiteral("PASSWORD")));
    // An empty company removes the parameter, since the same module may still hold the company of
    // an earlier call.
    const QString company = ConnectionTextValue(connectionText, QStringLiteral("DEFAULT COMPANY"));
    if (company.isEmpty())
        global.DBXParams.Remove(QStringLiteral("DEFAULT COMPANY"));
    else
        global.DBXParams.Set(QStringLiteral("DEFAULT COMPANY"), company);
    global.DBXParams.Set(QStringLiteral("LANGUAGE"),
                         QString::number(LanguageFromParams(ConnectionTextValue(connectionText, QStringLiteral("LANGUAGE")))));
    global.Open();
}

void Tolvane2Library::SetEmpresa(double codigoEmpresa) { RequireGlobal().SetEmpresa(codigoEmpresa); }

Tolvane2Library::Tolvane2Library() = default;

// Members are destroyed in reverse order, so the dialog goes before the data module whose
// connection it was built on.
Tolvane2Library::~Tolvane2Library() {
    // Widgets outlive no application: without one left, the process is ending anyway.
    if (!QCoreApplication::instance())
        (void)pesquisa_.release();
}

TF_PesquisaGlobal5& Tolvane2Library::PesquisaGlobal7() {
    // If RequireGlobal throws, pesquisa_ stays empty and a later call tries again.
    if (!pesquisa_)
        pesquisa_ = std::make_unique<TF_PesquisaGlobal7>(RequireGlobal().DBXConnection);
    return *pesquisa_;
}

void Tolvane2Library::LibExit() {
    FechaFormulariosAbertos();  // before the connection they read
    pesquisa_.reset();
    Global_Library.reset();
}

QString Tolvane2Library::SessionReport() {
    TGlobal_Library& global = RequireGlobal();
    return DescribeSession(global.DBXConnection) + QStringLiteral("\nlanguage=") +
           QString::number(LanguageFromParams(global.DBXParams.Value(QStringLiteral("LANGUAGE"))));
}

} // namespace praxo

/*
 * Moves the library's data module onto a connection the host already holds. The host leaves its
 * parameters as rows in that same database, so the handle is adopted once to read them and again
 * after they are in place.
 */
#include "DBSync.h"

#include "frame/common/SessionReport.h"

#include "TDataModule_Library.h"
#include "database/Query.h"
#include "database/Session.h"

#include <QStringList>

namespace praxo {
namespace {
const QString kMarker = QStringLiteral("*BDE*");
} // namespace

QString ParametrosSessaoBDE(Session& session) {
    Query rows(session, QStringLiteral("Q_Sessao"));
    rows.SQL = QStringLiteral("select * from praxo.praxo_session where name like '*BDE*%' order by n_value");
    rows.Open();
    QStringList lines;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        QString name = rows.FieldByName(QStringLiteral("NAME")).AsString();
        // A row named *BDE*LANGUAGE with value 2 becomes the line LANGUAGE=2.
        name.remove(kMarker);
        lines << name + QLatin1Char('=') + rows.FieldByName(QStringLiteral("C_VALUE")).AsString();
    }
    rows.Close();
    // Runs only after the rows are copied into lines; deleting earlier would lose the parameters.
    session.Execute(QStringLiteral("delete from praxo.praxo_session where name like '*BDE*%'"));
    return lines.join(QLatin1Char('\n'));
}

void SyncWithHostSession(TDataModule_Library& dm, PGconn* handle) {
    // Datasets are closed first because they belong to the connection being dropped.
    dm.Database1.CloseDatasets();
    dm.Database1.Disconnect();
    dm.Database1.Adopt(handle);
    const QString params = ParametrosSessaoBDE(dm.Database1);
    // The parameter list of a bound component cannot change: let go, replace, bind again.
    dm.Database1.Disconnect();
    dm.Database1Params = ConnectionParams::FromText(params);
    dm.Database1.Adopt(handle);
    dm.siLangDispatcher_Main.ActiveLanguage = LanguageFromParams(dm.Database1Params.Value(QStringLiteral("LANGUAGE")));
}

} // namespace praxo

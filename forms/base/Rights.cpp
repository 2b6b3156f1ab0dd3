/*
 * Asks the database package for three restriction flags in one row and copies them to a
 * UserRights.
 */
#include "Rights.h"

#include "database/Query.h"
#include "database/Session.h"

namespace praxo {

UserRights ReadUserRights(Session& session) {
    Query rights(session, QStringLiteral("Q_Direitos"));
    rights.SQL = QStringLiteral("SELECT coalesce(pkg_praxo.get_no_insert(), 0) AS no_insert,\n"
                                "       coalesce(pkg_praxo.get_no_update(), 0) AS no_update,\n"
                                "       coalesce(pkg_praxo.get_no_delete(), 0) AS no_delete");
    rights.Open();
    UserRights result;
    // Only the value 1 sets a flag; the statement's coalesce turns null into 0, so an unset answer
    // leaves the flag false.
    result.NO_Insert = rights.FieldByName(QStringLiteral("no_insert")).AsInteger() == 1;
    result.NO_Update = rights.FieldByName(QStringLiteral("no_update")).AsInteger() == 1;
    result.NO_Delete = rights.FieldByName(QStringLiteral("no_delete")).AsInteger() == 1;
    return result;
}

} // namespace praxo

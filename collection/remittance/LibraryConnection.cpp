/*
 * Holds a borrowed session pointer that the setter replaces, null included; the getter tests it
 * again on each call and neither opens nor owns the session.
 */
#include "LibraryConnection.h"

#include "database/Session.h"
#include "platform/Errors.h"

namespace praxo::remessa {
namespace {

Session* libraryConnection = nullptr;

} // namespace

void SetLibraryConnection(Session* session) { libraryConnection = session; }

Session& RequireLibraryConnection() {
    if (!libraryConnection || !libraryConnection->Connected())
        throw Error(QStringLiteral("A biblioteca Tolvane_2 não está conectada ao banco de dados."));
    return *libraryConnection;
}

} // namespace praxo::remessa

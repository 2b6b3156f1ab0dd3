// Binding Tolvane to the host's open session: adopt the handle, read (and delete) the
// host's "*BDE*" parameter rows, set the screen language.
#pragma once

#include <QString>

typedef struct pg_conn PGconn;

namespace praxo {

class Session;
class TDataModule_Library;

// Parameter lines name=value from the session rows, in n_value order, marker removed;
// the rows are deleted afterwards (the host's transaction mode decides the commit).
QString ParametrosSessaoBDE(Session& session);

void SyncWithHostSession(TDataModule_Library& dataModule, PGconn* handle);

} // namespace praxo

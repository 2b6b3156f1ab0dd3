// The library's own database connection (Tolvane_2's Global_Library.DBXConnection), on which
// a few writers run short lookups of their own. Tolvane_2 names it before it calls a writer;
// outside the library nobody has, and a writer that needs it stops with a clear error.
#pragma once

namespace praxo {
class Session;
}

namespace praxo::remessa {

void SetLibraryConnection(Session* session);
// The connection, open; raises when there is none or it is closed.
Session& RequireLibraryConnection();

} // namespace praxo::remessa

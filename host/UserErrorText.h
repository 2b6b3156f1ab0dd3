// The sentence a user reads for a failure the database server or the system reported:
// what happened and what to change, with the raw text after it, never alone.
#pragma once

#include <QString>

namespace praxo {
class DatabaseError;
class Error;
}

namespace praxo::host {

QString UserErrorText(const DatabaseError& error);
// The same for any error: a database error's sentence, else the error's own message.
QString UserErrorText(const Error& error);
// True when the database cannot be reached with the settings: no server, no such database,
// the user refused. The run ends as a settings problem does.
// A connection lost during the run (the server stopped or restarted, the network gone) is
// one of these too: every command ends it the same way.
bool IsUnreachableDatabase(const DatabaseError& error);
// True when the session's connection is gone: a library that caught the error itself
// answers only that it failed, and the run ends as for a lost connection.
bool ConnectionLost(const void* pgconn);
// The sentence for a connection lost, as UserErrorText words it.
QString LostConnectionText();
// Notes, as the host's connection closes, whether it was lost; a run that then ends as
// refused or failed ends as every lost connection does (ConnectionWasLost).
void NoteConnectionEnd(const void* pgconn);
bool ConnectionWasLost();

} // namespace praxo::host

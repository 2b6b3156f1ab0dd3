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
bool IsUnreachableDatabase(const DatabaseError& error);

} // namespace praxo::host

// The sentence a user reads for a failure the database server or the system reported:
// what happened and what to change, with the raw text after it, never alone.
#pragma once

#include <QString>

namespace praxo {
class DatabaseError;
}

namespace praxo::host {

QString UserErrorText(const DatabaseError& error);

} // namespace praxo::host

// The reason the operating system gave for a failed file or device operation, as a user
// reads it: a Portuguese sentence with the system's own text after it in brackets.
#pragma once

#include <QString>

namespace praxo {

// "a pasta ou o arquivo não existe (sistema: No such file or directory)" for ENOENT.
QString OsReason(int code);

} // namespace praxo

// Opening and printing files through the platform's shell service, and file names the
// file system accepts.
#pragma once

#include <QString>

namespace praxo {

// False when the file does not exist; otherwise hands it to the shell ("open" / "print")
// and answers whether the shell took it.
bool AbreArquivo(const QString& arquivo);
bool ImprimeArquivo(const QString& arquivo);

// Each of the characters not allowed in file names (double quote, "*", "/", ":", "<", ">",
// "?", "\", "|") replaced by "-".
QString TrocaCaracteresInvalidos(const QString& texto);

} // namespace praxo

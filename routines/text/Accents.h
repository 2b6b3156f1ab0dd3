// Folding accented and special characters for the bank files, which accept plain ASCII
// letters only. Each character maps to exactly one character, so fixed-width fields keep
// their width.
#pragma once

#include <QString>

namespace praxo {

// Accented Latin letters to their plain letter in the same case, quotes and most symbols
// to a blank, "²" and "³" to digits, a few Latin-Extended letters to plain ones; every
// other character (Ü, ü, «, », š, “ ...) unchanged.
QString RemoveAcentos(const QString& texto);
// The same for one character.
char16_t RemoveAcento(char16_t c);

// Without the characters "!", ":", "<", ">", "?", "Ç" and "ç".
QString RemoveSimbolos(const QString& texto);

} // namespace praxo

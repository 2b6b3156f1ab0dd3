// The system's reversible text scrambler (it proves that a stored homologation key was
// made by this system and not edited since), and the splitting of such keys.
//
// Not a cipher: a text becomes hexadecimal pairs chained to each other and to a random
// first pair, under a key made of the caller's key followed by the deployment's constant
// (setting SCRAMBLER_KEY; every installation sharing keys needs the same value).
#pragma once

#include <QString>
#include <QStringList>

namespace praxo {

// The deployment's key constant: setting SCRAMBLER_KEY, 47 characters by default.
QString ChaveCriptografia();

// modo "E" scrambles texto, "D" unscrambles it; any other mode (lower case too) gives
// empty text. Scrambling gives 2 + 2 × length upper-case hexadecimal digits; the seed
// alone (an empty text scrambled) unscrambles to empty text. Raises for a scrambled text
// of odd length or holding a pair that is not hexadecimal, and for a key holding a
// character above code 255.
QString CriptografaTexto(const QString& modo, const QString& texto, const QString& chave);

// texto without its line breaks (CR LF, CR, LF), split at every character of separador;
// empty parts between adjacent separators stay. An empty text gives no part.
QStringList SeparaTexto(const QString& texto, const QString& separador);

} // namespace praxo

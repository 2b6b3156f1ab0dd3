// Text routines the bank rules and the print layouts share: the fixed-width field
// formatter, the edit-mask formatter and the trimming the engine's texts go through.
#pragma once

#include <QString>

namespace praxo::boleto {

// Upper-cases the text, folds accented capitals to plain letters, blanks every other
// character that is not a letter, digit, blank or printable punctuation (the question mark
// included) and fits it to exactly `tamanho` characters: left-aligned keeps the first
// characters and fills on the right, right-aligned keeps the last ones and fills on the
// left. A fill that is not an ASCII letter or digit becomes a blank.
QString Formatar(const QString& texto, int tamanho, bool alinharEsquerda = false, QChar preenchimento = u'0');

// Lays a value stored without literals into an edit mask such as
// "!000\.000\.000\-00;0; " (mask; 0 = value holds no literals; blank character).
QString FormatarMascara(const QString& mascara, const QString& valor);

// The text from its first "-" or digit 1-9 on; empty when there is none.
QString RemoverZerosEsquerda(const QString& texto);

// Without blanks and control characters at either end.
QString Aparar(const QString& texto);

} // namespace praxo::boleto

// Check-digit routines of the engine. Each reads its text digit by digit; a character that
// is not a digit raises praxo::Error with the platform's integer-conversion message.
#pragma once

#include <QString>
#include <QStringView>

namespace praxo::boleto {

// From the right, weights 2, 1, 2, 1...; the digits of the products are added; 10 minus
// the sum mod 10, and 0 for 10.
QString Modulo10(const QString& digitos);

// From the right, weights 2 up to `pesoMaximo`, then 2 again. With `resto` the bare
// remainder mod 11 (0 to 10); otherwise 11 minus it, 0 for remainders 0 and 1.
QString Modulo11(const QString& digitos, int pesoMaximo = 9, bool resto = false);

// Weights 2 to 9 from the right, 11 minus the remainder, 0 for remainders 0 and 1.
QString Modulo11Base9(const QString& digitos);

// Left to right, weights 0, 1, 9, 7, 3, 1, 9, 7, 3...: the sum mod 10 itself (texts of at
// most 21 digits).
QString CalcularModulo10Pesos(const QString& digitos);

// From the right, weights 2 up to `pesoMaximo`, then 2 again. With `resto` the bare
// remainder mod 11; otherwise remainder 0 gives 1, remainder 1 gives 0, r gives 11 - r.
QString CalcularModulo11Base(const QString& digitos, int pesoMaximo, bool resto);

// The names the bank rules know these two by.
inline QString Modulo10Rural(const QString& digitos) { return CalcularModulo10Pesos(digitos); }
inline QString DigitoSafra(const QString& digitos, int pesoMaximo, bool resto) {
    return CalcularModulo11Base(digitos, pesoMaximo, resto);
}

// The weighted sum behind Modulo11 and CalcularModulo11Base, mod 11.
int RestoModulo11(QStringView digitos, int pesoMaximo);
// Modulo10 as a number, for callers that lay digits out themselves.
int DigitoModulo10(QStringView digitos);
// The same over digits already checked to be 0-9.
int DigitoModulo10DeDigitos(QStringView digitos);

// Raises the integer-conversion error naming the character.
[[noreturn]] void RecusarDigito(QChar c);

// The value of one digit character; raises the integer-conversion error otherwise.
inline int ValorDigito(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') [[likely]]
        return u - '0';
    RecusarDigito(c);
}

// Raises the integer-conversion error for the first character that is not a digit, read
// from the right (as the digit loops read) or from the left.
void ValidarDigitos(QStringView digitos, bool daDireita);

} // namespace praxo::boleto

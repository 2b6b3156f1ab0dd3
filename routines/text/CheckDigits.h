// Check digits of the library's bank files and payment screens (the FEBRABAN boleto
// standard: a 44-digit barcode whose 5th digit is a modulo-11 check digit, and a 47-digit
// typeable line of three fields each closed by a modulo-10 digit). The boleto engine has
// check-digit routines of its own.
#pragma once

#include <QString>
#include <QStringView>

namespace praxo {

// Check digit of the digits of texto, weighted from the right; characters that are not
// digits are skipped and take no weight. Modulo 10: weights 2, 1, 2, 1 ..., the decimal
// digits of each product summed, 10 − remainder (0 for remainder 0). Modulo 11: weights
// 2 to 9 repeating, 11 − remainder (0 for remainders 0 and 1). Raises for another modulo.
int DigitoModulo(const QString& texto, int modulo);
// The same over a view, for callers that must not allocate (the barcode reader's codes).
int DigitoModulo(QStringView texto, int modulo);

// Modulo-11 digit of a number of up to 7 digits, zero-filled on the left, weights
// 2, 7, 6, 5, 4, 3, 2 from the left; remainders 0 and 1 give "0". Raises, naming the
// text, for a character that is not a digit or more than 7 digits.
QString DigitoVerificador7(const QString& texto);

// General check digit of a 44-digit barcode whose 5th position is a placeholder: the text
// is trimmed, cut to 44 and zero-filled on the right; a non-digit counts as 0. Never 0:
// remainders 0, 1 and 10 give 1.
int DigitoCodigoBarras(const QString& codigo);

// True when the 5th digit equals the general check digit of the others; missing trailing
// digits count as 0. Raises, naming the text, for a non-digit or more than 44 characters.
bool ValidaCodigoBarras(const QString& codigo);

// True when the check digits at positions 10, 21 and 32 of a typeable line match their
// fields (1-9, 11-20, 22-31); missing digits count as 0; position 33 and the length are
// not tested. Raises, naming the text, for a non-digit.
bool ValidaLinhaDigitavel(const QString& linha);

} // namespace praxo

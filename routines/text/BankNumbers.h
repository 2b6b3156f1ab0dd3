// Number and list routines of the remittance writers and the return form. Their results go
// straight into the bank files, so every rule, the odd ones included, is part of the
// file formats.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace praxo {

// A number written the Brazilian way ("1.234,56"): every "." removed, "," as the decimal
// separator, an optional sign and exponent accepted; padrao when it does not convert
// (empty text, letters, two commas). Never raises.
double TextoParaNumero(const QString& texto, double padrao);

// valor × 10^decimais in extended precision, rounded to the nearest integer with ties to
// even, divided back: 0.125 gives 0.12, 0.375 gives 0.38, and 2.675 (stored just below
// itself) gives 2.67.
double ArredondaDecimais(double valor, int decimais);

// Splits texto at separador into lista (emptied first). Without the separator the whole
// text is the only item. Otherwise each part up to and including a separator is trimmed of
// blanks and control characters, loses every "*", and is kept when not empty; the rest after
// the last separator is kept unchanged when not empty. With "*", "AB*CD**EF" gives AB, CD, EF.
void SeparaLista(QChar separador, const QString& texto, QStringList& lista);

} // namespace praxo

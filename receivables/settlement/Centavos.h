// Amounts of a settlement as whole cents, so that sums and percentages are exact: the
// database's numeric columns are read and written as decimal texts, never as doubles.
#pragma once

#include <QString>

#include <cstdint>

namespace praxo::liquidacao {

using Centavos = std::int64_t;

// A decimal text ("1234.5", "-0.005", "12") in cents, rounded half away from zero as the
// database rounds numeric(…,2). An empty text is 0; anything else that is no number raises
// praxo::Error naming the field.
Centavos CentavosDeTexto(const QString& texto, const QString& campo = {});
// The amount as the database reads it: "1234.50", "-0.05".
QString TextoSql(Centavos valor);
// The amount as the screens show it (",##0.00"): "1.234,50".
QString FormataValor(Centavos valor);
// base × percentual / 100, percentual a decimal text ("1.5", "2.0000"), rounded to the cent
// half away from zero.
Centavos Percentual(Centavos base, const QString& percentual, const QString& campo = {});
// A value typed on a screen ("1.234,56", "1234,56", "1234.56") in cents; false when the text
// is not an amount.
bool CentavosDigitados(const QString& texto, Centavos& valor);

} // namespace praxo::liquidacao

// Numbers as the printouts write them, in Brazilian form whatever the process locale is:
// "." between thousands, "," before the decimals, "R$ " before a currency amount.
#pragma once

#include <QString>

namespace praxo::pagamento {

// A number written with a picture of the kind the printouts use: "000000" (six digits,
// zero-filled), "0.00", ",0.00" and "###,###,##0.00" (thousands separators), "###,##0.00".
// The picture's "." is the decimal point and a "," anywhere asks for thousands separators;
// the count of "0" before the point is the least count of whole digits. Rounds half away
// from zero. Raises praxo::Error for a picture outside that form.
QString FormataNumero(double valor, const QString& mascara);

// Thousands separators and two decimals: 1234,5 -> "1.234,50".
QString FormataValor(double valor);
// The currency format: "R$ 1.234,50", "-R$ 2,00".
QString FormataMoeda(double valor);
// A boleto number: thousands separators and no decimals (1500 -> "1.500").
QString FormataNumeroBoleto(double numero);

} // namespace praxo::pagamento

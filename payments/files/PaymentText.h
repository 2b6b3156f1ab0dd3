// The small text forms the payment files share: digit and letter filters, amounts in
// centavos, dates as the layouts write them, the person-kind digit.
#pragma once

#include <QDate>
#include <QString>

namespace praxo::pagamento {

// The characters 0-9 of a text, in order.
QString FiltraDigitos(const QString& texto);
// The characters 0-9, A-Z and a-z of a text, in order; accented letters are dropped.
QString FiltraAlfanumericos(const QString& texto);

// The value in whole centavos (rounded to the nearest), zero-filled to `width` digits and
// never cut; a negative value keeps its sign in front.
QString Centavos(double value, int width);
// "DDMMYYYY"; eight zeros for a missing date.
QString DataDDMMAAAA(const QDate& date);
// "YYYYMMDD".
QString DataAAAAMMDD(const QDate& date);
// "DDMMYY"; empty for a missing date.
QString DataDDMMAA(const QDate& date);
// "1" for a person kind 'F', "2" for anything else (an empty kind too).
QString TipoPessoa(const QString& tipo);

} // namespace praxo::pagamento

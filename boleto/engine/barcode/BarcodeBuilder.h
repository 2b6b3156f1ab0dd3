// The 44-digit interbank barcode of a title: bank, currency "9", general check digit,
// due-date factor, amount in cents and the bank's 25-character free field.
#pragma once

#include "boleto/engine/model/Currency.h"
#include "boleto/engine/model/TDateTime.h"
#include "boleto/engine/model/TbqCobCodBar.h"

#include <QString>

namespace praxo::boleto {

class TbqTitulo;

// Whole days from 07/10/1997 to the date (the fraction dropped toward zero) as decimal
// text; from 22/02/2025 (day 10000) on the count starts again at 1000 in cycles of 9000.
// Before 07/10/1997 the count is negative.
QString FatorVencimento(TDateTime data);

// The barcode's four factor digits: "0000" without a due date; raises praxo::Error for a
// due date before 07/10/1997, which the factor cannot carry.
QString CampoFatorVencimento(TDateTime vencimento);

// The barcode's ten amount digits (whole cents, half away from zero); raises praxo::Error
// for a negative amount or one of 100,000,000.00 or more.
QString CampoValor(Currency valor);

// The general check digit of the 43 other digits: modulo 11, weights 2-9, "1" for
// remainders 0 and 1.
QString DigitoGeralCodigoBarra(const QString& corpo43);

// TbqTitulo::CodigoBarra.
TbqCobCodBar MontarCodigoBarra(TbqTitulo& titulo);

} // namespace praxo::boleto

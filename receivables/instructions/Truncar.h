// The collection-instruction screen's rounding of an amount to cents: half up on the third
// decimal, with a ten-thousandth of slack against binary fractions (12.345 -> 12.35,
// 12.3449 -> 12.34).
#pragma once

namespace praxo {

double Truncar(double Valor);

} // namespace praxo

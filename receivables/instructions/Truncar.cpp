/*
 * Splits off the cents, then adds one when the remainder reaches half: 7.996 gives 7.99 + 0.01 =
 * 8.00.
 */
#include "Truncar.h"

#include <cmath>

namespace praxo {

double Truncar(double Valor) {
    const double inteiro = std::trunc(Valor);
    const double a = (Valor - inteiro) * 100 + 0.0001;
    const double centavos = std::trunc(a);
    double resultado = inteiro + centavos / 100;
    if (std::trunc((a - centavos) * 10) >= 5)
        resultado += 0.01;
    return resultado;
}

} // namespace praxo

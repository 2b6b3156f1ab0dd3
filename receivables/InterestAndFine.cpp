/*
 * Works out a title's daily interest and fine, each by its own configured method.
 */
#include "InterestAndFine.h"

namespace praxo {
namespace {
bool metodoC(const QString& metodo) { return metodo.trimmed().toUpper() == QStringLiteral("METODO_C"); }
} // namespace

// With valor 1000, mora 0.1 and multa 2, METODO_C gives 0.1 and 20, and another method gives 1 and
// 2. A zero rate leaves its result empty.
InterestAndFine CalculaMoraMulta(double valor, double mora, double multa, const QString& calculoMora,
                                 const QString& calculoMulta) {
    InterestAndFine result;
    if (mora != 0)
        result.moraDiaria = metodoC(calculoMora) ? mora : valor * mora / 100;
    if (multa != 0)
        result.multa = metodoC(calculoMulta) ? valor * multa / 100 : multa;
    return result;
}

} // namespace praxo

// Daily interest and fine of a manual title from its collection species' percentages.
// The two calculation methods are opposite on purpose: under "METODO_C" the stored daily
// interest is the percentage itself while the stored fine is an amount; under any other
// method the interest is an amount and the fine a percentage.
#pragma once

#include <QString>

#include <optional>

namespace praxo {

struct InterestAndFine {
    std::optional<double> moraDiaria;  // empty: the species gives no interest, the field stays free
    std::optional<double> multa;       // empty: the species gives no fine, the field stays free
};

// `calculoMora` / `calculoMulta` are the configuration's method names (compared in upper
// case; an empty text is "another method").
InterestAndFine CalculaMoraMulta(double valor, double mora, double multa, const QString& calculoMora,
                                 const QString& calculoMulta);

} // namespace praxo

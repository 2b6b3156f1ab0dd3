// Text helpers of the trade-bill printouts.
#pragma once

#include <QString>

namespace praxo::pagamento {

// Only the letters a to z become A to Z; accented letters keep their case.
QString MaiusculasAscii(const QString& texto);

// A tax number masked: the text's digits as a number of 14 (11) digits, zero-filled on the
// left, as "99.999.999/9999-99" ("999.999.999-99"). Raises praxo::Error naming the text
// when it holds no digit or more digits than the mask.
QString FormataCNPJ(const QString& texto);
QString FormataCPF(const QString& texto);

} // namespace praxo::pagamento

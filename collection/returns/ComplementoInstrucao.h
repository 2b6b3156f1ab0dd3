// Whether an instruction's complement read from a return fits the instruction's kind.
#pragma once

#include <QString>

namespace praxo {

// "D" a date, "N" a number (either decimal mark), anything else any text; an empty
// complement counts as "-".
bool ComplementoInstrucaoValido(const QString& tipo, QString complemento);

} // namespace praxo

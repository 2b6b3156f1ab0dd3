// The rules of the collection-instruction screen in return mode that need no database:
// which of the company's return instruction codes a collection kind calls for, the
// complement an addition computes from the return's amounts, and the sum of the complements
// already written, read as Brazilian amounts ("1.234,56").
#pragma once

#include "ContextoDevolucao.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace praxo {

// The column of the company's return instruction codes that the return calls for on a
// collection kind that is (or is not) electronic; empty when the kind keeps the preset.
QString ColunaInstrucaoDevolucao(const ContextoDevolucao& devolucao, bool eletronica);

// The complement of an addition for a title with that open value, rebate and value.
QString ComplementoDevolucao(const ContextoDevolucao& devolucao, double valorAberto, double abatimento, double valor);

// A number as its shortest decimal text with a decimal comma ("12,5", "1000").
QString TextoDecimal(double valor);

// A Brazilian amount: blanks around, "." between thousands, "," before the decimals
// ("1.234,56", "12,5", "1000"); empty when the text is not such an amount.
std::optional<double> ValorBrasileiro(const QString& texto);

} // namespace praxo

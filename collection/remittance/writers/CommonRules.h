// Rule lists and row choices that several writers' tables share.
#pragma once

#include "collection/remittance/RecordWords.h"

namespace praxo::remessa::rules {

// The older tables' notation.
inline constexpr Rules FN{formatN(), cut()};                       // FN w
inline constexpr Rules FA{formatA(), cut()};                       // FA w
inline constexpr Rules UpperFA{upper(), formatA(), cut()};         // upper, FA w
inline constexpr Rules UpperFANormalised{upper(), formatA(), cut(), normalise()};
inline constexpr Rules UpperNormalisedFA{upper(), normalise(), formatA(), cut()};
inline constexpr Rules ZerosLeft{padZeros()};                      // zeros left w
inline constexpr Rules BlanksRight{padBlanks()};                   // blanks right w
inline constexpr Rules FirstZeros{cut(), padZeros()};              // first w, zeros left w
inline constexpr Rules FirstBlanks{cut(), padBlanks()};            // first w, blanks right w
inline constexpr Rules FirstUpperBlanks{cut(), upper(), padBlanks()};
inline constexpr Rules FirstUpperBlanksNormalised{cut(), upper(), padBlanks(), normalise()};
inline constexpr Rules UpperFirstBlanksNormalised{upper(), cut(), padBlanks(), normalise()};
inline constexpr Rules FirstNormalisedZeros{cut(), normalise(), padZeros()};  // postal codes

} // namespace praxo::remessa::rules

namespace praxo::remessa::choices {

// "A" when ACEITE_COBRANCA is exactly "S", else "N".
QString AceiteExato(const Row& row);
// "01" for ESPECIE_BOLETO "DM", "02" for "NP", else "99" (exact text).
QString EspecieBradesco(const Row& row);
// "2" when IMPRIME_BOLETO as a whole number is 1 (the company prints), else "1".
QString EmissaoBoleto(const Row& row);
// The discounted-title condition: TIPO_COBRANCA 2 and POSSUE_APENAS_INST_ABATIMENTO 0.
bool TituloDescontado(const Row& row);
// The Bradesco nosso número of 12: the column upper-cased and trimmed; ".", empty or "0"
// give twelve zeros, anything else format A, cut to 12.
QString NossoNumeroBradesco(const QString& column);

} // namespace praxo::remessa::choices

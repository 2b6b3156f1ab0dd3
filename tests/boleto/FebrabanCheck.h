// An independent reading of the interbank boleto rules, kept apart from the engine's own
// code so that the engine's barcodes and typeable lines are checked against a second
// implementation.
#pragma once

#include <string>

namespace praxo::test {

// True when the code has 44 digits and its fifth digit is the general check digit of the
// other 43 (modulo 11, weights 2 to 9 from the right; 0, 10 and 11 become 1).
bool HasValidGeneralDigit(const std::string& code);

// The 44-digit barcode a typeable line stands for; empty when the line is not 47 digits
// (dots and blanks aside) or one of its three field digits is wrong.
std::string BarcodeFromTypeableLine(const std::string& line);

} // namespace praxo::test

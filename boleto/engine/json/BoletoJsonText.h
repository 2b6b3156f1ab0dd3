// One title's answer written as the commands print it, straight into its final text: the
// camelCase keys, two spaces of indentation, strings escaped as JSON without \u for letters.
#pragma once

#include "TituloJson.h"

#include <string>

namespace praxo::boleto {

// Appends the answer's object to `saida`, every line after the first shifted `margem` more
// columns (the object as an element of a list); no newline after the closing brace.
void EscreverBoletoCalculado(const BoletoCalculado& boleto, int margem, std::string& saida);

} // namespace praxo::boleto

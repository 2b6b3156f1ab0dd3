// The two spellings of a key of the boleto JSON: the model's property name the input is
// documented with ("NossoNumero") and the camelCase every command's output uses
// ("nossoNumero"). Input takes either; output is written in camelCase.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace praxo::boleto {

// "NossoNumero" -> "nossoNumero"; a leading run of capitals is one word: "CEP" -> "cep",
// "EMail" -> "eMail", "IOFValor" -> "iofValor"; the capitals after it stay ("NumeroCPFCGC" ->
// "numeroCPFCGC").
std::string CamelCaseKey(std::string_view key);

// The same document with every object's keys in camelCase, their order kept.
nlohmann::ordered_json WithCamelCaseKeys(const nlohmann::ordered_json& document);

} // namespace praxo::boleto

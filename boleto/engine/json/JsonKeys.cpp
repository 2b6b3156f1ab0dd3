/*
 * Rewrites keys to camelCase, one at a time or through a whole document by recursion over its
 * arrays and objects.
 */
#include "JsonKeys.h"

#include <cctype>

namespace praxo::boleto {

std::string CamelCaseKey(std::string_view key) {
    std::string camel(key);
    // The capitals that open the key, less the one that opens the next word.
    std::size_t run = 0;
    while (run < camel.size() && std::isupper(static_cast<unsigned char>(camel[run]))) ++run;
    // For "IOFValor" the run counts 4 capitals and stops at 'a', so it drops to 3; "CEP" is all
    // run and is lowered whole.
    if (run > 1 && run < camel.size() && std::islower(static_cast<unsigned char>(camel[run]))) --run;
    for (std::size_t i = 0; i < run; ++i) camel[i] = char(std::tolower(static_cast<unsigned char>(camel[i])));
    return camel;
}

nlohmann::ordered_json WithCamelCaseKeys(const nlohmann::ordered_json& document) {
    if (document.is_array()) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& item : document) list.push_back(WithCamelCaseKeys(item));
        return list;
    }
    if (!document.is_object()) return document;
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // Two keys with the same camelCase form fall into one entry, which keeps the later value.
    for (const auto& [key, value] : document.items()) object[CamelCaseKey(key)] = WithCamelCaseKeys(value);
    return object;
}

} // namespace praxo::boleto

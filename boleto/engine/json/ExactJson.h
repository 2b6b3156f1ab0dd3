// JSON text parsed without passing decimal numbers through binary floating point: a number
// with a fraction or an exponent is kept as its own text (a binary value holding the
// characters), so that amounts reach the fixed-point Currency exactly as written.
#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <istream>

namespace praxo::boleto {

// Raises praxo::Error for malformed JSON (with the byte position) and for a key repeated
// inside one object.
nlohmann::json ParseExactJson(const QByteArray& text);

// The same text read from a stream, one item at a time: each element of a top-level array
// (or the top-level value itself when it is not an array) is handed to `item` as soon as it
// is read and then dropped, so that memory follows one item, not the document; `daLista`
// tells an element of the list from the whole document. Raises as ParseExactJson does; the
// items before the fault have been handed on. True when the document is an array.
using ItemJson = std::function<void(nlohmann::json&& item, bool daLista)>;
bool ParseExactJsonItems(std::istream& in, const ItemJson& item);

// The text of a decimal number kept by ParseExactJson; false for any other value.
bool ExactDecimalText(const nlohmann::json& value, QString& text);

} // namespace praxo::boleto

// JSON text parsed without passing decimal numbers through binary floating point: a number
// with a fraction or an exponent is kept as its own text (a binary value holding the
// characters), so that amounts reach the fixed-point Currency exactly as written.
#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

namespace praxo::boleto {

// Raises praxo::Error for malformed JSON (with the byte position) and for a key repeated
// inside one object.
nlohmann::json ParseExactJson(const QByteArray& text);

// The text of a decimal number kept by ParseExactJson; false for any other value.
bool ExactDecimalText(const nlohmann::json& value, QString& text);

} // namespace praxo::boleto

// Reading the service's JSON answers: a text that is not JSON, a missing key or a value of
// another kind than expected is an error naming the request and the key path, so a changed
// answer never reads as an empty one.
#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <initializer_list>

namespace praxo {

using Json = nlohmann::json;

class RespostaJson {
public:
    // what: the request, for the messages ("consulta de boletos").
    RespostaJson(const QByteArray& texto, QString what);
    RespostaJson(Json valor, QString what) : valor_(std::move(valor)), what_(std::move(what)) {}

    const Json& Raiz() const { return valor_; }
    // The value under a path of keys; raises when a key is missing or a step is no object.
    const Json& Em(std::initializer_list<const char*> caminho) const;
    // An array under the path; raises when it is something else.
    const Json& Lista(std::initializer_list<const char*> caminho) const;
    // The value read as text: a string as itself, anything else as its JSON text (an
    // empty array reads "[]", null reads "null").
    QString Texto(std::initializer_list<const char*> caminho) const { return TextoDe(Em(caminho)); }

    static QString TextoDe(const Json& valor);
    // Key of an element of an array; the element must be an object holding it.
    static const Json& Chave(const Json& objeto, const char* chave, const QString& what);

private:
    Json valor_;
    QString what_;
};

} // namespace praxo

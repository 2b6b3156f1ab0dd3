// Titles read from JSON whose keys are the model's property names (nested Cedente,
// Sacado, SacadoAvalista, Endereco, ContaBancaria, Banco; dates "dd/mm/yyyy"; amounts as
// decimal numbers or decimal text; enumerations by member name), and the boleto computed
// for each of them.
#pragma once

#include "FlatJson.h"

#include "boleto/engine/model/TbqTitulo.h"

#include <QByteArray>

#include <nlohmann/json.hpp>

#include <functional>
#include <istream>
#include <string>

namespace praxo::boleto {

// Fills the title from a JSON object. Raises praxo::Error naming the property's path for
// an unknown or computed key, a value of the wrong kind or an invalid date, amount or
// member name; null leaves a property as it is.
void LerTitulo(const nlohmann::json& objeto, TbqTitulo& titulo);
// The same from the node `objeto` of a flat document.
void LerTitulo(const FlatJson& documento, std::uint32_t objeto, TbqTitulo& titulo);

// What one title gives: its computed properties, or why it gave none.
struct BoletoCalculado {
    bool calculado = false;
    std::string erro;  // when not calculado
    std::string nossoNumero, digitoNossoNumero, codigoBarra, linhaDigitavel;
    std::string bancoCodigo, bancoDigito, bancoNome;
};
BoletoCalculado CalcularUmBoleto(const nlohmann::json& objeto);
// The same for a flat document's root, into `resultado`, whose room is kept from one title
// to the next.
void CalcularUmBoleto(const FlatJson& item, BoletoCalculado& resultado);

// NossoNumero, DigitoNossoNumero, CodigoBarra, LinhaDigitavel and the bank (Codigo, Digito,
// Nome) of one title given as JSON, or {"Erro": message} when it cannot be computed.
nlohmann::ordered_json CalcularBoleto(const nlohmann::json& objeto);

struct ResultadoBoletos {
    nlohmann::ordered_json saida;  // one result, or an array of them for an array of titles
    int falhas = 0;  // titles answered with "Erro"
};

// One title (an object) or a list of titles (an array). Raises praxo::Error for text
// that is not JSON or holds neither.
ResultadoBoletos CalcularBoletos(const QByteArray& texto);

// The same over a stream, one title at a time: each result is handed to `saida` as soon as
// its title is read, and nothing of it is kept. Raises as CalcularBoletos does (the results
// before the fault have been handed on).
struct BoletosEmFluxo {
    bool lista = false;  // the document was a list of titles
    int titulos = 0;
    int falhas = 0;      // titles answered with "Erro"
};
// `lista`, when given, is set as soon as the document shows it is a list (before its first
// result is handed on).
BoletosEmFluxo CalcularBoletosEmFluxo(std::istream& in, const std::function<void(const nlohmann::ordered_json&)>& saida,
                                      bool* lista = nullptr);
// The same, each title's answer handed on as it was computed.
BoletosEmFluxo CalcularBoletosUmAUm(std::istream& in, const std::function<void(const BoletoCalculado&)>& saida,
                                    bool* lista = nullptr);
// The same, each answer appended as text by `escrever` (given its place among the titles and
// whether they are a list's) on whichever thread computed it, and the texts handed to
// `texto` in the order of the titles.
using EscreverBoleto = std::function<void(const BoletoCalculado&, std::size_t indice, bool lista, std::string& texto)>;
BoletosEmFluxo EscreverBoletosEmFluxo(std::istream& in, const EscreverBoleto& escrever,
                                      const std::function<void(const std::string&)>& texto);

} // namespace praxo::boleto

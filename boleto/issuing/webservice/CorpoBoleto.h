// The JSON bodies the boleto web service takes: one object per title to register (from the
// boleto map and the title's observation text, split into at most eight message lines) and
// the print request. Built by the JSON serializer, never by joining texts.
#pragma once

#include "routines/json/DeDadosParaJSON.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace praxo {

class Dataset;
class Query;
class Session;

// The boleto observation text of the title row in force (OBSERVACAO_BOLETO of the caller's
// observation query, read afresh for every title).
using FonteObservacao = std::function<QString(const Dataset& titulo)>;

// An observation source over a query: before each title the query's parameters that name a
// column of the title row take that column's value, the query is opened again and the
// first row's OBSERVACAO_BOLETO is the text (empty without a row).
FonteObservacao ObservacaoDaQuery(Query& consulta);

// Placeholders of the observation text. The three database lookups run on the host's
// session; a failing lookup leaves the text as it was.
QString expandeNumeroNota(const QString& texto, double titulo, Session& sessao);
QString expandeNumeroPedido(const QString& texto, double titulo, Session& sessao);
QString expandeCodigoClienteAgente(const QString& texto, double titulo, Session& sessao);
QString expandeValorAbatimento(const QString& texto, double valor);
QString expandeValorMulta(const QString& texto, double valor);
QString expandeDiasProtesto(const QString& texto, double dias);

// The message lines of an expanded observation: up to eight sentences ended by ".", each
// trimmed, cut to 70 characters and folded to plain ASCII; empty sentences are kept in
// place (their key is left out) and text after the last "." is dropped.
QStringList LinhasMensagem(const QString& observacao);

// One object per title row, in row order (the rows are walked from the first; the cursor
// ends past the last). Empty array without rows. sessao: the host's session for the
// placeholders (none: the three database placeholders stay as they are).
nlohmann::ordered_json montaJsonBoletos(Dataset& titulos, const MapaDadosParaJSON& mapa,
                                        const FonteObservacao& observacao, Session* sessao);
// The print request for the current title row and the given ids; null without rows.
nlohmann::ordered_json montaJsonImpressao(const Dataset& titulos, const MapaDadosParaJSON& mapa, const QStringList& ids);

// The ids as the service reads a list: each id that reads as a JSON number, true, false or
// null becomes that value, anything else a string; double quotes are removed first.
nlohmann::ordered_json ListaIds(const QStringList& ids);

// Serialized for the wire: UTF-8 text without "\u" escapes (the client sends it in the
// workstation's code page).
QString TextoJson(const nlohmann::ordered_json& valor);

} // namespace praxo

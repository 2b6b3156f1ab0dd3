// Banco Paulista's record 2 carries the title's latest boleto message, which the writer
// reads itself on the library's connection, split into instruction lines.
#pragma once

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace praxo::remessa::paulista {

// MENSAGEM_COMPLETA of the title's newest row in PRAXO_FIN.TITULO_RECEBER_BOLETO (an empty
// text when it is null); no value when the title has no row. A database error propagates.
using FonteMensagens = std::function<std::optional<QString>(double chaveTitulo)>;

// Where the writer reads messages: the library's connection, unless a source is set (the
// in-memory forms of the tests and the benchmark). An empty source goes back to the database.
void SetFonteMensagens(FonteMensagens fonte);
std::optional<QString> UltimaMensagemBoleto(double chaveTitulo);

// Parameter SEQ_TIT.
QString SqlMensagemBoleto();

using LinhasInstrucao = std::array<QString, 8>;
// Line breaks (CR, LF) become "*", "**" becomes "*" once, then the text is split with
// SeparaLista; each part goes to the first empty line, parts that find none are dropped.
void SeparaLinhasInstrucao(const QString& mensagem, LinhasInstrucao& linhas);

} // namespace praxo::remessa::paulista

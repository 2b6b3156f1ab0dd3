// Key lists for long IN clauses: a routine clears a key of praxo.clausula_in, inserts its
// values under that key, and its own SQL reads them back with a sub-select such as
// "SELECT numero FROM praxo.clausula_in WHERE chave = 1". The list is private to the
// session (the host hands Tolvane key lists the same way, on the session they share).
#pragma once

#include <QVariant>

namespace praxo {

class Session;

// Deletes every row of that key.
void LimpaClausulaIn(Session& session, int chave);
// Inserts one value under the key: integers (16 and 32 bits, byte) and floating-point
// values go to NUMERO, dates and date-times to DATA, texts to CARACTER. Any other type
// (Null, Boolean, 64-bit integer, unsigned 32-bit integer, bytes...) raises
// "Tipo de dado inválido!" and writes nothing.
void InsereClausulaIn(Session& session, int chave, const QVariant& valor);

} // namespace praxo

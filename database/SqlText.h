// Rewriting a query's SQL text: plain replacement, and the optional blocks that screens
// switch on and off.
//
// An active block is written between "/*" name "(I)*/" and "/*" name "(F)*/" and is live
// SQL. Switched off, its markers become "/*" name "(R)" and name "(R)*/", so the whole
// block is one comment, and every ":" inside it is doubled so that its parameters drop
// out of the statement. Switching on reverses both.
#pragma once

#include <QString>
#include <QStringList>

namespace praxo {

class Query;

// Every occurrence of antigo replaced by novo, left to right, case-sensitive; replaced text
// is not scanned again. An empty antigo changes nothing.
QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo);

// SubstituiTexto on each line of the query's SQL (an occurrence split across two lines is
// not replaced). The query is closed first, as changing its text closes it.
void SubstituiSQL(Query& consulta, const QString& antigo, const QString& novo);

// Switches the named blocks, in the order given. A block already in the requested state,
// or one whose end marker is missing, is left unchanged.
QString AlternaBlocosSQL(const QString& sql, const QStringList& blocos, bool ativar);
// The same on a query's SQL; the query is closed first.
void AlternaBlocosSQL(Query& consulta, const QStringList& blocos, bool ativar);

} // namespace praxo

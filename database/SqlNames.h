// Names that a routine splices into a statement (tables, columns, sequences) come from the
// calling code, never from the user. They are still checked before anything runs: only
// SQL identifiers and plain column expressions pass, so a value can never travel as a name.
// Values always travel as bound parameters.
#pragma once

#include <QString>

namespace praxo {

// "name", "schema.name" or "schema.table.column": letters, digits, "_" and "$", not
// starting with a digit or "$".
bool IsSqlIdentifier(const QString& name);
// A select list or a single column expression: items separated by commas, each an
// identifier, a number, "*", "x.*" or a call over such items (COALESCE(valor, 0),
// COUNT(*)), optionally followed by an alias. No quotes, operators or comments.
bool IsSqlColumnList(const QString& text);
bool IsSqlColumnExpression(const QString& text);  // one item, no alias
// Tables of a FROM list: identifiers, each with an optional alias, separated by commas.
bool IsSqlTableList(const QString& text);

// The same checks raising praxo::Error("Nome de <what> inválido: "<text>"").
void CheckSqlIdentifier(const QString& name, const QString& what);
void CheckSqlColumnList(const QString& text, const QString& what);
void CheckSqlColumnExpression(const QString& text, const QString& what);
void CheckSqlTableList(const QString& text, const QString& what);

} // namespace praxo

// Statement rewrites at the marker comments: the where marker is where filters and
// searches put their WHERE block, the order marker where title clicks put their ORDER BY.
#pragma once

#include <QString>
#include <QStringList>

namespace praxo {

class Query;

inline const QString MarcadorWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString MarcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// Title click, ascending only: cut at the order marker (or wrap as inline view X when the
// statement has none) and order by the quoted field.
QString OrdenaColunaSql(const QString& sql, const QString& fieldName);
// The list's title click: as above with " ASC /* ORDER ASC */", or " DESC /* ORDER DESC */"
// when the statement is already ordered ascending by that field.
QString CliqueTituloSql(const QString& sql, const QString& fieldName);
// Line-based: from the last order-marker line on (one on the first line counts as none)
// replaced by the marker and the ORDER BY line; a where-marker line is added first when
// there was no order marker and (unless alwaysWhere) no where marker either.
QStringList CliqueTituloLinhas(QStringList lines, const QString& fieldName, bool alwaysWhere);

// The line-based title click run on a query: its statement rewritten as above and reopened
// under the SQL-wait cursor.
void ReordenaLinhas(Query& query, const QString& fieldName, bool alwaysWhere);

// Index of the last line containing the marker, -1 when none.
int UltimaLinhaCom(const QStringList& lines, const QString& marker);

} // namespace praxo

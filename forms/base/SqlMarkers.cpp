/*
 * Rewrites statement text when a title is clicked, either on the whole string or line by line with
 * the query reopened. Both ways drop the old order at the order marker and append a new one, so
 * repeated clicks replace the ORDER BY instead of stacking it.
 */
#include "SqlMarkers.h"

#include "CachedQuery.h"
#include "WaitCursor.h"

#include "database/Query.h"

namespace praxo {

namespace {
QString cutOrWrap(const QString& sql) {
    const int at = sql.indexOf(MarcadorOrderBy);
    if (at >= 0)
        return sql.left(at);
    return QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") X");
}

// The marker starts a line of its own: a cut statement already ends with its line break.
QString withOrder(const QString& head, const QString& fieldName) {
    const QString lineBreak = head.endsWith(QLatin1Char('\n')) ? QString() : QStringLiteral("\n");
    return head + lineBreak + MarcadorOrderBy + QStringLiteral("\nORDER BY ") + ColumnName(fieldName);
}
} // namespace

QString OrdenaColunaSql(const QString& sql, const QString& fieldName) {
    return withOrder(cutOrWrap(sql), fieldName);
}

QString CliqueTituloSql(const QString& sql, const QString& fieldName) {
    const QString ascending = QStringLiteral(" ASC /* ORDER ASC */");
    // The direction lives in the statement text, so it is read before the cut: a first click
    // writes ASC, the next finds it and writes DESC, a third no longer finds it and returns to
    // ASC.
    const bool wasAscending = sql.contains(QStringLiteral("ORDER BY ") + ColumnName(fieldName) + ascending);
    return withOrder(cutOrWrap(sql), fieldName) + (wasAscending ? QStringLiteral(" DESC /* ORDER DESC */") : ascending);
}

int UltimaLinhaCom(const QStringList& lines, const QString& marker) {
    for (int i = lines.size() - 1; i >= 0; --i)
        if (lines[i].contains(marker))
            return i;
    return -1;
}

QStringList CliqueTituloLinhas(QStringList lines, const QString& fieldName, bool alwaysWhere) {
    const int order = UltimaLinhaCom(lines, MarcadorOrderBy);
    if (order > 0) {
        lines = lines.mid(0, order);
    } else if (alwaysWhere || UltimaLinhaCom(lines, MarcadorWhere) < 0) {
        lines << MarcadorWhere;
    }
    lines << MarcadorOrderBy << QStringLiteral("ORDER BY ") + ColumnName(fieldName);
    return lines;
}

void ReordenaLinhas(Query& query, const QString& fieldName, bool alwaysWhere) {
    WaitCursor wait;
    query.SQL = CliqueTituloLinhas(query.SQL.split(QLatin1Char('\n')), fieldName, alwaysWhere).join(QLatin1Char('\n'));
    query.Open();
}

} // namespace praxo

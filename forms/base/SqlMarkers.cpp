#include "SqlMarkers.h"

#include "CachedQuery.h"

namespace praxo {

namespace {
QString cutOrWrap(const QString& sql) {
    const int at = sql.indexOf(MarcadorOrderBy);
    if (at >= 0)
        return sql.left(at);
    return QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") X");
}

QString orderLines(const QString& fieldName) {
    return QLatin1Char('\n') + MarcadorOrderBy + QStringLiteral("\nORDER BY ") + QuotedName(fieldName);
}
} // namespace

QString OrdenaColunaSql(const QString& sql, const QString& fieldName) {
    return cutOrWrap(sql) + orderLines(fieldName);
}

QString CliqueTituloSql(const QString& sql, const QString& fieldName) {
    const QString ascending = QStringLiteral(" ASC /* ORDER ASC */");
    const bool wasAscending = sql.contains(QStringLiteral("ORDER BY ") + QuotedName(fieldName) + ascending);
    return cutOrWrap(sql) + orderLines(fieldName) + (wasAscending ? QStringLiteral(" DESC /* ORDER DESC */") : ascending);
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
    lines << MarcadorOrderBy << QStringLiteral("ORDER BY ") + QuotedName(fieldName);
    return lines;
}

} // namespace praxo

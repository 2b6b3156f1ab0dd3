/*
 * Learns a statement's column names by running it as a subquery that returns no rows, and quotes
 * such names for use in SQL.
 */
#include "ResultColumns.h"

#include "database/NamedParameters.h"
#include "database/PgResult.h"
#include "database/Session.h"

#include <libpq-fe.h>

namespace praxo {

QStringList ResultColumnNames(Session& session, const QString& sql, const Params& params) {
    // The line break before the closing parenthesis keeps a "--" comment at the end of sql from
    // swallowing it.
    const QString probe = QStringLiteral("SELECT * FROM (\n") + sql + QStringLiteral("\n) X LIMIT 0");
    const TranslatedSql translated = TranslateNamedParameters(probe);
    PgResult result = session.Run(probe, translated, params.Only(translated.names));
    QStringList names;
    for (int c = 0; c < result.Columns(); ++c)
        names << QString::fromUtf8(PQfname(result.get(), c));
    return names;
}

QString QuotedColumn(const QString& name) {
    // For example, a"b becomes "a""b".
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace praxo

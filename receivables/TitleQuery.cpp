/*
 * Binds the generic statement query to the title table, passing its key column, its three write
 * statements, their parameter builder and the test for stored changes.
 */
#include "TitleQuery.h"

#include "TitleStatements.h"

namespace praxo {

TitleQuery::TitleQuery(Session& session)
    : StatementQuery(session, QStringLiteral("Q_Titulo_Receber"), QStringLiteral("praxo_fin.titulo_receber"),
                     QStringLiteral("CHAVE"),
                     {TitleInsertSql, TitleUpdateSql, TitleDeleteSql,
                      [](const TitleValueOf& value, const QVariant& oldKey) { return TitleStatementParams(value, oldKey); },
                      TitleStoredValuesDiffer, QStringLiteral("old_chave")}) {}

} // namespace praxo

/*
 * Configures the payable-title query by handing its base class the statement builders, parameter
 * filler and change test; the old-key parameter name must match the placeholder in the update and
 * delete.
 */
#include "PayableQuery.h"

#include "PayableStatements.h"

namespace praxo {

PayableQuery::PayableQuery(Session& session)
    : StatementQuery(session, QStringLiteral("Q_TituloPagar"), QStringLiteral("praxo_fin.titulo_pagar"),
                     QStringLiteral("SEQUENCIAL_TITULO_PAGAR"),
                     {PayableInsertSql, PayableUpdateSql, PayableDeleteSql,
                      [](const PayableValueOf& value, const QVariant& oldKey) { return PayableStatementParams(value, oldKey); },
                      PayableStoredValuesDiffer, QStringLiteral("old_sequencial_titulo_pagar")}) {}

} // namespace praxo

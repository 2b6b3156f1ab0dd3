/*
 * Keeps the pieces of a failed statement apart and joins them into one text on request, where an
 * empty piece is left out together with its label.
 */
#include "DatabaseError.h"

namespace praxo {

DatabaseError::DatabaseError(QString message, QString sqlState, QString sql, QStringList parameters)
    : Error(std::move(message)), sqlState_(std::move(sqlState)), sql_(std::move(sql)), parameters_(std::move(parameters)) {}

QString DatabaseError::Technical() const {
    QString text = message();
    if (!sqlState_.isEmpty())
        text += QStringLiteral("\nSQLSTATE: ") + sqlState_;
    if (!sql_.isEmpty())
        text += QStringLiteral("\nSQL: ") + sql_;
    if (!parameters_.isEmpty())
        text += QStringLiteral("\nParâmetros: ") + parameters_.join(QStringLiteral(", "));
    return text;
}

} // namespace praxo

// A failure reported by the database server or by libpq. message() is the server's raw
// text (what the error translation reads); Technical() adds the statement with its
// program-number comment, the parameter names (secrets masked) and the SQLSTATE.
#pragma once

#include "platform/Errors.h"

#include <QStringList>

namespace praxo {

class DatabaseError : public Error {
public:
    DatabaseError(QString message, QString sqlState = {}, QString sql = {}, QStringList parameters = {});
    const QString& SqlState() const { return sqlState_; }
    const QString& Sql() const { return sql_; }
    const QStringList& Parameters() const { return parameters_; }
    QString Technical() const;

private:
    QString sqlState_;
    QString sql_;
    QStringList parameters_;
};

} // namespace praxo

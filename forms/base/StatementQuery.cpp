/*
 * Writes the pending rows of a cached query through statements supplied as functions.
 * ApplyToDatabase walks the pending updates, reads each row by field name and executes the
 * matching statement. It neither starts nor ends a transaction, so the caller provides one and
 * rolls back when a row raises.
 */
#include "StatementQuery.h"

#include "database/NamedParameters.h"
#include "database/Session.h"
#include "platform/Errors.h"

namespace praxo {
namespace {

// One params function serves both insert and update, so the set is cut down to the names the
// statement uses.
Params only(const QString& sql, const Params& all) { return all.Only(TranslateNamedParameters(sql).names); }

} // namespace

StatementQuery::StatementQuery(Session& session, const QString& name, const QString& table, const QString& keyField,
                               RowStatements statements)
    : TCachedQuery(session, name), keyField_(keyField), statements_(std::move(statements)) {
    UpdateTable = table;
    KeyFields = {keyField};
}

void StatementQuery::ApplyToDatabase() {
    Session& session = DataSession();
    const int key = FieldIndex(keyField_);
    if (key < 0)
        throw Error(QStringLiteral("A consulta %1 não tem o campo %2.").arg(Name(), keyField_));
    ApplyUpdates([&](const PendingUpdate& update) {
        // A field the dataset lacks, a missing row or a row too short reads as a null value.
        auto reader = [this](const std::vector<QVariant>* row) {
            return [this, row](const QString& name) {
                const int i = FieldIndex(name);
                return (i < 0 || !row || std::size_t(i) >= row->size()) ? QVariant() : (*row)[std::size_t(i)];
            };
        };
        if (update.status == UpdateStatus::Inserted) {
            const QString sql = statements_.insertSql();
            session.Execute(sql, only(sql, statements_.params(reader(update.values), QVariant())));
            return;
        }
        // The key comes from the original row: when it was edited from 5 to 7, the update still
        // looks for 5 while the new values carry 7.
        const QVariant oldKey = (*update.original)[std::size_t(key)];
        QString sql;
        Params params;
        if (update.status == UpdateStatus::Modified) {
            if (!statements_.storedValuesDiffer(reader(update.original), reader(update.values)))
                return;
            sql = statements_.updateSql();
            params = statements_.params(reader(update.values), oldKey);
        } else if (update.status == UpdateStatus::Deleted) {
            sql = statements_.deleteSql();
            params.Set(statements_.oldKeyParam, oldKey);
        } else {
            return;
        }
        // Exactly one row must be hit; the throw leaves the remaining pending rows unwritten.
        if (session.Execute(sql, only(sql, params)) != 1)
            throw Error(QStringLiteral("Título %1 não encontrado: alterado ou excluído por outro usuário.")
                            .arg(oldKey.toString()));
    });
}

} // namespace praxo

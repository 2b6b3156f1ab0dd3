#include "PayableQuery.h"

#include "PayableStatements.h"

#include "database/NamedParameters.h"
#include "database/Session.h"
#include "platform/Errors.h"

namespace praxo {
namespace {

Params only(const QString& sql, const Params& all) { return all.Only(TranslateNamedParameters(sql).names); }

} // namespace

PayableQuery::PayableQuery(Session& session) : TCachedQuery(session, QStringLiteral("Q_TituloPagar")) {
    UpdateTable = QStringLiteral("praxo_fin.titulo_pagar");
    KeyFields = {QStringLiteral("SEQUENCIAL_TITULO_PAGAR")};
}

void PayableQuery::ApplyToDatabase() {
    Session& session = DataSession();
    const int key = FieldIndex(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    if (key < 0)
        throw Error(QStringLiteral("A consulta %1 não tem o campo SEQUENCIAL_TITULO_PAGAR.").arg(Name()));
    ApplyUpdates([&](const PendingUpdate& update) {
        auto reader = [this](const std::vector<QVariant>* row) {
            return [this, row](const QString& name) {
                const int i = FieldIndex(name);
                return (i < 0 || !row || std::size_t(i) >= row->size()) ? QVariant() : (*row)[std::size_t(i)];
            };
        };
        if (update.status == UpdateStatus::Inserted) {
            const QString sql = PayableInsertSql();
            session.Execute(sql, only(sql, PayableStatementParams(reader(update.values))));
            return;
        }
        const QVariant oldKey = (*update.original)[std::size_t(key)];
        QString sql;
        Params params;
        if (update.status == UpdateStatus::Modified) {
            if (!PayableStoredValuesDiffer(reader(update.original), reader(update.values)))
                return;
            sql = PayableUpdateSql();
            params = PayableStatementParams(reader(update.values), oldKey);
        } else if (update.status == UpdateStatus::Deleted) {
            sql = PayableDeleteSql();
            params.Set(QStringLiteral("old_sequencial_titulo_pagar"), oldKey);
        } else {
            return;
        }
        if (session.Execute(sql, only(sql, params)) != 1)
            throw Error(QStringLiteral("Título %1 não encontrado: alterado ou excluído por outro usuário.")
                            .arg(oldKey.toString()));
    });
}

} // namespace praxo

#include "TitleQuery.h"

#include "TitleStatements.h"

#include "database/NamedParameters.h"
#include "database/Session.h"
#include "platform/Errors.h"

namespace praxo {
namespace {

Params only(const QString& sql, const Params& all) { return all.Only(TranslateNamedParameters(sql).names); }

} // namespace

TitleQuery::TitleQuery(Session& session) : TCachedQuery(session, QStringLiteral("Q_Titulo_Receber")) {
    UpdateTable = QStringLiteral("praxo_fin.titulo_receber");
    KeyFields = {QStringLiteral("CHAVE")};
}

void TitleQuery::ApplyToDatabase() {
    Session& session = DataSession();
    const int chave = FieldIndex(QStringLiteral("CHAVE"));
    if (chave < 0)
        throw Error(QStringLiteral("A consulta %1 não tem o campo CHAVE.").arg(Name()));
    ApplyUpdates([&](const PendingUpdate& update) {
        auto reader = [this](const std::vector<QVariant>* row) {
            return [this, row](const QString& name) {
                const int i = FieldIndex(name);
                return (i < 0 || !row || std::size_t(i) >= row->size()) ? QVariant() : (*row)[std::size_t(i)];
            };
        };
        if (update.status == UpdateStatus::Inserted) {
            const QString sql = TitleInsertSql();
            session.Execute(sql, only(sql, TitleStatementParams(reader(update.values))));
            return;
        }
        const QVariant oldKey = (*update.original)[std::size_t(chave)];
        QString sql;
        Params params;
        if (update.status == UpdateStatus::Modified) {
            if (!TitleStoredValuesDiffer(reader(update.original), reader(update.values)))
                return;
            sql = TitleUpdateSql();
            params = TitleStatementParams(reader(update.values), oldKey);
        } else if (update.status == UpdateStatus::Deleted) {
            sql = TitleDeleteSql();
            params.Set(QStringLiteral("old_chave"), oldKey);
        } else {
            return;
        }
        if (session.Execute(sql, only(sql, params)) != 1)
            throw Error(QStringLiteral("Título %1 não encontrado: alterado ou excluído por outro usuário.")
                            .arg(oldKey.toString()));
    });
}

} // namespace praxo

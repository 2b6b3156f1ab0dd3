/*
 * Turns the changes held in a query's cache into INSERT, UPDATE and DELETE statements against a
 * single table. ApplyToDatabase first checks the table and key settings, then builds one statement
 * per pending row with every value bound as a parameter. The naming helpers produce the quoted
 * identifiers, since field names and database columns differ in case.
 */
#include "CachedQuery.h"

#include "database/Session.h"
#include "platform/Errors.h"

namespace praxo {

QString QuotedName(const QString& name) {
    QString quoted = name;
    // Doubling keeps an embedded quote inside the identifier: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString ColumnName(const QString& fieldName) { return QuotedName(fieldName.toLower()); }

// Prefers the name recorded from the statement, with its case kept; a missing field or an empty
// SqlName falls back to the lower-case form.
QString ColumnNameOf(const Dataset& dataset, const QString& fieldName) {
    const Field* field = dataset.FindField(fieldName);
    return field && !field->SqlName.isEmpty() ? QuotedName(field->SqlName) : ColumnName(fieldName);
}

namespace {

// Quotes each part by itself, so Public.Cliente becomes "public"."cliente"; quoting the whole
// would make the dot part of one name.
QString tableName(const QString& table) {
    QStringList parts;
    for (const QString& part : table.split(QLatin1Char('.')))
        parts << QuotedName(part.toLower());
    return parts.join(QLatin1Char('.'));
}

} // namespace

TCachedQuery::TCachedQuery(Session& session, QString name) : Query(session, std::move(name)) {
    SetCachedUpdates(true);
}

void TCachedQuery::ApplyToDatabase() {
    if (UpdateTable.isEmpty())
        throw Error(QStringLiteral("A consulta %1 não tem tabela de atualização.").arg(Name()));
    // Keys are resolved to positions before any row is written, so a wrong setting raises with
    // nothing sent.
    QList<int> keys;
    for (const QString& key : KeyFields) {
        const int index = FieldIndex(key);
        if (index < 0)
            throw Error(QStringLiteral("Campo chave %1 não encontrado em %2.").arg(key, Name()));
        keys << index;
    }
    if (keys.isEmpty())
        throw Error(QStringLiteral("A consulta %1 não tem campos chave.").arg(Name()));

    const QString table = tableName(UpdateTable);
    Session& session = DataSession();
    ApplyUpdates([&](const PendingUpdate& update) {
        Params params;
        // Registers the value and returns its placeholder. Keys use the prefix k and new values v,
        // so a key column changed from 5 to 7 gives SET "codigo" = :v0 WHERE "codigo" = :k0, with
        // both values kept apart.
        auto bind = [&](const QString& name, const QVariant& value) {
            params.Set(name, value);
            return QLatin1Char(':') + name;
        };
        QStringList where;  // located by the key as fetched (an insertion has none)
        if (update.status != UpdateStatus::Inserted)
            for (int k : keys)
                where << ColumnName(Fields(k).FieldName()) + QStringLiteral(" = ") +
                             bind(QStringLiteral("k%1").arg(k), (*update.original)[k]);
        QString sql;
        if (update.status == UpdateStatus::Inserted) {
            QStringList columns, values;
            for (int i = 0; i < FieldCount(); ++i) {
                // Empty fields are left out of an insertion, so the database can apply its column
                // defaults. An update below does write nulls, because clearing a field is a
                // change.
                if (!(Fields(i).ProviderFlags & pfInUpdate) || (*update.values)[i].isNull())
                    continue;
                columns << ColumnName(Fields(i).FieldName());
                values << bind(QStringLiteral("v%1").arg(i), (*update.values)[i]);
            }
            if (columns.isEmpty())
                throw Error(QStringLiteral("O novo registro de %1 não tem nenhum valor informado.").arg(UpdateTable));
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QStringLiteral(", ")),
                                                                       values.join(QStringLiteral(", ")));
        } else if (update.status == UpdateStatus::Modified) {
            QStringList sets;
            for (int i = 0; i < FieldCount(); ++i) {
                if (!(Fields(i).ProviderFlags & pfInUpdate))
                    continue;
                sets << ColumnName(Fields(i).FieldName()) + QStringLiteral(" = ") +
                            bind(QStringLiteral("v%1").arg(i), (*update.values)[i]);
            }
            sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                      .arg(table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
        } else if (update.status == UpdateStatus::Deleted) {
            sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where.join(QStringLiteral(" AND ")));
        } else {
            return;
        }
        // A changed or deleted row must match exactly one record; any other count raises and stops
        // the remaining updates.
        if (session.Execute(sql, params) != 1 && update.status != UpdateStatus::Inserted)
            throw Error(QStringLiteral("Registro não encontrado em %1: alterado ou excluído por outro usuário.")
                            .arg(UpdateTable));
    });
}

} // namespace praxo

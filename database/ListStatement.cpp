#include "ListStatement.h"

#include "ArrayLiteral.h"
#include "CursorWindow.h"
#include "KeyWindow.h"
#include "NamedParameters.h"
#include "Query.h"
#include "Transaction.h"

#include "platform/Dataset.h"
#include "platform/Errors.h"
#include "platform/RowMarks.h"

namespace praxo {

namespace {

const QString kMarksParameter = QStringLiteral("praxo_marcas_lista");

// The condition of the marked rows: the exceptions bound as one array, of the key's own
// type so that a short list of marked titles is found through the key's index.
QString markedCondition(const ListStatement& list, const RowMarks& marks, Params& params) {
    params.Set(kMarksParameter, ArrayLiteral(marks.Exceptions()));
    const QString column = list.keyType == QLatin1String("text") ? QStringLiteral("CAST(lista.%1 AS text)").arg(list.key)
                                                                  : QStringLiteral("lista.") + list.key;
    const QString among = QStringLiteral("%1 = ANY(CAST(:%2 AS %3[]))").arg(column, kMarksParameter, list.keyType);
    return marks.EveryBut() ? QStringLiteral("NOT (%1)").arg(among) : among;
}

QString fromList(const ListStatement& list, const RowMarks* marks, const QString& condition, Params& params) {
    params = list.params;
    QStringList conditions;
    if (marks)
        conditions << markedCondition(list, *marks, params);
    if (!condition.trimmed().isEmpty())
        conditions << QStringLiteral("(%1)").arg(condition);
    QString text = QStringLiteral(" FROM (\n%1\n) lista").arg(list.sql);
    if (!conditions.isEmpty())
        text += QStringLiteral("\nWHERE ") + conditions.join(QStringLiteral(" AND "));
    return text;
}

// A dataset that holds one chunk of a cursor's rows at a time.
class CursorRows : public Dataset {
public:
    explicit CursorRows(std::unique_ptr<CursorWindow> window) : Dataset(QStringLiteral("lista")), window_(std::move(window)) {
        // The walk goes forward only: the server works on the next chunk meanwhile.
        window_->FetchAhead = true;
    }

protected:
    void OpenCursor() override {
        window_->Start(*this);
        if (window_->Windowed())
            SetDatasetWindow(*this, std::move(window_));
    }

private:
    std::unique_ptr<CursorWindow> window_;
};

} // namespace

ListStatement ListStatementOf(Query& query) {
    ListStatement list;
    list.sql = query.SQL;
    list.order = query.FetchOrder;
    QString order;
    if (!KeyWindow::TakeOrderBy(list.sql, order))
        throw Error(QStringLiteral("A lista %1 termina numa ordem que não se pode ler de novo").arg(query.Name()));
    if (list.order.trimmed().isEmpty())
        list.order = order;
    list.key = query.KeyColumn.toLower();
    if (list.key.isEmpty())
        throw Error(QStringLiteral("A lista %1 não tem coluna chave").arg(query.Name()));
    if (const Field* key = query.FindField(list.key)) {
        const FieldType type = key->DataType();
        if (type == FieldType::Integer || type == FieldType::LargeInt)
            list.keyType = QStringLiteral("bigint");
    }
    list.params = query.Parameters();
    return list;
}

QString ListRowsSql(const ListStatement& list, const QString& columns, const RowMarks* marks, const QString& condition,
                    Params& params) {
    return QStringLiteral("SELECT ") + columns + fromList(list, marks, condition, params) + QStringLiteral("\nORDER BY ") +
           KeyWindow::OrderThenKey(list.order, list.key);
}

QString ListTotalsSql(const ListStatement& list, const QString& columns, const RowMarks* marks, const QString& condition,
                      Params& params) {
    return QStringLiteral("SELECT ") + columns + fromList(list, marks, condition, params);
}

void ForEachRow(Session& session, const QString& sql, const Params& params, const std::function<void(const Dataset&)>& row,
                int chunkRows) {
    // Inside a transaction the server hands the cursor's rows as they are fetched, instead of
    // keeping the whole result for a cursor that outlives its statement.
    Transaction reading(session);
    {
        CursorRows rows(std::make_unique<CursorWindow>(session, sql, params.Only(TranslateNamedParameters(sql).names), chunkRows));
        rows.Open();
        for (rows.First(); !rows.Eof(); rows.Next())
            row(rows);
    }  // the cursor closes with its dataset, before the transaction ends
    reading.Commit();
}

} // namespace praxo

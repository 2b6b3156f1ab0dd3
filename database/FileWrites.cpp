/*
 * Stores the writes of a sent file as numbered rows in a table the caller names, and judges from
 * them whether the file was ever in place. The number RecordFileWrite answers is what
 * RecordFilePlaced and ForgetFileWrite need, with the key, to find the row again. HistoryOf and
 * DescribeWrites take the list FileWrites reads and need no session, though HistoryOf also looks
 * at the disk.
 */
#include "FileWrites.h"

#include "Query.h"
#include "Session.h"
#include "Transaction.h"

#include <QFileInfo>

namespace praxo {

namespace {

// Table and column names cannot be bound as parameters, so they are pasted into the text; values
// still go as parameters.
QString sql(const char* text, const FileWriteTable& table) {
    return QString::fromLatin1(text).arg(QLatin1String(table.table), QLatin1String(table.key));
}

FileWrite rowOf(const Dataset& q) {
    FileWrite w;
    w.chave = q.FieldByName(QStringLiteral("CHAVE")).AsLargeInt();
    w.gravacao = q.FieldByName(QStringLiteral("GRAVACAO")).AsInteger();
    w.caminho = q.FieldByName(QStringLiteral("CAMINHO")).AsString();
    w.provisorio = q.FieldByName(QStringLiteral("ARQUIVO_PROVISORIO")).AsString();
    w.gravado = q.FieldByName(QStringLiteral("DATA_GRAVACAO")).AsDateTime();
    const Field& colocado = q.FieldByName(QStringLiteral("DATA_COLOCACAO"));
    // A null date leaves colocado invalid, which is what Colocado() reads as never placed.
    if (!colocado.IsNull())
        w.colocado = colocado.AsDateTime();
    return w;
}

// The key column is renamed to chave, so rowOf can read any of these tables.
constexpr const char* kColumns = "SELECT %2 AS chave, gravacao, caminho, arquivo_provisorio, data_gravacao, data_colocacao"
                                 "  FROM %1";

QString when(const QDateTime& t) { return t.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

} // namespace

// The number is worked out inside the insert: after writes 1 and 2 it is 3. With no earlier write,
// max() still yields one row, holding null, which coalesce turns into 0, so the first is 1.
int RecordFileWrite(Session& session, const FileWriteTable& table, qint64 key, const QString& caminho,
                    const QString& provisorio) {
    return session
        .SelectValue(sql("INSERT INTO %1 (%2, gravacao, caminho, arquivo_provisorio)"
                         " SELECT :chave, coalesce(max(gravacao), 0) + 1, :caminho, :provisorio FROM %1 WHERE %2 = :chave"
                         " RETURNING gravacao",
                         table),
                     {{QStringLiteral("chave"), key},
                      {QStringLiteral("caminho"), QFileInfo(caminho).absoluteFilePath()},
                      {QStringLiteral("provisorio"), QFileInfo(provisorio).absoluteFilePath()}})
        .toInt();
}

// LOCALTIMESTAMP is the time the transaction began, so inside a longer one the placing is dated
// from its start, to the whole second.
void RecordFilePlaced(Session& session, const FileWriteTable& table, qint64 key, int gravacao) {
    Transaction t(session);
    session.Execute(sql("UPDATE %1 SET data_colocacao = LOCALTIMESTAMP(0) WHERE %2 = :chave AND gravacao = :gravacao", table),
                    {{QStringLiteral("chave"), key}, {QStringLiteral("gravacao"), gravacao}});
    t.Commit();
}

void ForgetFileWrite(Session& session, const FileWriteTable& table, qint64 key, int gravacao) {
    session.Execute(sql("DELETE FROM %1 WHERE %2 = :chave AND gravacao = :gravacao", table),
                    {{QStringLiteral("chave"), key}, {QStringLiteral("gravacao"), gravacao}});
}

// The order matters to HistoryOf, which takes the last element as the latest write.
std::vector<FileWrite> FileWrites(Session& session, const FileWriteTable& table, qint64 key) {
    Query q(session);
    q.SQL = sql(kColumns, table) + QStringLiteral(" WHERE %1 = :chave ORDER BY gravacao").arg(QLatin1String(table.key));
    q.ParamByName(QStringLiteral("chave"), key);
    q.Open();
    std::vector<FileWrite> writes;
    for (q.First(); !q.Eof(); q.Next())
        writes.push_back(rowOf(q));
    return writes;
}

std::optional<FileWrite> WriteOfAsideFile(Session& session, const FileWriteTable& table, const QString& provisorio) {
    Query q(session);
    q.SQL = sql(kColumns, table) + QStringLiteral(" WHERE arquivo_provisorio = :provisorio ORDER BY gravacao DESC LIMIT 1");
    // Made absolute as RecordFileWrite does, since the rows are matched by equal text.
    q.ParamByName(QStringLiteral("provisorio"), QFileInfo(provisorio).absoluteFilePath());
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return rowOf(q);
}

SentFileHistory HistoryOf(const std::vector<FileWrite>& writes) {
    // Only a write that never moved, whose aside file is still there, proves the file never
    // reached its path: a rename takes the aside name away the moment it places the file.
    for (const FileWrite& w : writes)
        if (w.Colocado())
            return SentFileHistory::PlacedOnce;
    // No record proves nothing, so the cautious answer is given; this also keeps back() below from
    // being called on an empty list.
    if (writes.empty())
        return SentFileHistory::PlacedOnce;
    const QFileInfo aside(writes.back().provisorio);
    // If a run stops after the move but before RecordFilePlaced, the row has no placing date and
    // the aside file is gone, so the answer is PlacedOnce.
    return aside.exists() && aside.isFile() ? SentFileHistory::NeverPlaced : SentFileHistory::PlacedOnce;
}

// Passing all values in one arg call keeps a "%2" inside a path from being taken for a
// placeholder. An empty list gives an empty text.
QString DescribeWrites(const std::vector<FileWrite>& writes) {
    QStringList parts;
    for (const FileWrite& w : writes)
        parts << (w.Colocado() ? QStringLiteral("%1 gravado em %2 e colocado em %3").arg(w.caminho, when(w.gravado), when(w.colocado))
                               : QStringLiteral("%1 gravado em %2, sem registro de ter sido colocado").arg(w.caminho, when(w.gravado)));
    return parts.join(QStringLiteral("; "));
}

} // namespace praxo

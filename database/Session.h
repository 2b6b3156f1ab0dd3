// A database session over libpq: either the host's open connection, adopted and never
// closed here, or a connection of our own. Statements use named parameters (:x).
//
// Few verbs, each stating how many rows it expects:
//   Execute       none expected, answers the rows affected
//   SelectValue   at most one row; first column, Null when there is no row
//   SelectOne     exactly one row; first column
//   Select        any number of rows, into a dataset
#pragma once

#include "NamedParameters.h"
#include "Params.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

typedef struct pg_conn PGconn;

namespace praxo {

class Dataset;
class PgResult;

class Session {
public:
    explicit Session(QString databaseName = QStringLiteral("Data_Base"));
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const QString& DatabaseName() const { return databaseName_; }

    // Uses the host's connection; it stays the host's (never closed here). Raises when the
    // handle is null or not connected. AfterConnect does not run: the host has already
    // set role, NLS parameters and company.
    void Adopt(PGconn* handle);
    // Opens a connection of our own from libpq keywords (dbname may hold a whole
    // connection string), then runs AfterConnect; a failing AfterConnect closes it again.
    void Connect(const std::vector<std::pair<QString, QString>>& keywords);
    // Closes our own connection or lets go of the host's.
    void Disconnect();
    bool Connected() const;
    bool OwnsHandle() const { return owned_; }
    PGconn* Handle() const { return conn_; }
    // Another connection like this session's, for work that may run beside it: only when
    // the connection was opened by Connect in this program (by this session or another over
    // the same handle), with the same options and AfterConnect. Null when it was not, or when
    // the new one cannot be opened; the caller then goes on with this one.
    std::unique_ptr<Session> ConnectAlike() const;

    std::function<void(Session&)> AfterConnect;

    qint64 Execute(const QString& sql, const Params& params = {});
    QVariant SelectValue(const QString& sql, const Params& params = {});
    QVariant SelectOne(const QString& sql, const Params& params = {});
    void Select(Dataset& target, const QString& sql, const Params& params = {});

    // Runs a statement and hands back the raw result (for the query component).
    PgResult Run(const QString& sql, const Params& params);
    // The same for a statement already translated by the caller.
    PgResult Run(const QString& sql, const TranslatedSql& translated, const Params& params);

    // A statement sent ahead, its result taken later (a cursor's next rows, fetched while the
    // caller works on the rows it holds). Until then any other statement on the connection,
    // through any session over it, first calls `take`, which must Receive the result.
    void Send(const QString& sql, std::function<void()> take);
    // The same for a statement with parameters.
    void Send(const QString& sql, const Params& params, std::function<void()> take);
    // The result of the statement sent ahead; raises as Run does.
    PgResult Receive(const QString& sql);
    // Whether the result of the statement sent ahead can be received without waiting for
    // the server (true as well when the connection failed: Receive then raises).
    bool ResultReady();
    // Asks the server to stop the statement sent ahead, when it is still running; its result
    // (the refusal, or the rows if it ended first) is still to be received.
    void CancelSent();
    // Work left under way on the connection by the caller itself (a COPY whose data is still
    // being sent): any other statement on the connection first calls `take`, as after Send.
    void Ahead(std::function<void()> take);
    // Lets the work under way on the connection finish now (nothing when there is none).
    void TakeAhead();

    void StartTransaction();  // read committed
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // The server's clock, to the second: every stored time comes from one clock.
    QDateTime ServerTime();

    // Queries bound to this session, so that rebinding can close them first.
    using Attachments = std::vector<Dataset*>;
    std::weak_ptr<Attachments> AttachmentList() const { return attached_; }
    void CloseDatasets();

private:
    PGconn* requireConnection(const QString& sql) const;

    QString databaseName_;
    PGconn* conn_ = nullptr;
    bool owned_ = false;
    std::shared_ptr<Attachments> attached_ = std::make_shared<Attachments>();
};

} // namespace praxo

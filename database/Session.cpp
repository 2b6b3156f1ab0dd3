/*
 * Runs statements on one libpq connection, opened here or adopted from a host, and turns failures
 * into DatabaseError. A statement can also be sent ahead with a callback that takes its result
 * later; anything else that uses the connection first runs that callback, because libpq handles
 * one statement at a time. Pending callbacks and the connections opened here live in two
 * process-wide maps keyed by handle, each behind its own mutex, since several sessions may share a
 * handle. The value, transaction and dataset calls are built on Run.
 */
#include "Session.h"

#include "DatabaseError.h"
#include "NamedParameters.h"
#include "PgResult.h"
#include "platform/Dataset.h"
#include "platform/Settings.h"

#include <libpq-fe.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace praxo {
namespace {

// A locked row or a runaway statement ends in a clear error instead of a hang. Both in
// milliseconds; 0 waits for ever.
QString timeoutOptions() {
    // The defaults are 10 seconds for a lock and 10 minutes for a statement.
    const qlonglong lock = IntegerSetting(QStringLiteral("LOCK_TIMEOUT"), 10000);
    const qlonglong statement = IntegerSetting(QStringLiteral("STATEMENT_TIMEOUT"), 600000);
    if (lock < 0 || statement < 0)
        throw Error(QStringLiteral("Configuração PRAXO_LOCK_TIMEOUT/PRAXO_STATEMENT_TIMEOUT inválida: valor negativo."));
    return QStringLiteral("-c lock_timeout=%1 -c statement_timeout=%2").arg(lock).arg(statement);
}

// Names for error texts; a secret one is only marked, and values are not included at all.
QStringList paramNames(const TranslatedSql& t, const Params& params) {
    QStringList names;
    for (const QString& n : t.names)
        names << (params.IsSecret(n) ? n + QStringLiteral(" (oculto)") : n);
    return names;
}

// Takes ownership of res, which may be null. Message and state are copied out before PQclear frees
// the memory they point into; without a result message the connection's own is used.
[[noreturn]] void throwFromResult(PGconn* conn, PGresult* res, const QString& sql, const QStringList& names) {
    QString message;
    QString state;
    if (res) {
        message = QString::fromUtf8(PQresultErrorMessage(res)).trimmed();
        if (const char* s = PQresultErrorField(res, PG_DIAG_SQLSTATE))
            state = QString::fromLatin1(s);
    }
    if (message.isEmpty())
        message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    if (res)
        PQclear(res);
    throw DatabaseError(message, state, sql, names);
}

// The statement sent ahead on each connection, by whatever session sent it: the host's
// connection is shared by several sessions.
std::mutex aheadMutex;
// Holds at most one callback per connection.
std::unordered_map<PGconn*, std::function<void()>> aheadByConnection;

// Lets the statement sent ahead on the connection take its result before anything else
// is sent.
void takeAhead(PGconn* conn) {
    std::function<void()> take;
    {
        std::lock_guard lock(aheadMutex);
        const auto it = aheadByConnection.find(conn);
        if (it == aheadByConnection.end())
            return;
        // The callback leaves the map before it runs, so a statement it runs itself does not find
        // it again. It is called after the lock is released, because Receive locks the same mutex,
        // which is not recursive.
        take = std::move(it->second);
        aheadByConnection.erase(it);
    }
    take();
}

// The connections Connect opened, with the set-up they had, so that another like any of
// them can be opened (an adopted handle is not among them).
std::mutex ownMutex;
std::unordered_map<PGconn*, std::function<void(Session&)>> ownConnections;

} // namespace

Session::Session(QString databaseName) : databaseName_(std::move(databaseName)) {}

Session::~Session() { Disconnect(); }

// The handle is checked before Disconnect, so a refused one leaves the present connection in
// place. It stays the caller's to close, and neither the timeout options nor AfterConnect are
// applied to it.
void Session::Adopt(PGconn* handle) {
    if (!handle)
        throw DatabaseError(QStringLiteral("Conexão com o banco de dados não informada (handle nulo)."));
    if (PQstatus(handle) != CONNECTION_OK)
        throw DatabaseError(QStringLiteral("A conexão com o banco de dados recebida está fechada ou inválida: %1")
                                .arg(QString::fromUtf8(PQerrorMessage(handle)).trimmed()));
    Disconnect();
    conn_ = handle;
    owned_ = false;
}

void Session::Connect(const std::vector<std::pair<QString, QString>>& keywords) {
    Disconnect();
    // The key and value arrays hold pointers into these byte arrays, so they must live until
    // PQconnectdbParams returns.
    std::vector<QByteArray> storage;
    storage.reserve(keywords.size() * 2 + 4);
    std::vector<const char*> keys, values;
    auto add = [&](const QString& k, const QString& v) {
        storage.push_back(k.toUtf8());
        keys.push_back(storage.back().constData());
        storage.push_back(v.toUtf8());
        values.push_back(storage.back().constData());
    };
    QString options = timeoutOptions();
    for (const auto& [k, v] : keywords) {
        // The caller's options follow the timeouts, and the server lets the later of two equal
        // settings win, so a caller can override them.
        if (k == QLatin1String("options"))
            options += QLatin1Char(' ') + v;
        else if (!v.isEmpty())
            add(k, v);
    }
    add(QStringLiteral("options"), options);
    // Cell text is decoded as UTF-8. libpq uses the last of repeated keywords, so this one
    // prevails over a caller's encoding.
    add(QStringLiteral("client_encoding"), QStringLiteral("UTF8"));
    add(QStringLiteral("fallback_application_name"), QStringLiteral("praxo"));
    keys.push_back(nullptr);
    values.push_back(nullptr);

    // The final 1 lets the dbname value be a whole connection string.
    PGconn* conn = PQconnectdbParams(keys.data(), values.data(), 1);
    if (!conn)
        throw DatabaseError(QStringLiteral("Sem memória para abrir a conexão com o banco de dados."));
    if (PQstatus(conn) != CONNECTION_OK) {
        // libpq's text names host and port, never the password.
        const QString reason = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        // libpq needs PQfinish even after a failed attempt; the reason is copied first because it
        // belongs to conn.
        PQfinish(conn);
        throw DatabaseError(QStringLiteral("Não foi possível conectar ao banco de dados: %1").arg(reason));
    }
    // Set before AfterConnect runs, since that hook works through this session.
    conn_ = conn;
    owned_ = true;
    {
        std::lock_guard lock(ownMutex);
        ownConnections[conn] = AfterConnect;
    }
    if (AfterConnect) {
        try {
            AfterConnect(*this);
        } catch (...) {
            // A failed set-up closes the connection, so Connect leaves either a fully prepared
            // session or none.
            Disconnect();
            throw;
        }
    }
}

void Session::Disconnect() {
    if (conn_) {
        // The destructor comes through here, so an error from the pending callback must not
        // escape.
        try {
            takeAhead(conn_);
        } catch (...) {
        }
    }
    if (conn_ && owned_) {
        {
            std::lock_guard lock(ownMutex);
            // Removed before PQfinish: once the handle is freed, another connection may get the
            // same address, and its entry must not be the one erased.
            ownConnections.erase(conn_);
        }
        PQfinish(conn_);
    }
    conn_ = nullptr;
    owned_ = false;
}

// Returns null when not connected, when the handle was not opened by Connect, or when the second
// connection fails; the caller has to manage without it.
std::unique_ptr<Session> Session::ConnectAlike() const {
    if (!Connected())
        return nullptr;
    std::function<void(Session&)> setUp;
    {
        std::lock_guard lock(ownMutex);
        const auto it = ownConnections.find(conn_);
        if (it == ownConnections.end())
            return nullptr;
        // Copied under the lock but used after it, because Connect below locks ownMutex itself.
        setUp = it->second;
    }
    // The options the connection was opened with, as libpq resolved them (the password
    // among them stays in memory, as for the first connection).
    std::vector<std::pair<QString, QString>> keywords;
    PQconninfoOption* options = PQconninfo(conn_);
    if (!options)
        return nullptr;
    for (const PQconninfoOption* o = options; o->keyword; ++o)
        if (o->val && *o->val)
            keywords.emplace_back(QString::fromUtf8(o->keyword), QString::fromUtf8(o->val));
    PQconninfoFree(options);
    auto alike = std::make_unique<Session>(databaseName_);
    alike->AfterConnect = std::move(setUp);
    try {
        alike->Connect(keywords);
    } catch (...) {
        return nullptr;
    }
    return alike;
}

bool Session::Connected() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

// Tests only for a handle. A connection that has since dropped shows up as an error of the
// statement.
PGconn* Session::requireConnection(const QString& sql) const {
    if (!conn_)
        throw DatabaseError(QStringLiteral("Banco de dados \"%1\" não está conectado.").arg(databaseName_), {}, sql);
    return conn_;
}

PgResult Session::Run(const QString& sql, const Params& params) {
    return Run(sql, TranslateNamedParameters(sql), params);
}

namespace {

// The values a translated statement names, as libpq takes them.
struct BoundParams {
    std::vector<EncodedParam> encoded;
    std::vector<Oid> types;
    std::vector<const char*> values;
    std::vector<int> lengths, formats;

    // Refuses both a value the statement does not name and a name without a value. The order of
    // t.names becomes the order of the positional parameters.
    BoundParams(const QString& sql, const TranslatedSql& t, const Params& params) {
        for (const auto& [name, value] : params.Items())
            if (!t.names.contains(name))
                throw DatabaseError(QStringLiteral("Parâmetro '%1' não existe no comando.").arg(name), {}, sql,
                                    paramNames(t, params));
        encoded.reserve(t.names.size());
        for (const QString& name : t.names) {
            const QVariant* value = params.Find(name);
            if (!value)
                throw DatabaseError(QStringLiteral("Parâmetro '%1' não informado.").arg(name), {}, sql,
                                    paramNames(t, params));
            encoded.push_back(EncodeParam(*value));
        }
        types.resize(encoded.size());
        values.resize(encoded.size());
        lengths.resize(encoded.size());
        formats.resize(encoded.size());
        // A second pass, because the pointers refer to the bytes kept in `encoded`, which must not
        // change from here on. A null pointer is how libpq marks SQL NULL, while an empty string
        // keeps a real pointer.
        for (size_t i = 0; i < encoded.size(); ++i) {
            types[i] = encoded[i].typeOid;
            values[i] = encoded[i].isNull ? nullptr : encoded[i].bytes.constData();
            lengths[i] = int(encoded[i].bytes.size());
            formats[i] = encoded[i].binary ? 1 : 0;
        }
    }
    int Count() const { return int(encoded.size()); }
};

} // namespace

PgResult Session::Run(const QString& sql, const TranslatedSql& t, const Params& params) {
    PGconn* conn = requireConnection(sql);
    // PQexecParams discards results nobody has read, so the pending one must be taken first. If
    // its callback throws, this statement is not sent.
    takeAhead(conn);
    const BoundParams b(sql, t, params);
    const QByteArray text = t.sql.toUtf8();
    // The final 0 asks for text results, the form the converters read.
    PGresult* res = PQexecParams(conn, text.constData(), b.Count(), b.types.data(), b.values.data(),
                                 b.lengths.data(), b.formats.data(), 0);
    const ExecStatusType status = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    // Other outcomes, an empty statement among them, raise an error. throwFromResult frees the
    // result in that case; otherwise PgResult takes it over.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throwFromResult(conn, res, sql, paramNames(t, params));
    return PgResult(res);
}

// Returns without waiting for the server. Unlike Run, it leaves aside values the statement does
// not name. The callback is registered only once sending has worked.
void Session::Send(const QString& sql, const Params& params, std::function<void()> take) {
    PGconn* conn = requireConnection(sql);
    takeAhead(conn);
    const TranslatedSql t = TranslateNamedParameters(sql);
    const BoundParams b(sql, t, params.Only(t.names));
    const QByteArray text = t.sql.toUtf8();
    if (!PQsendQueryParams(conn, text.constData(), b.Count(), b.types.data(), b.values.data(), b.lengths.data(),
                           b.formats.data(), 0))
        throwFromResult(conn, nullptr, sql, paramNames(t, params));
    Ahead(std::move(take));
}

// Sends the text untranslated, so it must hold no :name parameters.
void Session::Send(const QString& sql, std::function<void()> take) {
    PGconn* conn = requireConnection(sql);
    takeAhead(conn);
    const QByteArray text = sql.toUtf8();
    if (!PQsendQueryParams(conn, text.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0))
        throwFromResult(conn, nullptr, sql, {});
    Ahead(std::move(take));
}

void Session::Ahead(std::function<void()> take) {
    // What was ahead before has been taken by the statement that started the work.
    PGconn* conn = requireConnection({});
    std::lock_guard lock(aheadMutex);
    // Replaces any entry, so a callback still waiting here would be lost; both Send forms run
    // takeAhead first.
    aheadByConnection[conn] = std::move(take);
}

void Session::TakeAhead() {
    if (conn_)
        takeAhead(conn_);
}

PgResult Session::Receive(const QString& sql) {
    PGconn* conn = requireConnection(sql);
    {
        std::lock_guard lock(aheadMutex);
        // When called directly rather than from the callback, this keeps the callback from running
        // later for a result already read.
        aheadByConnection.erase(conn);
    }
    // One statement sent: its result, then the null that ends it.
    PGresult* res = PQgetResult(conn);
    // libpq keeps the connection busy until PQgetResult returns null, so the loop is needed even
    // for a single result.
    while (PGresult* extra = PQgetResult(conn))
        PQclear(extra);
    const ExecStatusType status = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throwFromResult(conn, res, sql, {});
    return PgResult(res);
}

bool Session::ResultReady() {
    if (!conn_)
        return true;
    // PQisBusy judges only by input already read, hence PQconsumeInput first. A failed read counts
    // as ready, so that the caller goes on to Receive and gets the error instead of waiting.
    return !PQconsumeInput(conn_) || !PQisBusy(conn_);
}

void Session::CancelSent() {
    // Also covers the missing connection, for which ResultReady answers true.
    if (ResultReady())
        return;
    if (PGcancel* c = PQgetCancel(conn_)) {
        char erro[256];
        // Only a request to the server: the statement's result or error still has to be received.
        PQcancel(c, erro, int(sizeof erro));
        PQfreeCancel(c);
    }
}

qint64 Session::Execute(const QString& sql, const Params& params) { return Run(sql, params).RowsAffected(); }

QVariant Session::SelectValue(const QString& sql, const Params& params) {
    PgResult r = Run(sql, params);
    if (r.Rows() > 1)
        throw DatabaseError(QStringLiteral("O comando devolveu %1 linhas; esperava-se no máximo uma.").arg(r.Rows()),
                            {}, sql);
    // No row gives the same null as a row holding SQL NULL; SelectOne raises an error for the
    // first case.
    if (r.Rows() == 0 || r.Columns() == 0)
        return {};
    return ResultValue(r, 0, 0);
}

QVariant Session::SelectOne(const QString& sql, const Params& params) {
    PgResult r = Run(sql, params);
    if (r.Rows() != 1 || r.Columns() == 0)
        throw DatabaseError(QStringLiteral("O comando devolveu %1 linhas; esperava-se exatamente uma.").arg(r.Rows()),
                            {}, sql);
    return ResultValue(r, 0, 0);
}

void Session::Select(Dataset& target, const QString& sql, const Params& params) {
    // Run comes before Close, so a failing statement leaves the target open with its old rows.
    PgResult r = Run(sql, params);
    if (target.Active())
        target.Close();
    LoadResult(target, r);
    target.Open();
}

void Session::StartTransaction() {
    if (InTransaction())
        throw DatabaseError(QStringLiteral("Já existe uma transação ativa."));
    Execute(QStringLiteral("BEGIN ISOLATION LEVEL READ COMMITTED"));
}

void Session::Commit() { Execute(QStringLiteral("COMMIT")); }

void Session::Rollback() { Execute(QStringLiteral("ROLLBACK")); }

bool Session::InTransaction() const {
    if (conn_)
        takeAhead(conn_);  // a statement under way reads as a transaction
    // A failed transaction counts as active, since it still needs a rollback. A broken connection
    // reads as unknown and counts as none.
    return conn_ && PQtransactionStatus(conn_) != PQTRANS_IDLE && PQtransactionStatus(conn_) != PQTRANS_UNKNOWN;
}

void Session::CloseDatasets() {
    // Copy first: closing runs hooks that may open or free other queries.
    const Attachments datasets = *attached_;
    for (Dataset* dataset : datasets)
        if (std::find(attached_->begin(), attached_->end(), dataset) != attached_->end())
            dataset->Close();
}

QDateTime Session::ServerTime() {
    // Rounded to whole seconds. PostgreSQL fixes this time at the start of the transaction, so
    // repeated calls within one give the same answer.
    return SelectOne(QStringLiteral("SELECT LOCALTIMESTAMP(0) AS sysdate")).toDateTime();
}

} // namespace praxo

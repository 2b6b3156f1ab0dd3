/*
 * Clones a database from the template for each object and drops it when the object goes. Creating
 * and dropping run from the postgres database, as superuser, while fixtures open a short superuser
 * connection to the clone itself. Connections handed out by ConnectAsHost stay owned by the
 * object, which closes them before the drop. A failed connection or statement throws, except in
 * the destructor, which swallows it.
 */
#include "TestDatabase.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <libpq-fe.h>

#include <atomic>
#include <stdexcept>
#include <unistd.h>

namespace praxo::test {
namespace {

QString env(const char* name) { return qEnvironmentVariable(name); }

PGconn* connect(const QString& dbname, const QString& user, const QString& password = {}) {
    const QByteArray host = env("PRAXO_TEST_PGHOST").toUtf8(), port = env("PRAXO_TEST_PGPORT").toUtf8(),
                     db = dbname.toUtf8(), u = user.toUtf8(), p = password.toUtf8();
    // libpq stops at the first null keyword, so an empty password ends the list there and its
    // value is not read.
    const char* keys[] = {"host", "port", "dbname", "user", "client_encoding", password.isEmpty() ? nullptr : "password", nullptr};
    const char* values[] = {host.constData(), port.constData(), db.constData(), u.constData(), "UTF8", p.constData(), nullptr};
    PGconn* conn = PQconnectdbParams(keys, values, 0);
    if (PQstatus(conn) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish frees it.
        const std::string reason = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("test cluster: " + reason);
    }
    return conn;
}

void exec(PGconn* conn, const QString& sql) {
    PGresult* res = PQexec(conn, sql.toUtf8().constData());
    const auto status = PQresultStatus(res);
    const std::string message = PQresultErrorMessage(res);
    PQclear(res);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error("test cluster: " + message + " in " + sql.toStdString());
}

} // namespace

bool TestDatabase::Available() { return !env("PRAXO_TEST_PGHOST").isEmpty(); }

bool TestDatabase::Required() {
    const QString flag = env("PRAXO_TEST_REQUIRE_DB").trimmed();
    return !flag.isEmpty() && flag != QLatin1String("0");
}

TestDatabase::TestDatabase() {
    static std::atomic<int> counter{0};
    // The process id keeps parallel runs apart and the counter the databases within one run: the
    // second of process 4321 is t_4321_2.
    name_ = QStringLiteral("t_%1_%2").arg(getpid()).arg(++counter);
    PGconn* admin = connect(QStringLiteral("postgres"), env("PRAXO_TEST_SUPERUSER"));
    try {
        exec(admin, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name_, env("PRAXO_TEST_TEMPLATE")));
    } catch (...) {
        PQfinish(admin);
        throw;
    }
    PQfinish(admin);
}

TestDatabase::~TestDatabase() {
    // Callers must not finish these connections themselves, or they would be freed twice.
    for (PGconn* c : connections_)
        PQfinish(c);
    try {
        PGconn* admin = connect(QStringLiteral("postgres"), env("PRAXO_TEST_SUPERUSER"));
        // FORCE ends sessions still open on the database, such as those of the code under test,
        // which would otherwise block the drop.
        exec(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
        PQfinish(admin);
    } catch (...) {
        // The cluster is thrown away after the run anyway.
    }
}

QString TestDatabase::ServerName() const {
    return QStringLiteral("host=%1 port=%2 dbname=%3").arg(env("PRAXO_TEST_PGHOST"), env("PRAXO_TEST_PGPORT"), name_);
}

std::vector<std::pair<QString, QString>> TestDatabase::Keywords() const {
    // The whole connection string travels as dbname; libpq takes it apart only when told to expand
    // that keyword.
    return {{QStringLiteral("dbname"), ServerName()}, {QStringLiteral("user"), QStringLiteral("praxo_app")}};
}

PGconn* TestDatabase::ConnectAsHost(int company) { return ConnectAsHost(company, QStringLiteral("praxo_app"), QString()); }

PGconn* TestDatabase::ConnectAsHost(int company, const QString& user, const QString& password) {
    PGconn* conn = connect(name_, user, password);
    // Kept before the set-up statements run, so that the destructor still closes it when one of
    // them throws.
    connections_.push_back(conn);
    exec(conn, QStringLiteral("SET ROLE praxo_user"));
    exec(conn, QStringLiteral("CALL praxo.set_nls_parameters()"));
    exec(conn, QStringLiteral("CALL pkg_praxo.set_empresa(%1)").arg(company));
    return conn;
}

void TestDatabase::AdminExec(const QString& sql) {
    PGconn* admin = connect(name_, env("PRAXO_TEST_SUPERUSER"));
    try {
        exec(admin, sql);
    } catch (...) {
        PQfinish(admin);
        throw;
    }
    PQfinish(admin);
}

void TestDatabase::AdminExecFolder(const QString& folder) {
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        throw std::runtime_error("no SQL files in " + folder.toStdString());
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + file.fileName().toStdString());
        // A file goes to the server as one PQexec, so without transaction commands of its own it
        // applies whole or not at all; files before a failing one stay applied.
        AdminExec(QString::fromUtf8(file.readAll()));
    }
}

void TestDatabase::RefuseInsert(const QString& table, const QString& column, qint64 value, const QString& message) {
    // Only the part after the last dot names the function: a.b gives recusa_b. A second refusal
    // for the same table name fails, as the function already exists.
    const QString function = QStringLiteral("public.recusa_%1").arg(table.section(QLatin1Char('.'), -1));
    QString quoted = message;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    AdminExec(QStringLiteral(R"SQL(
CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.%2 = %3 THEN RAISE EXCEPTION '%4'; END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER recusa BEFORE INSERT ON %5 FOR EACH ROW EXECUTE FUNCTION %1();
)SQL")
                  .arg(function, column)
                  .arg(value)
                  .arg(quoted, table));
}

} // namespace praxo::test

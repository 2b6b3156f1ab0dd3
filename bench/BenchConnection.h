// The database benchmarks' own libpq connection: database PRAXO_DB_NAME (praxo_dev), host
// and port from PGHOST/PGPORT, UTF-8. A benchmark without its database cannot run, so a
// failed connection ends the program.
#pragma once

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>

// user: the role to log in as; none takes PRAXO_DB_USER (praxo_app).
inline PGconn* benchConnection(const char* user = nullptr) {
    const char* db = std::getenv("PRAXO_DB_NAME");
    if (!user)
        user = std::getenv("PRAXO_DB_USER");
    const char* keys[] = {"dbname", "user", "client_encoding", nullptr};
    const char* values[] = {db ? db : "praxo_dev", user ? user : "praxo_app", "UTF8", nullptr};
    PGconn* c = PQconnectdbParams(keys, values, 0);
    if (PQstatus(c) != CONNECTION_OK) {
        std::fprintf(stderr, "bench: %s", PQerrorMessage(c));
        std::exit(1);
    }
    return c;
}

// A statement the benchmark's set-up cannot do without: a failure ends the program.
inline void benchExec(PGconn* c, const char* sql) {
    PGresult* r = PQexec(c, sql);
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "bench: %s\n%s\n", PQresultErrorMessage(r), sql);
        std::exit(1);
    }
    PQclear(r);
}

// Fetching 100,000 rows of 10 columns: into a dataset through the query layer, against a
// bare libpq loop over the same result. Run with scripts/bench.sh (needs the local cluster).
#include "BenchConnection.h"

#include "database/Query.h"
#include "database/Session.h"

#include <benchmark/benchmark.h>

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kSelect = "select * from bench_rows";

// The table is temporary, so it is visible only on the connection that created it: both benchmarks
// must go through this function. The static initialiser builds it once, on the first call, even
// though the library may call a benchmark function several times while it settles the iteration
// count.
PGconn* sharedConnection() {
    static PGconn* conn = [] {
        PGconn* c = benchConnection();
        PGresult* r = PQexec(c,
            "create temp table bench_rows as select g as id, g::bigint * 1000 as big, (g * 1.25)::numeric(14,2) as valor, "
            "g * 0.5::float8 as fator, 'cliente ' || g as nome, md5(g::text) as hash, "
            "date '2024-01-01' + (g % 365) as vencimento, timestamp '2024-01-01 08:00' + g * interval '1 minute' as criado, "
            "(g % 2 = 0) as ativo, lpad(g::text, 20, '0') as nosso_numero from generate_series(1, 100000) g");
        // CREATE TABLE AS sends no rows back, so success is PGRES_COMMAND_OK, not PGRES_TUPLES_OK.
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            std::fprintf(stderr, "bench: %s", PQresultErrorMessage(r));
            std::exit(1);
        }
        PQclear(r);
        return c;
    }();
    return conn;
}

void BM_BareLibpqLoop(benchmark::State& state) {
    PGconn* conn = sharedConnection();
    int read = 0;
    for (auto _ : state) {
        PGresult* r = PQexecParams(conn, kSelect, 0, nullptr, nullptr, nullptr, nullptr, 0);
        const int rows = PQntuples(r), cols = PQnfields(r);
        size_t bytes = 0;
        // Reads the length and first byte of each non-null value, so every cell is visited; an
        // empty string still has its terminating zero to read.
        for (int i = 0; i < rows; ++i)
            for (int c = 0; c < cols; ++c)
                if (!PQgetisnull(r, i, c))
                    bytes += size_t(PQgetlength(r, i, c)) + size_t(PQgetvalue(r, i, c)[0]);
        benchmark::DoNotOptimize(bytes);
        read = rows;
        // Freed inside the timed loop, as the dataset's Close is below, so both figures include
        // the release of the rows.
        PQclear(r);
    }
    // A failed query yields a result with zero tuples, so this count catches it too; only the last
    // pass is checked.
    if (read != 100000)
        state.SkipWithError(("the loop read " + std::to_string(read) + " rows, not 100000").c_str());
    state.SetItemsProcessed(state.iterations() * 100000);
}

void BM_DatasetFetch(benchmark::State& state) {
    praxo::Session session;
    session.Adopt(sharedConnection());
    praxo::Query query(session);
    query.SQL = kSelect;
    int read = 0;
    for (auto _ : state) {
        query.Open();
        read = query.RecordCount();
        benchmark::DoNotOptimize(read);
        query.Close();
    }
    if (read != 100000)
        state.SkipWithError(("the dataset held " + std::to_string(read) + " rows, not 100000").c_str());
    state.SetItemsProcessed(state.iterations() * 100000);
}

// Wall-clock time, because the server works in another process whose time the CPU clock of this
// one would miss.
BENCHMARK(BM_BareLibpqLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_DatasetFetch)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

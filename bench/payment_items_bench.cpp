// The payment form's item query (the D/T union the generators read) over a payment of
// 10,000 items: through the query layer into the form's dataset, beside a bare libpq loop that
// runs the same statement and reads every cell, in the same run. Run with scripts/bench.sh (needs
// the local cluster with the demo data); its rows are rolled back.
#include "BenchConnection.h"

#include "host/HostPaymentForm.h"

#include "database/NamedParameters.h"
#include "database/Session.h"

#include <benchmark/benchmark.h>

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kItems = 10000;
constexpr const char* kPayment = "990001";

// The demo's five Banco do Brasil titles (credit, boleto, transfer, DARF, FGTS) copied 2,000
// times into one payment, inside a transaction the benchmark rolls back.
PGconn* paymentConnection() {
    static PGconn* conn = [] {
        const char* superuser = std::getenv("PRAXO_DB_SUPERUSER");
        PGconn* c = benchConnection(superuser);
        benchExec(c, "BEGIN");
        if (!superuser)
            benchExec(c, "SET ROLE praxo_user");
        benchExec(c, R"SQL(
INSERT INTO praxo_fin.titulo_pagar
SELECT (jsonb_populate_record(t, jsonb_build_object(
          'sequencial_titulo_pagar', 990000000 + g * 10 + (t.sequencial_titulo_pagar - 60200),
          'numero_titulo', t.numero_titulo || '-' || g))).*
  FROM praxo_fin.titulo_pagar t, generate_series(1, 2000) g
 WHERE t.sequencial_titulo_pagar BETWEEN 60201 AND 60205;
INSERT INTO praxo_fin.titulo_pagar_modalidade
SELECT (jsonb_populate_record(m, jsonb_build_object(
          'id_titulo_pagar_modalidade', 990000000 + g * 10 + (m.id_titulo_pagar_modalidade - 60200),
          'sequencial_titulo_pagar', 990000000 + g * 10 + (m.sequencial_titulo_pagar - 60200)))).*
  FROM praxo_fin.titulo_pagar_modalidade m, generate_series(1, 2000) g
 WHERE m.id_titulo_pagar_modalidade BETWEEN 60201 AND 60205;
INSERT INTO praxo_fin.pagamento_eletronico (sequencial_pagamento, codigo_empresa, numero_pagamento, data_pagamento,
    sequencial_conta_corrente, tipo, situacao)
VALUES (990001, 1, 990001, date '2026-12-21', 60002, 'E', 'A');
INSERT INTO praxo_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
    sequencial_titulo_pagar, id_titulo_pagar_modalidade)
SELECT 990000000 + g * 10 + k, 990001, 990000000 + g * 10 + k, 990000000 + g * 10 + k
  FROM generate_series(1, 2000) g, generate_series(1, 5) k;
)SQL");
        if (superuser) {
            benchExec(c, "ANALYZE praxo_fin.titulo_pagar");
            benchExec(c, "ANALYZE praxo_fin.titulo_pagar_modalidade");
            benchExec(c, "ANALYZE praxo_fin.item_pagamento_eletronico");
            benchExec(c, "SET ROLE praxo_user");
        }
        benchExec(c, "CALL praxo.set_nls_parameters()");
        std::atexit([] { benchExec(conn, "ROLLBACK"); });
        return c;
    }();
    return conn;
}

void BM_ItemQuery(benchmark::State& state) {
    praxo::Session session;
    session.Adopt(paymentConnection());
    praxo::host::HostPaymentForm form(session);
    form.Q_Arquivo.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"), QString::fromLatin1(kPayment).toLongLong());
    for (auto _ : state) {
        form.Q_Arquivo.Close();
        form.Q_Arquivo.Open();
        if (form.Q_Arquivo.RecordCount() != kItems) {
            state.SkipWithError("the item query did not return every item");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

// The same statement with its parameter as $1, every cell read once.
void BM_ItemQueryBareLibpq(benchmark::State& state) {
    PGconn* conn = paymentConnection();
    const std::string sql = praxo::TranslateNamedParameters(praxo::host::HostPaymentForm::SqlArquivo()).sql.toStdString();
    const char* values[] = {kPayment};
    for (auto _ : state) {
        PGresult* r = PQexecParams(conn, sql.c_str(), 1, nullptr, values, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != kItems) {
            state.SkipWithError(PQresultErrorMessage(r));
            PQclear(r);
            break;
        }
        std::size_t bytes = 0;
        for (int row = 0, rows = PQntuples(r), cols = PQnfields(r); row < rows; ++row)
            for (int col = 0; col < cols; ++col)
                bytes += std::size_t(PQgetlength(r, row, col)) + (PQgetvalue(r, row, col)[0] != 0);
        benchmark::DoNotOptimize(bytes);
        PQclear(r);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

// The time is mostly the server's: real time, not the client's CPU.
BENCHMARK(BM_ItemQueryBareLibpq)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_ItemQuery)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

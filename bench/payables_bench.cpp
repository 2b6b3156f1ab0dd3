// The payable-title list over 100,000 titles (rows per second, and the time until the
// list holds its rows), and 1,000 instalments of a title with 5 cost lines each
// (instalments per second). Run with scripts/bench.sh (needs the local cluster with the
// demo data); its rows are removed at the end.
#include "BenchConnection.h"
#include "ScreenBenchMain.h"

#include "payables/InstalmentGenerator.h"
#include "payables/PayableQuery.h"
#include "payables/TF_Titulo_Pagar.h"

#include "database/Session.h"
#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

constexpr int kTitles = 100000;

// Rows of a run: the copies and the title the instalments continue, and what hangs on them.
constexpr const char* kRemoveRun = R"SQL(
DELETE FROM praxo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar >= 970000000;
DELETE FROM praxo_fin.titulo_pagar WHERE sequencial_titulo_pagar >= 970000000;
)SQL";

// The owner's login (scripts/db.sh env): analyzes the committed copies as autovacuum would
// have by the time a clerk opens the list, and removes them afterwards. None: the plans
// follow the demo's statistics.
PGconn* ownerConnection() {
    static PGconn* owner = [] {
        const char* superuser = std::getenv("PRAXO_DB_SUPERUSER");
        return superuser ? benchConnection(superuser) : nullptr;
    }();
    return owner;
}

// The demo's title 7201 copied 100,000 times, and a title with five cost lines, committed
// for the run and removed at its end; each benchmark's own writes are rolled back.
PGconn* payablesConnection() {
    static PGconn* conn = [] {
        if (PGconn* owner = ownerConnection())
            benchExec(owner, kRemoveRun);  // a run that crashed left them
        PGconn* c = benchConnection();
        benchExec(c, "BEGIN");
        benchExec(c, "SET ROLE praxo_user");
        benchExec(c, R"SQL(
INSERT INTO praxo_fin.titulo_pagar
SELECT (jsonb_populate_record(t, jsonb_build_object(
          'sequencial_titulo_pagar', 980000000 + g, 'numero_titulo', 'B-' || g))).*
  FROM praxo_fin.titulo_pagar t, generate_series(1, 100000) g
 WHERE t.sequencial_titulo_pagar = 7201;
INSERT INTO praxo_fin.titulo_pagar
SELECT (jsonb_populate_record(t, jsonb_build_object(
          'sequencial_titulo_pagar', 970000000, 'numero_titulo', 'PARC-1', 'valor', 500))).*
  FROM praxo_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = 7201;
INSERT INTO praxo_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho, valor)
SELECT 970000000 + k, 970000000, '4101', 100 FROM generate_series(1, 5) k;
)SQL");
        benchExec(c, "COMMIT");
        if (PGconn* owner = ownerConnection())
            benchExec(owner, "ANALYZE praxo_fin.titulo_pagar, praxo_fin.custo_titulo_pagar");
        benchExec(c, "BEGIN");
        benchExec(c, "SET ROLE praxo_user");
        benchExec(c, "CALL praxo.set_nls_parameters()");
        std::atexit([] {
            benchExec(conn, "ROLLBACK");
            if (PGconn* owner = ownerConnection())
                benchExec(owner, kRemoveRun);
        });
        return c;
    }();
    return conn;
}

void BM_ListaTitulosPagar(benchmark::State& state) {
    praxo::Session session;
    session.Adopt(payablesConnection());
    praxo::TF_Titulo_Pagar list(session);
    double firstRows = 0;
    int rows = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        list.Abre(0, 0, QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("N"));
        firstRows += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rows = list.Q_TituloPagar->RecordCount();
        if (rows < kTitles) {
            state.SkipWithError("the list did not hold every title");
            break;
        }
    }
    state.counters["first_rows_s"] = firstRows / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_GeraParcelas(benchmark::State& state) {
    praxo::Session session;
    session.Adopt(payablesConnection());
    int made = 0;
    for (auto _ : state) {
        praxo::PedidoParcelas pedido;
        pedido.titulo = 970000000;
        pedido.quantidade = 1000;
        pedido.base = QDate(2027, 1, 10);
        pedido.modo = praxo::ModoVencimento::ProjecaoDias;
        pedido.prazoDias = 1;
        // Each run continues the numbers; the instalments stay in the open transaction.
        benchExec(payablesConnection(), "SAVEPOINT parcelas");
        made += praxo::GeraParcelas(session, pedido).quantidade;
        benchExec(payablesConnection(), "ROLLBACK TO SAVEPOINT parcelas");
    }
    state.SetItemsProcessed(made);
}

BENCHMARK(BM_ListaTitulosPagar)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_GeraParcelas)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return runScreenBenchmarks(argc, argv); }

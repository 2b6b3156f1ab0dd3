// A 100,000-instruction Bradesco remittance in the generated database, in one run: the
// remittance end to end (the host form's query qryRemessaCNAB400 opened on a session, then
// the Bradesco writer over it), the writer alone over the rows already in memory, and the
// bare libpq baseline: a plain SELECT of the same columns from the tables, with the
// instruction test as an anti-join. The closing line gives end to end / (SELECT + writer).
// Beside it, the remittance query as praxo-host opens it for the Bradesco writer (only the
// columns that writer reads), read through a cursor as the host reads it, in turns with that
// plain SELECT of the same rows read the same way, and the two medians; and in the same turns
// what the view costs before any column is formatted (its lines' keys alone, and the line count
// of its totals), beside the same SELECT.
// Before the benchmarks, the program runs itself (--peak-memory=N) to write the remittance
// end to end for 10,000 and for 100,000 titles and reports each run's peak resident memory,
// beside the same with the remittance query read whole (--peak-memory-whole=N), as a form
// whose query holds every row does.
//
// Runs against PRAXO_BENCH_DB (default praxo_bench, scripts/db.sh create praxo_bench) as
// PRAXO_DB_SUPERUSER (default postgres); the remittance rows are rolled back afterwards.
#include "BenchOutput.h"
#include "GeneratedDatabase.h"

#include "collection/remittance/TF_ArquivoRemessaDetalhe.h"
#include "collection/remittance/WriterFrame.h"
#include "collection/remittance/WriterRegistry.h"
#include "collection/remittance/host/RemessaQueries.h"
#include "database/CursorWindow.h"
#include "database/PgResult.h"
#include "database/Session.h"
#include "platform/Clock.h"
#include "platform/ScriptedDialogs.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

using namespace praxo;

namespace {

int kInstructions = 100000;
bool gFilled = false;  // the titles are already in place

double gSelect = 0, gWriter = 0, gEndToEnd = 0;
// The remittance query and the plain SELECT, each the median of its runs, read in turns; with
// them what the view costs before a column is formatted: its lines' keys alone, and the line
// count of its totals.
std::vector<double> gViewRuns, gPlainRuns, gKeysRuns, gCountRuns;

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// One open remittance of account 5 with an approved entry instruction for every title of
// company 1, inside a transaction left open until the program ends.
PGconn* remittanceConnection() {
    static PGconn* conn = [] {
        PGconn* c = connect();
        if (!gFilled)
            fill(c);
        exec(c, "BEGIN");
        exec(c, (std::string(R"SQL(
INSERT INTO praxo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, gera_remessa) VALUES (1, 'ENTRADA', 1);
INSERT INTO praxo_fin.instrucao_banco (id_instrucao_banco, codigo_instrucao_cobranca, codigo_banco, codigo_instrucao)
  VALUES (1, 1, 237, 1);
UPDATE praxo_fin.conta_corrente SET layout_remessa = 1 WHERE sequencial_conta_corrente = 5;
INSERT INTO praxo_fin.remessa (sequencial_remessa, codigo_empresa, codigo_banco, sequencial_conta_corrente, numero_remessa)
  VALUES (1, 1, 237, 5, 1);
INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
    data, sequencial_remessa, situacao_aprovacao)
  SELECT n, n, 1, LOCALTIMESTAMP(0), 1, 'A' FROM generate_series(1, )SQL") + std::to_string(kInstructions) + R"SQL() n;
ANALYZE praxo_fin.instrucao_titulo;
ANALYZE praxo_fin.remessa;
)SQL").c_str());
        exec(c, "CALL praxo.set_nls_parameters()");
        std::atexit([] { exec(conn, "ROLLBACK"); });
        return c;
    }();
    return conn;
}

// Header, one detail per instruction and trailer.
int fileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    int lines = 0;
    while (!file.atEnd())
        lines += int(file.read(1 << 16).count('\n'));  // a block at a time: no file-sized buffer
    return lines;
}

void prepare(TF_ArquivoRemessaDetalhe& form, Session& session, const QString& file) {
    remessa::LigaConsultas(form, session);
    form.Q_Parametros.ParamByName(QStringLiteral("EMPRESA"), 1).Open();
    form.Q_Banco.ParamByName(QStringLiteral("CODIGO_BANCO"), 237);
    form.Q_Banco.ParamByName(QStringLiteral("SEQUENCIAL_CONTA"), 5);
    form.Q_Banco.Open();
    form.qryRemessaCNAB400.ParamByName(QStringLiteral("CODIGO_BANCO"), 237);
    form.qryRemessaCNAB400.ParamByName(QStringLiteral("SEQUENCIAL_REMESSA"), 1);
    form.rgLayout.ItemIndex = 1;
    form.NomeArquivoRemessa = QDir::tempPath() + file;
}

struct Fixture {
    Session session;
    // The host's form as praxo-host binds it, and one whose remittance query holds every row.
    TF_ArquivoRemessaDetalhe form;
    TF_ArquivoRemessaDetalhe whole;
    const remessa::WriterDescription* writer = nullptr;

    Fixture() {
        SetLocalClock([] { return QDateTime(QDate(2026, 1, 20), QTime(12, 0)); });
        SetDialogBackend(std::make_shared<ScriptedDialogs>());
        session.Adopt(remittanceConnection());
        prepare(form, session, QStringLiteral("/praxo-remittance-db-bench.rem"));
        prepare(whole, session, QStringLiteral("/praxo-remittance-db-bench-whole.rem"));
        Session* s = &session;
        whole.qryRemessaCNAB400.Fetch = [s](remessa::TFormQuery& q) {
            LoadResult(q, s->Run(remessa::SqlRemessaCNAB400(), q.Parameters));
        };
        writer = remessa::FindWriter(QStringLiteral("ex_gera_remessa_cobranca_bradesco"));
    }
    ~Fixture() {
        QFile::remove(form.NomeArquivoRemessa);
        QFile::remove(whole.NomeArquivoRemessa);
    }
    static Fixture& Get() {
        static Fixture f;
        return f;
    }
};

void BM_RemittanceEndToEnd(benchmark::State& state) {
    Fixture& fx = Fixture::Get();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        fx.form.qryRemessaCNAB400.Close();
        remessa::NarrowToWriter(fx.form.qryRemessaCNAB400, *fx.writer);  // as praxo-host opens it
        fx.form.qryRemessaCNAB400.Open();
        remessa::RunWriter(*fx.writer, fx.form);
        gEndToEnd = seconds(start);
        if (fileLines(fx.form.NomeArquivoRemessa) != kInstructions + 2) {
            state.SkipWithError("the remittance file does not hold every instruction");
            break;
        }
    }
    state.counters["titles/s"] = benchmark::Counter(double(kInstructions), benchmark::Counter::kIsIterationInvariantRate);
}

// The writer over the rows the query left in memory.
void BM_WriterFromMemory(benchmark::State& state) {
    Fixture& fx = Fixture::Get();
    if (!fx.whole.qryRemessaCNAB400.Active())
        fx.whole.qryRemessaCNAB400.Open();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        remessa::RunWriter(*fx.writer, fx.whole);
        gWriter = seconds(start);
    }
    state.counters["titles/s"] = benchmark::Counter(double(kInstructions), benchmark::Counter::kIsIterationInvariantRate);
}

// The bare baseline: the columns the Bradesco writer reads, as stored, in one plain SELECT.
const char* const kPlainSelect = R"SQL(
SELECT it.sequencial_instrucao_receber, it.codigo_instrucao_cobranca, it.complemento, it.data,
       r.numero_remessa, r.data_remessa, t.sequencial_titulo_receber, t.numero_titulo, t.valor, t.multa,
       t.mora_diaria, t.desconto, t.data_desconto, t.abatimento, t.data_emissao, t.data_vencimento,
       t.numero_titulo_banco, t.observacao, c.razao_social, c.tipo_pessoa, c.cgc, c.endereco, c.numero,
       c.cidade, c.uf, c.cep, cc.numero_conta, cc.digito, cc.codigo_empresa_banco, ag.codigo_agencia,
       ag.digito, ca.carteira_impressao, ca.instrucao_1, ca.instrucao_2, ca.especie_boleto, ca.dias_protesto
  FROM praxo_fin.instrucao_titulo it
  JOIN praxo_fin.remessa r ON r.sequencial_remessa = it.sequencial_remessa
  JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = it.sequencial_titulo_receber
  JOIN praxo_fin.conta_corrente cc ON cc.sequencial_conta_corrente = r.sequencial_conta_corrente
  JOIN praxo_fin.agencia ag ON ag.sequencial_agencia = cc.sequencial_agencia
  LEFT JOIN praxo_fin.cliente c ON c.codigo_cliente = t.codigo_cliente
  LEFT JOIN praxo_fin.especie_cobranca ec ON ec.id_especie_cobranca = t.id_especie_cobranca
  LEFT JOIN praxo_fin.carteira ca ON ca.codigo_carteira = ec.codigo_carteira
 WHERE it.sequencial_remessa = 1 AND it.situacao_aprovacao = 'A'
   AND NOT EXISTS (SELECT 1 FROM praxo_fin.instrucao_titulo o JOIN praxo_fin.remessa s ON s.sequencial_remessa = o.sequencial_remessa
                    WHERE o.sequencial_titulo_receber = it.sequencial_titulo_receber
                      AND o.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca
                      AND o.sequencial_remessa <> it.sequencial_remessa AND s.data_envio IS NOT NULL)
 ORDER BY t.sequencial_titulo_receber, it.sequencial_instrucao_receber
)SQL";

// The view's lines with none of their columns formatted: the pick of the instructions (the
// approved ones whose bank sends them, not sent before) and the order of the file.
const char* const kViewKeys = R"SQL(
SELECT sequencial_titulo_receber, sequencial_instrucao_receber FROM praxo_fin.vw_remessa_cnab400
 WHERE sequencial_remessa = 1 AND codigo_banco_remessa = '237'
 ORDER BY sequencial_titulo_receber, sequencial_instrucao_receber
)SQL";

// The one total the Bradesco writer reads.
const char* const kViewLineCount =
    "SELECT total_linhas FROM praxo_fin.vw_remessa_totais WHERE sequencial_remessa = 1";

// A statement read the way praxo-host reads the remittance query: through a cursor, a chunk
// at a time (a cursor's plan is the server's own choice: it never runs in parallel workers);
// false unless it returns `expected` rows (every instruction unless told).
bool readThroughCursor(PGconn* c, const char* sql, std::vector<double>& runs, int expected = -1) {
    const auto start = std::chrono::steady_clock::now();
    const std::string declare = std::string("DECLARE praxo_bench_janela NO SCROLL CURSOR FOR\n") + sql;
    PGresult* r = PQexec(c, declare.c_str());
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    const std::string fetch =
        "FETCH FORWARD " + std::to_string(CursorWindow::kDefaultChunkRows) + " FROM praxo_bench_janela";
    int rows = 0;
    for (int chunk = CursorWindow::kDefaultChunkRows; ok && chunk == CursorWindow::kDefaultChunkRows;) {
        r = PQexec(c, fetch.c_str());
        ok = PQresultStatus(r) == PGRES_TUPLES_OK;
        chunk = ok ? PQntuples(r) : 0;
        rows += chunk;
        PQclear(r);
    }
    exec(c, "CLOSE praxo_bench_janela");
    runs.push_back(seconds(start));
    return ok && rows == (expected < 0 ? kInstructions : expected);
}

void BM_PlainSelectBaseline(benchmark::State& state) {
    PGconn* c = remittanceConnection();
    const char* sql = kPlainSelect;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        PGresult* r = PQexec(c, sql);
        if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != kInstructions) {
            state.SkipWithError("the plain SELECT did not return every instruction");
            PQclear(r);
            break;
        }
        PQclear(r);
        gSelect = seconds(start);
    }
    state.counters["titles/s"] = benchmark::Counter(double(kInstructions), benchmark::Counter::kIsIterationInvariantRate);
}

// The remittance query as praxo-host runs it for the Bradesco writer (its columns only), read
// through a cursor as the host reads it, in turns with the plain SELECT of the same rows read
// the same way.
void BM_RemittanceQueryBesidePlainSelect(benchmark::State& state) {
    PGconn* c = remittanceConnection();
    Fixture& fx = Fixture::Get();
    QString sql = remessa::SqlRemessaCNAB400(
        remessa::ColumnsForWriter(*fx.writer, fx.form.qryRemessaCNAB400.EveryColumn()));
    sql.replace(QStringLiteral(":SEQUENCIAL_REMESSA"), QStringLiteral("1"));
    sql.replace(QStringLiteral(":CODIGO_BANCO"), QStringLiteral("237"));
    const QByteArray text = sql.toUtf8();
    for (auto _ : state) {
        if (!readThroughCursor(c, kPlainSelect, gPlainRuns) || !readThroughCursor(c, text.constData(), gViewRuns) ||
            !readThroughCursor(c, kViewKeys, gKeysRuns) || !readThroughCursor(c, kViewLineCount, gCountRuns, 1)) {
            state.SkipWithError("a query did not return every instruction");
            break;
        }
    }
    state.counters["query/SELECT"] = median(gPlainRuns) > 0 ? median(gViewRuns) / median(gPlainRuns) : 0;
}

} // namespace

// Child mode: the remittance of `instructions` titles end to end, then the peak resident size.
int peakMemory(int instructions, bool whole) {
    kInstructions = instructions;
    gFilled = true;
    {
        Fixture& fx = Fixture::Get();
        TF_ArquivoRemessaDetalhe& form = whole ? fx.whole : fx.form;
        if (!whole)
            remessa::NarrowToWriter(form.qryRemessaCNAB400, *fx.writer);
        form.qryRemessaCNAB400.Open();
        remessa::RunWriter(*fx.writer, form);
        if (fileLines(form.NomeArquivoRemessa) != instructions + 2)
            return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%ld\n", usage.ru_maxrss);
    std::fflush(stdout);
    std::_Exit(0);  // the open transaction goes with the connection
}

long childPeak(const char* self, int instructions, bool whole) {
    const std::string command =
        std::string(self) + (whole ? " --peak-memory-whole=" : " --peak-memory=") + std::to_string(instructions);
    FILE* child = popen(command.c_str(), "r");
    long kb = -1;
    if (child) {
        if (std::fscanf(child, "%ld", &kb) != 1)
            kb = -1;
        if (pclose(child) != 0)
            kb = -1;
    }
    return kb;
}

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--peak-memory=", 14) == 0)
            return peakMemory(std::atoi(argv[i] + 14), false);
        if (std::strncmp(argv[i], "--peak-memory-whole=", 20) == 0)
            return peakMemory(std::atoi(argv[i] + 20), true);
    }
    {
        PGconn* c = connect();
        fill(c);
        PQfinish(c);
        gFilled = true;
    }
    // The program's own path (the shell that runs the child has a /proc/self of its own).
    char path[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    const std::string self = length > 0 ? std::string(path, std::size_t(length)) : std::string(argv[0]);
    long peak[2][2];  // [whole][100k]
    for (int whole = 0; whole < 2; ++whole)
        for (int big = 0; big < 2; ++big)
            peak[whole][big] = childPeak(self.c_str(), big ? 100000 : 10000, whole);
    benchmark::RegisterBenchmark("BM_PlainSelectBaseline", BM_PlainSelectBaseline)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
    benchmark::RegisterBenchmark("BM_RemittanceQueryBesidePlainSelect", BM_RemittanceQueryBesidePlainSelect)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
    benchmark::RegisterBenchmark("BM_RemittanceEndToEnd", BM_RemittanceEndToEnd)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
    benchmark::RegisterBenchmark("BM_WriterFromMemory", BM_WriterFromMemory)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("remittance peak memory end to end: 10,000 titles %.1f MB, 100,000 titles %.1f MB"
                " (query read whole: %.1f MB, %.1f MB)\n",
                peak[0][0] / 1024.0, peak[0][1] / 1024.0, peak[1][0] / 1024.0, peak[1][1] / 1024.0);
    if (!gViewRuns.empty() && median(gPlainRuns) > 0)
        std::printf("remittance query (Bradesco writer's columns) / plain SELECT of the same rows = %.2f "
                    "(medians of %zu in turns: query %.3f s, SELECT %.3f s)\n",
                    median(gViewRuns) / median(gPlainRuns), gViewRuns.size(), median(gViewRuns), median(gPlainRuns));
    if (!gKeysRuns.empty() && median(gPlainRuns) > 0)
        std::printf("before a column is formatted: the view's line keys / plain SELECT = %.2f, with its line count = %.2f "
                    "(keys %.3f s, line count %.3f s)\n",
                    median(gKeysRuns) / median(gPlainRuns), (median(gKeysRuns) + median(gCountRuns)) / median(gPlainRuns),
                    median(gKeysRuns), median(gCountRuns));
    if (gSelect > 0 && gWriter > 0 && gEndToEnd > 0)
        std::printf("remittance %.0f titles/s; end to end / (plain SELECT + writer from memory) = %.2f "
                    "(SELECT %.3f s, writer %.3f s, end to end %.3f s)\n",
                    kInstructions / gEndToEnd, gEndToEnd / (gSelect + gWriter), gSelect, gWriter, gEndToEnd);
    return 0;
}

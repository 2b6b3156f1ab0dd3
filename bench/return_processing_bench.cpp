// A Bradesco CNAB 400 return (PRAXO_BENCH_LINES lines, 10,000 unless set; at most 100,000)
// against a database of 100,000 open titles: its import through the return form (reader,
// look-ups, writes) and then its processing run (every line settles its title: bank
// movement, receipt, returned instruction), each step as lines per second, beside the
// baseline of the same settlement written set-based (the lines' payments copied in with
// COPY, then one INSERT per table and one UPDATE of the titles). Each iteration runs inside
// a transaction rolled back afterwards, so every run settles the same open titles.
//
// Runs against its own database PRAXO_BENCH_DB (default praxo_bench), created from the schema
// without demo data (scripts/db.sh create praxo_bench); it empties and fills the tables it
// uses. Logs in as PRAXO_DB_SUPERUSER (default postgres).
#include "BenchConnection.h"
#include "GeneratedDatabase.h"

#include "collection/readers/ReaderRegistry.h"
#include "collection/returns/ProcessamentoRetorno.h"
#include "collection/returns/RegistroImportacao.h"
#include "collection/returns/TF_ArquivoRetornoDetalhe.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Clock.h"
#include "platform/ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace praxo;

namespace {

int linhas() {
    const int n = qEnvironmentVariableIntValue("PRAXO_BENCH_LINES");
    return n > 0 ? std::min(n, 100000) : 10000;
}
const int kLines = linhas();

QByteArray field(QByteArray line, int start, const QByteArray& value) {
    line.replace(start - 1, value.size(), value);
    return line;
}

QByteArray number(qint64 value, int width) { return QByteArray::number(value).rightJustified(width, '0'); }

// Line i pays title i*7 (spread over the 100,000 titles) in full, found by its key; with
// `semTitulo`, `lines` lines of key 0 and a bank's number no title has.
QByteArray returnFile(int lines = kLines, bool semTitulo = false) {
    QByteArray out;
    out += field(field(QByteArray(400, ' '), 1, "02RETORNO01COBRANCA"), 380, "150126") + "\r\n";
    for (int i = 1; i <= lines; ++i) {
        const qint64 title = qint64(i) * 7 % 100000 + 1;
        QByteArray line(400, ' ');
        line = field(line, 1, "1");
        line = field(line, 21, "00090123400123456");
        line = field(line, 38, number(5, 10) + number(semTitulo ? 0 : title, 15));
        line = field(line, 71, number(semTitulo ? 90000000 + i : 100000 + title, 11));
        line = field(line, 109, "06");
        line = field(line, 111, "140126");
        line = field(line, 254, number(100000, 13));
        line = field(line, 296, "150126");
        line = field(line, 395, number(i + 1, 6));
        out += line + "\r\n";
    }
    out += field(field(QByteArray(400, ' '), 1, "9201237"), 395, number(lines + 2, 6)) + "\r\n";
    return out;
}

struct Fixture {
    PGconn* conn = nullptr;
    QTemporaryDir dir;
    QString path;

    Fixture() {
        SetLocalClock([] { return QDateTime(QDate(2026, 1, 20), QTime(12, 0)); });
        auto dialogs = std::make_shared<ScriptedDialogs>();
        dialogs->SetDefaultConfirmation(true);
        SetDialogBackend(dialogs);
        conn = connect();
        fill(conn);
        path = dir.filePath(QStringLiteral("CB0101.RET"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(returnFile());
    }
    // The file of `lines` lines that name no title, written once.
    QString semTitulo(int lines) {
        const QString p = dir.filePath(QStringLiteral("CB%1.RET").arg(lines, 4, 10, QLatin1Char('0')));
        if (!QFile::exists(p)) {
            QFile f(p);
            f.open(QIODevice::WriteOnly);
            f.write(returnFile(lines, true));
        }
        return p;
    }
    static Fixture& Get() {
        static Fixture f;
        return f;
    }
};

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Imports the file into return 1 on the session; answers the rows stored.
int import(Session& session, const QString& path) {
    TF_ArquivoRetornoDetalhe form(&session, nullptr);
    Dataset& h = form.Cabecalho();
    h.Append();
    h.FieldByName(QStringLiteral("SEQUENCIAL_RETORNO")).SetAsLargeInt(1);
    h.FieldByName(QStringLiteral("CODIGO_BANCO")).SetAsInteger(237);
    h.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(1);
    h.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetAsLargeInt(5);
    h.FieldByName(QStringLiteral("NUMERO_CONTA")).SetAsLargeInt(12345);
    h.Post();
    form.LeCabecalho();
    form.ArquivoImportado = path;
    readers::ImportaRetorno(u"ex_importa_retorno_cobranca_bradesco", form);
    form.ConcluiLeitura();
    GravaLogImportacao(form);
    return form.cdsRetorno.RecordCount();
}

double gImport = 0;

void BM_Import(benchmark::State& state) {
    Fixture& fx = Fixture::Get();
    int rows = 0;
    for (auto _ : state) {
        Session session(QStringLiteral("Data_Base"));
        session.Adopt(fx.conn);
        Transaction t(session);
        const auto start = std::chrono::steady_clock::now();
        rows = import(session, fx.path);
        gImport = seconds(start);
        t.Rollback();
    }
    state.counters["rows"] = rows;
    state.counters["lines/s"] = benchmark::Counter(double(kLines), benchmark::Counter::kIsIterationInvariantRate);
}

// Imports the file and times its processing run alone, each iteration rolled back; answers
// the last run's result.
ResultadoProcessamento processEach(benchmark::State& state, const QString& path) {
    Fixture& fx = Fixture::Get();
    ResultadoProcessamento last;
    for (auto _ : state) {
        state.PauseTiming();
        Session session(QStringLiteral("Data_Base"));
        session.Adopt(fx.conn);
        Transaction t(session);
        import(session, path);
        ProcessamentoRetorno run(session, 1);
        run.PerguntaProcessar = false;
        state.ResumeTiming();
        last = run.Executa();
        state.PauseTiming();
        t.Rollback();
        state.ResumeTiming();
    }
    return last;
}

void BM_Processing(benchmark::State& state) {
    const ResultadoProcessamento r = processEach(state, Fixture::Get().path);
    if (r.Fim != FimProcessamento::Processado)
        state.SkipWithError(r.Mensagem.toUtf8().constData());
    state.counters["settled"] = r.Processadas;
    state.counters["lines/s"] = benchmark::Counter(double(kLines), benchmark::Counter::kIsIterationInvariantRate);
}

// A return whose every line names no title (key 0, a number no title has): the run refuses
// each line with its reason and keeps nothing. Its time follows the lines read, not one
// failed booking per line: 4,000 lines beside 100 in the same run.
void BM_ProcessingNoTitle(benchmark::State& state) {
    const int lines = int(state.range(0));
    const ResultadoProcessamento r = processEach(state, Fixture::Get().semTitulo(lines));
    if (r.Fim != FimProcessamento::Rejeitado || r.Rejeitadas != lines)
        state.SkipWithError("the lines that name no title were not all refused");
    state.counters["refused"] = r.Rejeitadas;
    state.counters["lines/s"] = benchmark::Counter(double(lines), benchmark::Counter::kIsIterationInvariantRate);
}

// The floor a settlement can reach: the same payments sent with COPY and booked set-based,
// no rule checked.
void BM_SetBasedBaseline(benchmark::State& state) {
    Fixture& fx = Fixture::Get();
    for (auto _ : state) {
        state.PauseTiming();
        Session session(QStringLiteral("Data_Base"));
        session.Adopt(fx.conn);
        Transaction t(session);
        import(session, fx.path);
        QByteArray dados;
        PGresult* linhas = PQexec(fx.conn, "SELECT id_arquivo_retorno, sequencial_titulo_receber, valor_pago,"
                                           " coalesce(data_credito, data_movimento)"
                                           "  FROM praxo_fin.arquivo_retorno WHERE sequencial_retorno = 1");
        for (int i = 0; i < PQntuples(linhas); ++i)
            dados += QByteArray(PQgetvalue(linhas, i, 0)) + '\t' + PQgetvalue(linhas, i, 1) + '\t' +
                     PQgetvalue(linhas, i, 2) + '\t' + PQgetvalue(linhas, i, 3) + '\n';
        PQclear(linhas);
        state.ResumeTiming();
        benchExec(fx.conn, "CREATE TEMP TABLE pagamento_bench (id bigint, titulo bigint, pago numeric, data date)"
                           " ON COMMIT DROP");
        PQclear(PQexec(fx.conn, "COPY pagamento_bench FROM STDIN"));
        PQputCopyData(fx.conn, dados.constData(), int(dados.size()));
        PQputCopyEnd(fx.conn, nullptr);
        PQclear(PQgetResult(fx.conn));
        benchExec(fx.conn, "WITH m AS (INSERT INTO praxo_fin.movimento_bancario (sequencial_movimento_bancario, origem,"
                           " codigo_historico, valor, sequencial_conta_corrente, data, documento, codigo_especie_movimento,"
                           " codigo_empresa) SELECT nextval('praxo_fin.sq_movimento_bancario'), 'R', 10, p.pago, 5, p.data,"
                           " p.titulo::text, 'CR', 1 FROM pagamento_bench p RETURNING sequencial_movimento_bancario, documento)"
                           " INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber,"
                           " sequencial_movimento_bancario, codigo_tipo_baixa, data, valor_bruto, valor_liquido)"
                           " SELECT nextval('praxo_fin.sq_recebimento_titulo'), p.titulo, m.sequencial_movimento_bancario, 1,"
                           " p.data, p.pago, p.pago FROM m JOIN pagamento_bench p ON p.titulo = m.documento::bigint");
        benchExec(fx.conn, "UPDATE praxo_fin.titulo_receber t SET data_baixa = p.data, valor_recebido = p.pago"
                           "  FROM pagamento_bench p WHERE t.sequencial_titulo_receber = p.titulo");
        benchExec(fx.conn, "UPDATE praxo_fin.arquivo_retorno a SET processado = 1, situacao = 'O'"
                           "  FROM pagamento_bench p WHERE a.id_arquivo_retorno = p.id");
        state.PauseTiming();
        t.Rollback();
        state.ResumeTiming();
    }
    state.counters["lines/s"] = benchmark::Counter(double(kLines), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("BM_Import", BM_Import)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
    benchmark::RegisterBenchmark("BM_Processing", BM_Processing)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
    benchmark::RegisterBenchmark("BM_ProcessingNoTitle", BM_ProcessingNoTitle)
        ->Arg(100)
        ->Arg(1000)
        ->Arg(4000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_SetBasedBaseline", BM_SetBasedBaseline)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

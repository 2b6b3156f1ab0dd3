// A 100,000-line Bradesco CNAB 400 return against a database of 100,000 open titles, in one
// run: the reader engine from memory, the import end to end (look-ups and writes through the
// return form on a libpq session), and the bare libpq baseline of the same rows (one COPY
// into ARQUIVO_RETORNO). The import's own cost is reported as a ratio to engine + COPY.
//
// The file mixes the kinds of lines a bank sends: titles found by their key, titles found by
// the digits of the bank's number, numbers no title has (a quarter of the lines), and lines
// cancelled because the title's company asks for an abatement instruction it has not set.
//
// Runs against its own database PRAXO_BENCH_DB (default praxo_bench), created from the schema
// without demo data (scripts/db.sh create praxo_bench); it empties and fills the tables it
// uses. Logs in as PRAXO_DB_SUPERUSER (default postgres).
#include "BenchConnection.h"
#include "GeneratedDatabase.h"

#include "collection/readers/ReaderEngine.h"
#include "collection/readers/ReaderRegistry.h"
#include "collection/readers/ReturnLayoutCheck.h"
#include "collection/readers/ReturnFile.h"
#include "collection/returns/TF_ArquivoRetornoDetalhe.h"
#include "BenchReturnForm.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Clock.h"
#include "platform/ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace praxo;

namespace {

constexpr int kTitles = 100000;
constexpr int kLines = 100000;

QByteArray field(QByteArray line, int start, const QByteArray& value) {
    line.replace(start - 1, value.size(), value);
    return line;
}

QByteArray number(qint64 value, int width) { return QByteArray::number(value).rightJustified(width, '0'); }

// Line i: every 4th a number no title has; every 50th a title of company 2 (cancelled); the
// others title i, by key on even lines, by the bank's number on odd ones.
QByteArray returnFile() {
    QByteArray out;
    out.reserve(qsizetype(kLines + 2) * 402);
    out += field(field(QByteArray(400, ' '), 1, "02RETORNO01COBRANCA"), 380, "150126") + "\r\n";
    for (int i = 1; i <= kLines; ++i) {
        const bool missing = i % 4 == 0;
        const bool cancelled = !missing && i % 50 == 1;
        const qint64 title = cancelled ? 2 * kTitles + 1 : i;
        const bool byKey = !missing && (i % 2 == 0 || cancelled);
        QByteArray line(400, ' ');
        line = field(line, 1, "1");
        line = field(line, 21, "00090123400123456");
        line = field(line, 38, number(5, 10) + number(byKey ? title : 0, 15));
        line = field(line, 71, number(missing ? 900000000 + i : 100000 + title, 11));
        line = field(line, 109, i % 5 == 0 ? "02" : "06");
        line = field(line, 111, "140126");
        line = field(line, 176, number(250, 13));
        line = field(line, 254, number(10000 + i, 13));
        line = field(line, 296, "150126");
        line = field(line, 395, number(i + 1, 6));
        out += line + "\r\n";
    }
    out += field(field(QByteArray(400, ' '), 1, "9201237"), 395, number(kLines + 2, 6)) + "\r\n";
    return out;
}

// Mean wall time of one run of each measure, for the closing ratios.
double gEngine = 0, gImport = 0, gCopy = 0;

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

struct Fixture {
    PGconn* conn = nullptr;
    QTemporaryDir dir;
    QString path;
    QByteArray copyRows;   // the imported rows in COPY's text format

    Fixture() {
        SetLocalClock([] { return QDateTime(QDate(2026, 1, 20), QTime(12, 0)); });
        SetDialogBackend(std::make_shared<ScriptedDialogs>());   // the cancelled lines' alerts, unseen
        conn = connect();
        fill(conn);
        path = dir.filePath(QStringLiteral("CB0101.RET"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(returnFile());
    }
    static Fixture& Get() {
        static Fixture f;
        return f;
    }
};

// One import in a transaction rolled back afterwards; answers the rows it stored.
int importOnce(Fixture& fx, bool keepCopy) {
    Session session(QStringLiteral("Data_Base"));
    session.Adopt(fx.conn);
    Transaction t(session);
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
    form.ArquivoImportado = fx.path;
    readers::ImportaRetorno(u"ex_importa_retorno_cobranca_bradesco", form);
    form.ConcluiLeitura();
    const int rows = form.cdsRetorno.RecordCount();
    if (keepCopy) {
        PGresult* r = PQexec(fx.conn, "COPY (SELECT * FROM praxo_fin.arquivo_retorno) TO STDOUT");
        PQclear(r);
        char* buffer = nullptr;
        int n;
        fx.copyRows.clear();
        while ((n = PQgetCopyData(fx.conn, &buffer, 0)) > 0) {
            fx.copyRows.append(buffer, n);
            PQfreemem(buffer);
        }
        while (PGresult* rest = PQgetResult(fx.conn))
            PQclear(rest);
    }
    t.Rollback();
    return rows;
}

void BM_EngineFromMemory(benchmark::State& state) {
    Fixture& fx = Fixture::Get();
    auto form = bench::BradescoReturnForm(
        kTitles, [](int i) { return QString::number(100000 + i); }, [](int) { return 1000.0; });
    form->AdicionaInstrucao(237, 2, {20, QStringLiteral("ENTRADA CONFIRMADA"), 0});
    form->AdicionaInstrucao(237, 6, {22, QStringLiteral("LIQUIDACAO"), 1});
    const readers::ReturnFile file = readers::ReturnFile::Load(fx.path);
    const readers::ReaderDescription& bradesco = *readers::FindReader(u"ex_importa_retorno_cobranca_bradesco");
    for (auto _ : state) {
        state.PauseTiming();
        form->cdsRetorno.EmptyDataSet();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        readers::ReadLines(bradesco, *form, file);
        gEngine = seconds(start);
    }
    state.counters["lines/s"] = benchmark::Counter(double(kLines), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ImportEndToEnd(benchmark::State& state) {
    Fixture& fx = Fixture::Get();
    int rows = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        rows = importOnce(fx, false);
        gImport = seconds(start);
    }
    state.counters["rows"] = rows;
    state.counters["lines/s"] = benchmark::Counter(double(kLines), benchmark::Counter::kIsIterationInvariantRate);
}

// The bare libpq baseline: the rows the import stored, copied into the same table.
void BM_CopyBaseline(benchmark::State& state) {
    Fixture& fx = Fixture::Get();
    importOnce(fx, true);
    for (auto _ : state) {
        exec(fx.conn, "BEGIN");
        const auto start = std::chrono::steady_clock::now();
        PGresult* r = PQexec(fx.conn, "COPY praxo_fin.arquivo_retorno FROM STDIN");
        PQclear(r);
        PQputCopyData(fx.conn, fx.copyRows.constData(), int(fx.copyRows.size()));
        PQputCopyEnd(fx.conn, nullptr);
        while (PGresult* rest = PQgetResult(fx.conn))
            PQclear(rest);
        gCopy = seconds(start);
        exec(fx.conn, "ROLLBACK");
    }
    state.counters["lines/s"] = benchmark::Counter(double(kLines), benchmark::Counter::kIsIterationInvariantRate);
}

// The import's check that the file is a return of the reader's layout, made once before
// the reader runs: its cost beside the import's.
void BM_LayoutCheck(benchmark::State& state) {
    const readers::ReturnFile file = readers::ReturnFile::FromBytes(returnFile());
    const readers::ReaderDescription& bradesco = *readers::FindReader(u"ex_importa_retorno_cobranca_bradesco");
    for (auto _ : state)
        readers::VerificaLayoutRetorno(bradesco, 1, 237, QStringLiteral("CB0101.RET"), file);
    state.counters["lines/s"] = benchmark::Counter(double(kLines), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("BM_LayoutCheck", BM_LayoutCheck)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
    benchmark::RegisterBenchmark("BM_EngineFromMemory", BM_EngineFromMemory)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
    benchmark::RegisterBenchmark("BM_CopyBaseline", BM_CopyBaseline)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
    benchmark::RegisterBenchmark("BM_ImportEndToEnd", BM_ImportEndToEnd)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gEngine > 0 && gImport > 0 && gCopy > 0)
        std::printf("import %.0f lines/s; import / (engine from memory + COPY baseline) = %.2f "
                    "(engine %.3f s, COPY %.3f s, import %.3f s)\n",
                    kLines / gImport, gImport / (gEngine + gCopy), gEngine, gCopy, gImport);
    return 0;
}

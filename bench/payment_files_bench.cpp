// The payment-file layouts over 100,000 items in memory, each through the frame
// (validation, records written in blocks with no flush to the disk, the re-reading check): records per second
// beside the baseline of the same number of lines of the same widths written and re-read
// with the bank-file writer alone, measured in the same run. The CNAB 240 items fall in four
// batches, since a batch numbers its records with five digits. Each bank's account carries the
// layout name its bank row has (Citibank "CNAB 600", Safra "CNAB 400", Unibanco "CNAB 320"):
// the file check measures the lines by it. Unibanco also runs over 10,000 items with each
// detail's control number asked of the database (praxo_dev, as scripts/bench.sh prepares it).
#include "BenchConnection.h"
#include "BenchOutput.h"
#include "payments/PaymentFixture.h"

#include "database/Session.h"
#include "payments/files/SessionPaymentStore.h"

#include "platform/BankFile.h"
#include "platform/Windows1252.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <optional>

#include <benchmark/benchmark.h>

using namespace praxo;
using namespace praxo::pagamento;

namespace {

constexpr int kItems = 100000;

void fillCredits(test::PaymentFixture& f, int items = kItems) {
    f.items.reserve(std::size_t(items));
    for (int i = 0; i < items; ++i)
        f.AddItem({{QStringLiteral("FINALIDADE_DOC"), QString::number(10 + i % 4)}});
}

// Gathers the lines in a block of memory that goes to the file whenever it fills, as the
// bank-file writer does, but with no flush to the disk at the end (that would time the disk).
template <typename Sink>
class MemorySinkBase : public Sink {
public:
    explicit MemorySinkBase(QString path) : file_(std::move(path)) {
        file_.open(QIODevice::WriteOnly);
        bytes_.reserve(kBlock + 4096);
    }
    void WriteLine(const QString& line) override {
        appendWindows1252(bytes_, line);
        bytes_.append("\r\n", 2);
        lineAdded();
    }
    void Finish() override {
        file_.write(bytes_);
        bytes_.resize(0);
        file_.close();
    }

protected:
    static constexpr qsizetype kBlock = 256 * 1024;
    void lineAdded() {
        if (bytes_.size() < kBlock)
            return;
        file_.write(bytes_);
        bytes_.resize(0);
    }
    QFile file_;
    QByteArray bytes_;
};

// A sink interface that also takes lines already encoded gets them as they come (the same
// program builds against a tree whose interface takes texts only).
template <typename Sink>
concept TakesBytes = requires(Sink& s, QByteArrayView line) { s.WriteBytes(line); };

template <bool Bytes, typename Sink = LineSink>
class MemorySinkOf : public MemorySinkBase<Sink> {
public:
    using MemorySinkBase<Sink>::MemorySinkBase;
};

template <typename Sink>
class MemorySinkOf<true, Sink> : public MemorySinkBase<Sink> {
public:
    using MemorySinkBase<Sink>::MemorySinkBase;
    void WriteBytes(QByteArrayView line) override {
        this->bytes_.append(line);
        this->bytes_.append("\r\n", 2);
        this->lineAdded();
    }
};

using MemorySink = MemorySinkOf<TakesBytes<LineSink>>;

void runLayout(benchmark::State& state, const char* exportName, void (*setup)(test::PaymentFixture&),
               int items = kItems, Session* database = nullptr) {
    qint64 records = 0;
    // Each run's fixture (its items, its folder and file) is freed while the timing is paused.
    std::unique_ptr<test::PaymentFixture> fixture;
    std::optional<SessionPaymentStore> controls;
    for (auto _ : state) {
        state.PauseTiming();
        fixture.reset();
        controls.reset();
        fixture = std::make_unique<test::PaymentFixture>();
        test::PaymentFixture& f = *fixture;
        if (database) {
            controls.emplace(*database);
            f.store.control = [&controls](const QString& d, const QString& v, const QString& t) {
                return controls->ControlePagamentoUnibanco(d, v, t);
            };
        }
        setup(f);
        fillCredits(f, items);
        // The items in memory are the query's rows already received; placing them into the
        // item dataset's columns stays inside the run.
        f.Prepare();
        f.openFile = [](const QString& path) { return std::make_unique<MemorySink>(path); };
        state.ResumeTiming();
        const auto result = f.Run(QLatin1String(exportName));
        if (!result || !result->sent) {
            state.SkipWithError("the run did not send the payment");
            return;
        }
        // The file in place holds every line the run wrote, and at least one per item.
        state.PauseTiming();
        const bool written = CheckWrittenFile(state, result->path, result->lines, true);
        state.ResumeTiming();
        if (!written)
            return;
        if (result->lines < items) {
            state.SkipWithError("the payment file has fewer lines than items");
            return;
        }
        records += result->lines;
    }
    fixture.reset();  // the loop's timing has ended
    state.counters["records_per_s"] = benchmark::Counter(double(records), benchmark::Counter::kIsRate);
}

void BM_Pagfor(benchmark::State& s) { runLayout(s, "ex_gera_pagamento_eletronico_bradesco", [](test::PaymentFixture& f) { f.ForBradesco(); }); }
void BM_Brasil(benchmark::State& s) { runLayout(s, "ex_gera_pagamento_eletronico_brasil", [](test::PaymentFixture&) {}); }
void BM_Cnab240(benchmark::State& s) { runLayout(s, "ex_gera_pagamento_eletronico_cnab240", [](test::PaymentFixture& f) { f.ForGeneric(); }); }

// The further banks' layouts, each on its own bank's account.
template <int Bank>
void bank(test::PaymentFixture& f) {
    const QString leiaute = Bank == 422   ? QStringLiteral("CNAB 400")
                            : Bank == 745 ? QStringLiteral("CNAB 600")
                            : Bank == 409 ? QStringLiteral("CNAB 320")
                                          : QStringLiteral("CNAB 240");
    f.ForBank(Bank, QStringLiteral("BANCO"), leiaute);
}

// Unibanco's credits: DOC/TED credits at another bank (modality 01 needs no bank check).
void unibanco(test::PaymentFixture& f) {
    bank<409>(f);
    f.parametro[QStringLiteral("DIGITO_CONTA")] = QStringLiteral("7");
}
void BM_Itau(benchmark::State& s) { runLayout(s, "ex_gera_pagamento_eletronico_itau", bank<341>); }
void BM_Hsbc(benchmark::State& s) { runLayout(s, "ex_gera_pagamento_eletronico_hsbc", bank<399>); }
void BM_Safra(benchmark::State& s) { runLayout(s, "ex_gera_pagamento_eletronico_safra", bank<422>); }
void BM_Citibank(benchmark::State& s) { runLayout(s, "ex_gera_pagamento_eletronico_citibank", bank<745>); }
void BM_BradescoCnab240(benchmark::State& s) { runLayout(s, "ex_gera_pagamento_eletronico_bradescocnab240", bank<237>); }
void BM_Real(benchmark::State& s) { runLayout(s, "ex_gera_pagamento_eletronico_real", bank<356>); }
void BM_Santander(benchmark::State& s) { runLayout(s, "ex_gera_pagamento_eletronico_santander", bank<33>); }
void BM_Unibanco(benchmark::State& s) { runLayout(s, "ex_gera_pagamento_eletronico_unibanco", unibanco); }

// 10,000 items, one control query per detail on the database's session.
void BM_UnibancoDatabase(benchmark::State& s) {
    static Session session;
    if (!session.Connected()) {
        PGconn* c = benchConnection();
        benchExec(c, "SET ROLE praxo_user");
        session.Adopt(c);
    }
    runLayout(s, "ex_gera_pagamento_eletronico_unibanco", unibanco, 10000, &session);
}

// Baseline: lines of a fixed text written aside and re-read, no formatting at all.
void baseline(benchmark::State& state, int width, int lines) {
    QTemporaryDir dir;
    const QString line(width, u'0');
    qint64 records = 0;
    for (auto _ : state) {
        const QString path = dir.filePath(QStringLiteral("BASE.REM"));
        {
            BankFileWriter file(path);
            for (int i = 0; i < lines; ++i)
                file.WriteLine(line);
            file.Commit();
        }
        benchmark::DoNotOptimize(ReadBankFile(path));
        records += lines;
    }
    state.counters["records_per_s"] = benchmark::Counter(double(records), benchmark::Counter::kIsRate);
}

void BM_Baseline500(benchmark::State& s) { baseline(s, 500, kItems + 2); }
void BM_Baseline240(benchmark::State& s) { baseline(s, 240, 2 * kItems + 4); }
void BM_Baseline400(benchmark::State& s) { baseline(s, 400, kItems + 2); }
void BM_Baseline600(benchmark::State& s) { baseline(s, 600, kItems + 1); }
void BM_Baseline320(benchmark::State& s) { baseline(s, 320, kItems + 2); }
void BM_Baseline320Db(benchmark::State& s) { baseline(s, 320, 10000 + 2); }

} // namespace

BENCHMARK(BM_Baseline500)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_Pagfor)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_Baseline240)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_Brasil)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_Cnab240)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_Itau)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_Hsbc)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_Baseline400)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_Safra)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_Baseline600)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_Citibank)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_BradescoCnab240)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_Real)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_Santander)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_Baseline320)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_Unibanco)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_Baseline320Db)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_UnibancoDatabase)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK_MAIN();

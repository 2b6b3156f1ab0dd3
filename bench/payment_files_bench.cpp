// The payment-file layouts over 100,000 items in memory, each through the frame
// (validation, records kept in memory and written in one piece, the re-reading check): records per second
// beside the baseline of the same number of lines of the same widths written and re-read
// with the bank-file writer alone, measured in the same run. The CNAB 240 items fall in four
// batches, since a batch numbers its records with five digits.
#include "payments/PaymentFixture.h"

#include "platform/BankFile.h"
#include "platform/Windows1252.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace praxo;
using namespace praxo::pagamento;

namespace {

constexpr int kItems = 100000;

void fillCredits(test::PaymentFixture& f) {
    f.items.reserve(kItems);
    for (int i = 0; i < kItems; ++i)
        f.AddItem({{QStringLiteral("FINALIDADE_DOC"), QString::number(10 + i % 4)}});
}

// Keeps the lines in memory and writes them in one piece when the file is complete.
class MemorySink : public LineSink {
public:
    explicit MemorySink(QString path) : path_(std::move(path)) {}
    // Kept already encoded: half the memory of the text, and no second copy when written.
    void WriteLine(const QString& line) override {
        appendWindows1252(bytes_, line);
        bytes_.append("\r\n", 2);
    }
    void Finish() override {
        QFile file(path_);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes_);
    }

private:
    QString path_;
    QByteArray bytes_;
};

void runLayout(benchmark::State& state, const char* exportName, void (*setup)(test::PaymentFixture&)) {
    qint64 records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        test::PaymentFixture f;
        setup(f);
        fillCredits(f);
        f.openFile = [](const QString& path) { return std::make_unique<MemorySink>(path); };
        state.ResumeTiming();
        const auto result = f.Run(QLatin1String(exportName));
        if (!result || !result->sent) {
            state.SkipWithError("the run did not send the payment");
            return;
        }
        records += result->lines;
    }
    state.counters["records_per_s"] = benchmark::Counter(double(records), benchmark::Counter::kIsRate);
}

void BM_Pagfor(benchmark::State& s) { runLayout(s, "ex_gera_pagamento_eletronico_bradesco", [](test::PaymentFixture& f) { f.ForBradesco(); }); }
void BM_Brasil(benchmark::State& s) { runLayout(s, "ex_gera_pagamento_eletronico_brasil", [](test::PaymentFixture&) {}); }
void BM_Cnab240(benchmark::State& s) { runLayout(s, "ex_gera_pagamento_eletronico_cnab240", [](test::PaymentFixture& f) { f.ForGeneric(); }); }

// The further banks' layouts, each on its own bank's account.
template <int Bank>
void bank(test::PaymentFixture& f) {
    const QString leiaute = Bank == 422 ? QStringLiteral("CNAB 400") : QStringLiteral("CNAB 240");
    f.ForBank(Bank, QStringLiteral("BANCO"), leiaute);
}
void BM_Itau(benchmark::State& s) { runLayout(s, "ex_gera_pagamento_eletronico_itau", bank<341>); }
void BM_Hsbc(benchmark::State& s) { runLayout(s, "ex_gera_pagamento_eletronico_hsbc", bank<399>); }
void BM_Safra(benchmark::State& s) { runLayout(s, "ex_gera_pagamento_eletronico_safra", bank<422>); }
void BM_Citibank(benchmark::State& s) { runLayout(s, "ex_gera_pagamento_eletronico_citibank", bank<745>); }
void BM_BradescoCnab240(benchmark::State& s) { runLayout(s, "ex_gera_pagamento_eletronico_bradescocnab240", bank<237>); }
void BM_Real(benchmark::State& s) { runLayout(s, "ex_gera_pagamento_eletronico_real", bank<356>); }
void BM_Santander(benchmark::State& s) { runLayout(s, "ex_gera_pagamento_eletronico_santander", bank<33>); }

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

} // namespace

BENCHMARK(BM_Baseline500)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Pagfor)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Baseline240)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Brasil)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Cnab240)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Itau)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Hsbc)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Safra)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Citibank)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BradescoCnab240)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Real)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Santander)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();

// Every registered return reader over a 20,000-line CNAB 400 return of its own record type
// (a CNAB 240 reader over 20,000 lines of segments T and U),
// with the title and account lookups served from memory: the cost of each description on
// the reader engine, on one core, beside Bradesco's (the readers_bench baseline). The lines
// carry the account and title keys in the company's control field (38-62) and the title
// key again as document number (117-126), so that every reader finds its titles.
#include "collection/readers/ReaderEngine.h"
#include "collection/readers/ReaderRegistry.h"
#include "collection/readers/ReturnFile.h"
#include "BenchReturnForm.h"
#include "platform/Clock.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>

using namespace praxo;

namespace {

constexpr int kDetails = 20000;

QByteArray number(qint64 value, int width) { return QByteArray::number(value).rightJustified(width, '0'); }

QByteArray place(QByteArray line, int start, const QByteArray& value) {
    line.replace(start - 1, value.size(), value);
    return line;
}

QByteArray returnFile(const readers::ReaderDescription& reader) {
    QByteArray out;
    out.reserve(qsizetype(kDetails + 2) * 402);
    out += place(place(QByteArray(400, ' '), 1, "02RETORNO01COBRANCA"), 296, "150126") + "\r\n";
    const QByteArray type = reader.detail.values.empty() ? QByteArray("1") : QByteArray(reader.detail.values.front());
    for (int i = 1; i <= kDetails; ++i) {
        const bool entry = i % 5 == 0;
        QByteArray line(400, ' ');
        line = place(line, reader.detail.slice.start, type);
        line = place(line, 18, "00090123400123456");
        line = place(line, 38, number(5, 10) + number(i, 15));
        line = place(line, 63, number(i, 8));
        line = place(line, 109, entry ? "03" : "06");
        line = place(line, 111, "140126");
        line = place(line, 117, number(i, 10));
        line = place(line, 176, number(250, 13));
        line = place(line, 254, number(entry ? 0 : 100000 + i, 13));
        line = place(line, 296, "150126");
        line = place(line, 302, entry ? "0102" : "");
        line = place(line, 378, entry ? "0304" : "");
        line = place(line, 395, number(i + 1, 6));
        out += line + "\r\n";
    }
    out += place(QByteArray(400, ' '), 1, "9") + "\r\n";
    return out;
}

bool readsSegments(const readers::ReaderDescription& reader) {
    return std::find(reader.segmentLayouts.begin(), reader.segmentLayouts.end(), reader.layouts.front()) !=
           reader.segmentLayouts.end();
}

// A CNAB 240 return of the same size: kDetails / 2 titles, each a segment T and a segment U,
// the control field at 106-130 carrying the account and title keys.
QByteArray cnab240File() {
    QByteArray out;
    out.reserve(qsizetype(kDetails + 4) * 242);
    out += place(QByteArray(240, ' '), 1, "00100000") + "\r\n";
    out += place(place(QByteArray(240, ' '), 1, "00100011"), 200, "16012026") + "\r\n";
    for (int i = 1; i <= kDetails / 2; ++i) {
        const bool entry = i % 5 == 0;
        QByteArray t(240, ' ');
        t = place(t, 1, "0010001300001T");
        t = place(t, 16, entry ? "02" : "06");
        t = place(t, 24, number(12345, 12));
        t = place(t, 38, number(i, 20));
        t = place(t, 106, number(5, 10) + number(i, 15));
        out += t + "\r\n";
        QByteArray u(240, ' ');
        u = place(u, 1, "0010001300002U");
        u = place(u, 16, entry ? "02" : "06");
        u = place(u, 78, number(entry ? 0 : 100000 + i, 15));
        u = place(u, 108, number(250, 15));
        u = place(u, 138, "14012026");
        u = place(u, 146, "15012026");
        out += u + "\r\n";
    }
    out += place(QByteArray(240, ' '), 1, "00100015") + "\r\n";
    out += place(QByteArray(240, ' '), 1, "00199999") + "\r\n";
    return out;
}

std::unique_ptr<TF_ArquivoRetornoDetalheMemoria> memoryForm(const std::vector<int>& banks) {
    auto form = bench::BradescoReturnForm(kDetails);
    for (int bank : banks) {
        form->AdicionaInstrucao(bank, 3, {21, QStringLiteral("ENTRADA REJEITADA"), 0});
        form->AdicionaInstrucao(bank, 6, {22, QStringLiteral("LIQUIDAÇÃO"), 1});
    }
    return form;
}

void BM_ReadReturn(benchmark::State& state, const readers::ReaderDescription* reader) {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_TOP_PAD, 256 << 20);
    SetLocalClock([] { return QDateTime(QDate(2026, 1, 20), QTime(12, 0)); });
    const bool segments = readsSegments(*reader);
    const readers::ReturnFile file = readers::ReturnFile::FromBytes(segments ? cnab240File() : returnFile(*reader));
    auto form = memoryForm({reader->codes.settlement, reader->codes.title});
    form->rgLayout.ItemIndex = reader->layouts.front();
    form->codigo_banco = 237;   // the generic CNAB 240 reader reads as the return's bank
    // One untimed read first, so that the first reader measured does not pay for growing the
    // heap alone.
    readers::ReadLines(*reader, *form, file);
    for (auto _ : state) {
        state.PauseTiming();
        form->cdsRetorno.EmptyDataSet();
        state.ResumeTiming();
        readers::ReadLines(*reader, *form, file);
        benchmark::DoNotOptimize(form->cdsRetorno.RecordCount());
    }
    // CNAB 240 gives one row per title, of two lines.
    if (form->cdsRetorno.RecordCount() + int(form->LinhasRejeitadas.size()) != (segments ? kDetails / 2 : kDetails))
        state.SkipWithError("a detail line was neither read nor rejected");
    state.counters["lines/s"] = benchmark::Counter(double(kDetails + 2), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

int main(int argc, char** argv) {
    for (const readers::ReaderDescription& reader : readers::AllReaders())
        benchmark::RegisterBenchmark(reader.exportName, BM_ReadReturn, &reader)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.5)->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Reading a 100,000-line Bradesco CNAB 400 return with the title and account lookups served
// from memory: the cost of the reader engine itself (field table, conversions, reasons,
// BuscaDadosTitulo's rules, the return dataset), on one core. Target: 200,000 lines/s.
//
// The host is a long-running process that keeps the memory it freed; glibc by default hands
// the 200 MB of a read return back to the kernel between iterations and pays the page
// faults again, so main() tells it to keep them. BM_ReadBradescoReturnCold reads once in a
// fresh heap (page faults included), as the first import of a session does.
#include "collection/readers/ReaderEngine.h"
#include "collection/readers/ReaderRegistry.h"
#include "collection/readers/ReturnFile.h"
#include "BenchReturnForm.h"
#include "platform/Clock.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>

using namespace praxo;

namespace {

constexpr int kLines = 100000;

QByteArray field(QByteArray line, int start, const QByteArray& value) {
    line.replace(start - 1, value.size(), value);
    return line;
}

QByteArray number(qint64 value, int width) { return QByteArray::number(value).rightJustified(width, '0'); }

// Header, detail lines for titles 1..n (every other one found by its nosso número only,
// every fifth an entry confirmation with reasons), trailer.
QByteArray returnFile(int details) {
    QByteArray out;
    out.reserve(qsizetype(details + 2) * 402);
    QByteArray header(400, ' ');
    header = field(header, 1, "02RETORNO01COBRANCA");
    header = field(header, 380, "150126");
    out += header + "\r\n";
    for (int i = 1; i <= details; ++i) {
        const bool byKey = i % 2 == 0;
        const bool entry = i % 5 == 0;
        QByteArray line(400, ' ');
        line = field(line, 1, "1");
        line = field(line, 21, "00090123400123456");
        line = field(line, 38, number(byKey ? 5 : 0, 10) + number(byKey ? i : 0, 15));
        line = field(line, 71, number(i, 11) + "P");
        line = field(line, 109, entry ? "02" : "06");
        line = field(line, 111, "140126");
        line = field(line, 176, number(250, 13));
        line = field(line, 189, number(0, 13));
        line = field(line, 254, number(entry ? 0 : 100000 + i, 13));
        line = field(line, 296, "150126");
        line = field(line, 319, entry ? "0000" : "");
        line = field(line, 395, number(i + 1, 6));
        out += line + "\r\n";
    }
    QByteArray trailer(400, ' ');
    trailer = field(trailer, 1, "9201237");
    trailer = field(trailer, 395, number(details + 2, 6));
    out += trailer + "\r\n";
    return out;
}

std::unique_ptr<TF_ArquivoRetornoDetalheMemoria> memoryForm(int titles) {
    auto form = bench::BradescoReturnForm(titles);
    form->AdicionaInstrucao(237, 2, {20, QStringLiteral("ENTRADA CONFIRMADA"), 0});
    form->AdicionaInstrucao(237, 6, {22, QStringLiteral("LIQUIDAÇÃO"), 1});
    return form;
}

// Keep freed memory in the process, as the host does over a working day.
void keepFreedMemory() {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_TOP_PAD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
}

void BM_ReadBradescoReturn(benchmark::State& state) {
    keepFreedMemory();
    SetLocalClock([] { return QDateTime(QDate(2026, 1, 20), QTime(12, 0)); });
    const readers::ReturnFile file = readers::ReturnFile::FromBytes(returnFile(kLines - 2));
    auto form = memoryForm(kLines);
    const readers::ReaderDescription& bradesco = *readers::FindReader(u"ex_importa_retorno_cobranca_bradesco");
    for (auto _ : state) {
        state.PauseTiming();
        form->cdsRetorno.EmptyDataSet();
        state.ResumeTiming();
        readers::ReadLines(bradesco, *form, file);
        benchmark::DoNotOptimize(form->cdsRetorno.RecordCount());
    }
    if (form->cdsRetorno.RecordCount() != kLines - 2 || !form->LinhasRejeitadas.empty())
        state.SkipWithError("the file was not read whole");
    state.SetItemsProcessed(state.iterations() * kLines);
    state.counters["lines/s"] = benchmark::Counter(double(kLines), benchmark::Counter::kIsIterationInvariantRate);
}

// The same with the file read from disk and cut into lines, as the import does.
void BM_ReadBradescoReturnFromDisk(benchmark::State& state) {
    keepFreedMemory();
    SetLocalClock([] { return QDateTime(QDate(2026, 1, 20), QTime(12, 0)); });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CB0101.RET"));
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(returnFile(kLines - 2));
    }
    auto form = memoryForm(kLines);
    form->ArquivoImportado = path;
    for (auto _ : state) {
        state.PauseTiming();
        form->cdsRetorno.EmptyDataSet();
        state.ResumeTiming();
        readers::ImportaRetorno(u"ex_importa_retorno_cobranca_bradesco", *form);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    state.counters["lines/s"] = benchmark::Counter(double(kLines), benchmark::Counter::kIsIterationInvariantRate);
}

// One read in a heap that has never held a return: every row's memory is new to the process.
void BM_ReadBradescoReturnCold(benchmark::State& state) {
    SetLocalClock([] { return QDateTime(QDate(2026, 1, 20), QTime(12, 0)); });
    const readers::ReturnFile file = readers::ReturnFile::FromBytes(returnFile(kLines - 2));
    auto form = memoryForm(kLines);
    const readers::ReaderDescription& bradesco = *readers::FindReader(u"ex_importa_retorno_cobranca_bradesco");
    // The heap the return's rows hold once read: what a large import needs per line.
    // Small blocks and the large ones glibc maps on their own (typed columns are those).
    const auto inUse = [] {
        const struct mallinfo2 m = mallinfo2();
        return m.uordblks + m.hblkhd;
    };
    const std::size_t before = inUse();
    std::size_t after = before;
    for (auto _ : state) {
        readers::ReadLines(bradesco, *form, file);
        after = inUse();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    state.counters["lines/s"] = benchmark::Counter(double(kLines), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes/line"] = double(after > before ? after - before : 0) / double(kLines);
}

// The readers of Itaú, Votorantim, the factoring companies that collect through Itaú and
// the Daycoval, Fibra and Sofisa group, each over a 20,000-line return in the generic CNAB
// 400 positions (account key at 38, title key at 48, nosso número at 63), its titles under
// the bank the reader looks them up with. The Bradesco figures above are the baseline.
constexpr int kItauDaycovalLines = 20000;

const char* const kItauDaycovalReaders[] = {
    "ex_importa_retorno_cobranca_itau_jan00",      "ex_importa_retorno_cobranca_votorantim",
    "ex_importa_retorno_cobranca_kobold",          "ex_importa_retorno_cobranca_creditpartners",
    "ex_importa_retorno_cobranca_abc_brasil",      "ex_importa_retorno_cobranca_correspondente_autbank",
    "ex_importa_retorno_cobranca_daycoval",        "ex_importa_retorno_cobranca_daycoval_102018",
    "ex_importa_retorno_cobranca_fibra",           "ex_importa_retorno_cobranca_fibrav3",
    "ex_importa_retorno_cobranca_fibrav4",         "ex_importa_retorno_cobranca_sofisa",
    "ex_importa_retorno_cobranca_sofisa_v2",       "ex_importa_retorno_cobranca_rendimento",
    "ex_importa_retorno_cobranca_indusval",
};

QByteArray genericReturn(int details) {
    QByteArray out;
    out.reserve(qsizetype(details + 2) * 402);
    out += field(QByteArray(400, ' '), 1, "02RETORNO01COBRANCA") + "\r\n";
    for (int i = 1; i <= details; ++i) {
        const bool paid = i % 5 != 0;
        QByteArray line(400, ' ');
        line = field(line, 1, "1");
        line = field(line, 18, "00000000000012345678");
        line = field(line, 38, number(5, 10) + number(i, 15));
        line = field(line, 63, number(i, 8));
        line = field(line, 101, paid ? "06" : "03");
        line = field(line, 109, paid ? "06" : "03");
        line = field(line, 111, "140126");
        line = field(line, 176, number(250, 13));
        line = field(line, 254, number(paid ? 100000 + i : 0, 13));
        line = field(line, 296, "150126");
        line = field(line, 378, paid ? "" : "0304");
        line = field(line, 386, "150126");
        line = field(line, 395, number(i + 1, 6));
        out += line + "\r\n";
    }
    out += field(QByteArray(400, ' '), 1, "9") + "\r\n";
    return out;
}

void BM_ReadItauDaycovalReturn(benchmark::State& state, const char* exportName) {
    keepFreedMemory();
    SetLocalClock([] { return QDateTime(QDate(2026, 1, 20), QTime(12, 0)); });
    const readers::ReaderDescription& reader = *readers::FindReader(QString::fromLatin1(exportName));
    const int bank = reader.codes.title > 0 ? reader.codes.title : 237;
    const readers::ReturnFile file = readers::ReturnFile::FromBytes(genericReturn(kItauDaycovalLines - 2));
    auto form = memoryForm(0);
    ContaMemoria conta;
    conta.chave = 5;
    conta.codigoBanco = bank;
    conta.numeroConta = 12345;
    form->AdicionaConta(conta);
    for (int i = 1; i <= kItauDaycovalLines; ++i) {
        TituloMemoria t;
        t.chave = i;
        t.codigoBanco = bank;
        t.conta = 5;
        t.nossoNumero = QString::number(i);
        t.valorAberto = 1000 + i / 100.0;
        t.dataVencimento = QDate(2026, 1, 10);
        form->AdicionaTitulo(t);
    }
    form->AdicionaInstrucao(bank, 6, {22, QStringLiteral("LIQUIDAÇÃO"), 1});
    form->AdicionaInstrucao(bank, 3, {21, QStringLiteral("ENTRADA REJEITADA"), 0});
    for (auto _ : state) {
        state.PauseTiming();
        form->cdsRetorno.EmptyDataSet();
        state.ResumeTiming();
        readers::ReadLines(reader, *form, file);
        benchmark::DoNotOptimize(form->cdsRetorno.RecordCount());
    }
    if (form->cdsRetorno.RecordCount() == 0)
        state.SkipWithError("no line was read");
    state.SetItemsProcessed(state.iterations() * kItauDaycovalLines);
    state.counters["lines/s"] = benchmark::Counter(double(kItauDaycovalLines), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

int main(int argc, char** argv) {
    // In this order: the cold case before any other has grown the heap.
    benchmark::RegisterBenchmark("BM_ReadBradescoReturnCold", BM_ReadBradescoReturnCold)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)->UseRealTime();
    benchmark::RegisterBenchmark("BM_ReadBradescoReturn", BM_ReadBradescoReturn)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(3)->UseRealTime();
    benchmark::RegisterBenchmark("BM_ReadBradescoReturnFromDisk", BM_ReadBradescoReturnFromDisk)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(3)->UseRealTime();
    for (const char* name : kItauDaycovalReaders)
        benchmark::RegisterBenchmark((std::string("BM_ReadItauDaycovalReturn/") + (name + 28)).c_str(), BM_ReadItauDaycovalReturn, name)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1)->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

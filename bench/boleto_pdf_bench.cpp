// Boletos rendered into one PDF, as a batch issue does: 1,000 titles of a mix of banks
// and layouts, each filled and drawn on its own page. Pages per second on one core.
#include "BoletoBenchTitle.h"

#include "boleto/engine/banks/BankRegistry.h"
#include "boleto/engine/layouts/BoletoPdf.h"
#include "boleto/engine/layouts/LayoutChoice.h"
#include "boleto/engine/model/TbqTitulo.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <QFile>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The batch drawn on every core and merged; absent from trees that cannot do it yet.
#if __has_include("boleto/engine/layouts/BoletoPdfLote.h")
#include "boleto/engine/layouts/BoletoPdfLote.h"
#include "routines/files/PdfMerge.h"
#define PRAXO_BOLETO_PDF_LOTE 1
#endif

using namespace praxo::boleto;

namespace {

constexpr int Boletos = 1000;

// One title per registered bank (the unregistered HSBC layout included), every field a
// bank may read filled with digits; repeated to make up the batch.
std::vector<TbqTitulo> batch() {
    std::vector<TbqTitulo> titles;
    titles.reserve(Boletos);
    const auto classes = RegisteredBankClasses();
    for (int n = 0; n < Boletos; ++n) {
        TbqTitulo t = titleOfBank(*classes[std::size_t(n) % classes.size()]);
        t.Cedente.Nome = "Comércio de Peças Ávila Ltda";
        t.Sacado.Nome = "José da Conceição";
        t.Sacado.NumeroCPFCGC = "12345678909";
        t.Sacado.Endereco.Rua = "Avenida Brasil";
        t.Sacado.Endereco.Numero = QString::number(n);
        t.Sacado.Endereco.CEP = "20040002";
        t.Sacado.Endereco.Cidade = "Rio de Janeiro";
        t.Sacado.Endereco.Estado = "RJ";
        t.NossoNumero = QString::number(1234567 + 97 * n);  // 7 digits: the narrowest bank field
        t.NumeroDocumento = "NF" + QString::number(n);
        t.CobrancaRegistrada = n % 7 == 0 ? 0 : 1;
        t.DataDocumento = TDateTime::FromDate(QDate(2024, 5, 2));
        t.DataVencimento = TDateTime::FromDate(QDate(2024, 5, 10).addDays(n % 300));
        t.ValorDocumento = Currency::FromCents(123456 + n);
        t.GeraObsevacaoPadraoVariaveis = 1;
        t.ValorMoraJuros = Currency::FromCents(41);
        t.Instrucoes = QStringList{"Não receber após 30 dias do vencimento"};
        titles.push_back(t);
    }
    return titles;
}

// With PRAXO_BENCH_PDF_GUARDAR naming a folder, the last batch file of each benchmark is
// kept there, to compare the PDFs of two builds.
void guardar(const QString& path, const std::string& nome) {
    const QString pasta = qEnvironmentVariable("PRAXO_BENCH_PDF_GUARDAR");
    if (pasta.isEmpty()) return;
    const QString destino = QDir(pasta).filePath(QString::fromStdString(nome) + ".pdf");
    QFile::remove(destino);
    QFile::copy(path, destino);
}

void BoletosEmUmPdf(benchmark::State& state) {
    std::vector<TbqTitulo> titles = batch();
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("lote.pdf");
    std::int64_t pages = 0;
    for (auto _ : state) {
        BoletoPdfWriter writer(path);
        for (TbqTitulo& t : titles) writer.Adicionar(*PrepararRelatorio(t));
        writer.Concluir();
        pages += writer.Paginas();
    }
    // The last run's file: a PDF with a page for every boleto at least.
    guardar(path, "um-nucleo");
    QFile pdf(path);
    const bool written = pdf.open(QIODevice::ReadOnly) && pdf.read(5) == "%PDF-";
    if (!written || pages < std::int64_t(titles.size()) * state.iterations()) {
        state.SkipWithError("the PDF was not written with a page for every boleto");
        return;
    }
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
    state.counters["pages"] = double(pages) / double(state.iterations());
}
BENCHMARK(BoletosEmUmPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

#ifdef PRAXO_BOLETO_PDF_LOTE
// The batch on every core. Trees before the one-file batch drew parts into files of their
// own and joined them with the PDF merge; the benchmark builds against both.
template <class Relatorio>
ResultadoDoLote loteEmTodosOsNucleos(int n, const Relatorio& relatorio, const QString& path, int cores) {
    if constexpr (requires { GerarLotePdf(n, relatorio, path, cores); }) {
        return GerarLotePdf(n, relatorio, path, cores);
    } else {
        const auto unir = [](const QStringList& partes, const QString&) {
            benchmark::DoNotOptimize(praxo::UneArquivosPDF(partes, QStringLiteral("praxo-bench-lote.pdf")));
        };
        return GerarLotePdf(n, relatorio, path, cores, unir);
    }
}

// The work of a batch in the process's CPU time (every thread's), against the wall clock:
// threads that wait on one another spend wall time without CPU time.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct LoteMedido {
    std::int64_t pages = 0;
    double wall = 0, cpu = 0;  // seconds
};

LoteMedido medirLote(const std::vector<TbqTitulo>& titles, const QString& path, int threads) {
    const auto relatorio = [&](int i) -> std::unique_ptr<BoletoReport> {
        TbqTitulo t = titles[std::size_t(i)];  // each thread fills its own copy
        return PrepararRelatorio(t);
    };
    const double cpu = processCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    LoteMedido m;
    m.pages = loteEmTodosOsNucleos(int(titles.size()), relatorio, path, threads).paginas;
    m.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.cpu = processCpuSeconds() - cpu;
    return m;
}

bool loteEscrito(const QString& path) {
    QFile pdf(path);
    return pdf.open(QIODevice::ReadOnly) && pdf.read(5) == "%PDF-";
}

int todosOsNucleos() { return int(std::max(1u, std::thread::hardware_concurrency())); }

// The batch on `threads` threads (0: every core): runs of titles drawn on several threads
// into one file, written in order as they come. Pages per second, and CPU time per page
// over all threads.
void lote(benchmark::State& state, int threads) {
    std::vector<TbqTitulo> titles = batch();
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("lote.pdf");
    if (threads == 0) threads = todosOsNucleos();
    std::int64_t pages = 0;
    double cpu = 0;
    for (auto _ : state) {
        const LoteMedido m = medirLote(titles, path, threads);
        pages += m.pages;
        cpu += m.cpu;
    }
    guardar(path, "lote-" + std::to_string(threads));
    if (!loteEscrito(path) || pages < std::int64_t(titles.size()) * state.iterations()) {
        state.SkipWithError("the PDF was not written with a page for every boleto");
        return;
    }
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
    state.counters["cpu_us/page"] = cpu * 1e6 / double(pages);
    state.counters["threads"] = threads;
}

void BoletosEmUmPdfTodosOsNucleos(benchmark::State& state) { lote(state, 0); }
BENCHMARK(BoletosEmUmPdfTodosOsNucleos)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// How the rate grows with the threads.
void BoletosEmUmPdfPorThreads(benchmark::State& state) { lote(state, int(state.range(0))); }
BENCHMARK(BoletosEmUmPdfPorThreads)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// The batch on one thread and on every core, one after the other in each iteration, so
// that both rates meet the same load of a shared machine: each rate, and how many times
// the one-thread rate every core reaches.
void BoletosUmNucleoETodos(benchmark::State& state) {
    std::vector<TbqTitulo> titles = batch();
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("lote.pdf");
    const int cores = todosOsNucleos();
    LoteMedido um, todos;
    for (auto _ : state) {
        for (const auto& [threads, soma] : {std::pair{1, &um}, std::pair{cores, &todos}}) {
            const LoteMedido m = medirLote(titles, path, threads);
            soma->pages += m.pages;
            soma->wall += m.wall;
            soma->cpu += m.cpu;
        }
        state.SetIterationTime(um.wall + todos.wall);
    }
    guardar(path, "alternado");
    if (!loteEscrito(path) || std::min(um.pages, todos.pages) < std::int64_t(titles.size()) * state.iterations()) {
        state.SkipWithError("the PDF was not written with a page for every boleto");
        return;
    }
    const double rateUm = double(um.pages) / um.wall, rateTodos = double(todos.pages) / todos.wall;
    state.counters["1t_pages/s"] = rateUm;
    state.counters["all_pages/s"] = rateTodos;
    state.counters["x_one_core"] = rateTodos / rateUm;
    state.counters["1t_cpu_us/page"] = um.cpu * 1e6 / double(um.pages);
    state.counters["all_cpu_us/page"] = todos.cpu * 1e6 / double(todos.pages);
    state.counters["threads"] = cores;
}
BENCHMARK(BoletosUmNucleoETodos)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(6);
#endif

// The filling alone, to tell it apart from the drawing.
void PreenchimentoSemDesenho(benchmark::State& state) {
    std::vector<TbqTitulo> titles = batch();
    for (auto _ : state)
        for (TbqTitulo& t : titles) benchmark::DoNotOptimize(PrepararRelatorio(t));
    state.SetItemsProcessed(state.iterations() * std::int64_t(titles.size()));
}
BENCHMARK(PreenchimentoSemDesenho)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // Fonts need a GUI application; no display is needed to draw a PDF.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

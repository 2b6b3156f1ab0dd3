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

#include <thread>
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
        t.NossoNumero = QString::number(12345678 + 97 * n);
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

// The same batch on every core: runs of titles drawn on several threads into one file,
// written in order as they come. Pages per second.
void BoletosEmUmPdfTodosOsNucleos(benchmark::State& state) {
    std::vector<TbqTitulo> titles = batch();
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("lote.pdf");
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const auto relatorio = [&](int i) -> std::unique_ptr<BoletoReport> {
        TbqTitulo t = titles[std::size_t(i)];  // each thread fills its own copy
        return PrepararRelatorio(t);
    };
    std::int64_t pages = 0;
    for (auto _ : state) pages += loteEmTodosOsNucleos(int(titles.size()), relatorio, path, cores).paginas;
    QFile pdf(path);
    if (!pdf.open(QIODevice::ReadOnly) || pdf.read(5) != "%PDF-" || pages < std::int64_t(titles.size()) * state.iterations()) {
        state.SkipWithError("the PDF was not written with a page for every boleto");
        return;
    }
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
    state.counters["threads"] = cores;
}
BENCHMARK(BoletosEmUmPdfTodosOsNucleos)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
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

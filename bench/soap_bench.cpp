// The SOAP contracts' costs: the registrations Tolvane makes while loading (all twelve
// modules into fresh registries, in ms) beside parsing the embedded schema alone; and the
// write + read of a filled CargaIntegracao (messages/s) beside parsing the same text with
// pugixml alone.
#include "services/runtime/ContractXml.h"
#include "services/runtime/Registration.h"
#include "services/runtime/Sample.h"
#include "services/runtime/Schema.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstddef>
#include <string>

using namespace praxo::services;

namespace praxo::services {
extern const char* const kEmbeddedSchemaParts[];
extern const std::size_t kEmbeddedSchemaPartCount;
}

namespace {

const TypeInfo& cargaIntegracao() {
    InitializeServices();
    return *RemClassRegistry().URIToClass(
        QStringLiteral("http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga"),
        QStringLiteral("CargaIntegracao"));
}

void BM_RegisterAllModules(benchmark::State& state) {
    Schema::Embedded();
    InitializeServices();
    const int first = RegisteredCounts().registrations();
    for (auto _ : state) {
        FinalizeServices();
        InitializeServices();
    }
    // Loading again registers what the first load did, and that is something.
    const int again = RegisteredCounts().registrations();
    if (first <= 0 || again != first)
        state.SkipWithError(("registrations: " + std::to_string(first) + " at first, " + std::to_string(again) + " again").c_str());
    state.counters["registrations"] = again;
}
BENCHMARK(BM_RegisterAllModules)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ParseSchemaOnly(benchmark::State& state) {
    QByteArray text;
    for (std::size_t i = 0; i < kEmbeddedSchemaPartCount; ++i) text.append(kEmbeddedSchemaParts[i]);
    for (auto _ : state) benchmark::DoNotOptimize(Schema::Parse(text));
    if (!Schema::Parse(text))
        state.SkipWithError("the embedded schema parsed to nothing");
}
BENCHMARK(BM_ParseSchemaOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument: how many levels of nested contracts are filled (3: every contract three deep,
// about 1.2 MB of XML; 1: the record's own values and one level of nested contracts).
void BM_WriteReadCargaIntegracao(benchmark::State& state) {
    const TypeInfo& cls = cargaIntegracao();
    const auto filled = FilledContract(cls, int(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const QByteArray xml = ContractToXml(*filled);
        bytes = std::size_t(xml.size());
        benchmark::DoNotOptimize(ContractFromXml(xml, cls));
    }
    // What was read writes the same text again.
    const QByteArray xml = ContractToXml(*filled);
    const auto read = ContractFromXml(xml, cls);
    if (!read || ContractToXml(*read) != xml)
        state.SkipWithError("the contract read back does not write the text it was read from");
    state.counters["messages/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_WriteReadCargaIntegracao)->Arg(1)->Arg(3)->UseRealTime();

void BM_PugixmlParseOnly(benchmark::State& state) {
    const QByteArray xml = ContractToXml(*FilledContract(cargaIntegracao(), int(state.range(0))));
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(xml.constData(), std::size_t(xml.size())));
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.constData(), std::size_t(xml.size())) || !doc.first_child())
        state.SkipWithError("pugixml did not read the contract's text");
    state.counters["messages/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PugixmlParseOnly)->Arg(1)->Arg(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

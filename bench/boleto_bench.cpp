// Barcode and typeable line of boletos, a mix of all 28 banks: titles per second of
// wall-clock time; every title must give a whole barcode and line.
#include "BoletoBenchTitle.h"

#include "boleto/engine/banks/BankRegistry.h"
#include "boleto/engine/model/TbqTitulo.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace praxo::boleto;

namespace {

// One title per registered bank, every field a bank may read filled with digits.
std::vector<TbqTitulo> titlesOfEveryBank() {
    std::vector<TbqTitulo> titles;
    int n = 0;
    for (const BankRules* rules : RegisteredBankClasses()) {
        TbqTitulo t = titleOfBank(*rules);
        t.NossoNumero = QString::number(1234567 + 97 * ++n);  // 7 digits: the narrowest bank field
        t.DataVencimento = TDateTime::FromDate(QDate(2024, 5, 10).addDays(n));
        t.ValorDocumento = Currency::FromCents(123456 + n);
        titles.push_back(t);
    }
    return titles;
}

void BarcodeAndTypeableLine(benchmark::State& state) {
    std::vector<TbqTitulo> titles = titlesOfEveryBank();
    std::int64_t full = 0;  // of the last pass: 44-digit barcodes with their five-group lines
    for (auto _ : state) {
        full = 0;
        for (TbqTitulo& t : titles) {
            const TbqCobCodBar codigo = t.CodigoBarra();
            QString linha = codigo.LinhaDigitavel();
            full += codigo.Codigo.size() == 44 && linha.size() == 54;
            benchmark::DoNotOptimize(linha);
        }
    }
    if (full != std::int64_t(titles.size())) {
        state.SkipWithError("a title gave no full barcode and typeable line");
        return;
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(titles.size()));
}
BENCHMARK(BarcodeAndTypeableLine)->UseRealTime();

void CheckDigitOfNossoNumero(benchmark::State& state) {
    std::vector<TbqTitulo> titles = titlesOfEveryBank();
    for (auto _ : state) {
        for (const TbqTitulo& t : titles) {
            QString digito = t.DigitoNossoNumero();
            benchmark::DoNotOptimize(digito);
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(titles.size()));
}
BENCHMARK(CheckDigitOfNossoNumero)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

// Barcode and typeable line of boletos, a mix of all 28 banks: titles per second.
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
        t.NossoNumero = QString::number(12345678 + 97 * ++n);
        t.DataVencimento = TDateTime::FromDate(QDate(2024, 5, 10).addDays(n));
        t.ValorDocumento = Currency::FromCents(123456 + n);
        titles.push_back(t);
    }
    return titles;
}

void BarcodeAndTypeableLine(benchmark::State& state) {
    std::vector<TbqTitulo> titles = titlesOfEveryBank();
    for (auto _ : state) {
        for (TbqTitulo& t : titles) {
            const TbqCobCodBar codigo = t.CodigoBarra();
            QString linha = codigo.LinhaDigitavel();
            benchmark::DoNotOptimize(linha);
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(titles.size()));
}
BENCHMARK(BarcodeAndTypeableLine);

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
BENCHMARK(CheckDigitOfNossoNumero);

} // namespace

BENCHMARK_MAIN();

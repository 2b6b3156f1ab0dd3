// Barcode and typeable line of boletos, a mix of all 28 banks: titles per second.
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
        TbqTitulo t;
        auto& conta = t.Cedente.ContaBancaria;
        conta.Banco.SetCodigo(QString::fromLatin1(rules->ClassName).right(3));
        conta.CodigoAgencia = "1234";
        conta.DigitoAgencia = "5";
        conta.PostoAgencia = "56";
        conta.NumeroConta = "1234567";
        conta.DigitoConta = "8";
        conta.TipoConta = "01";
        conta.TipoContrato = "12";
        conta.NumeroContrato = "1234567";
        conta.DigitoContrato = "8";
        t.Cedente.CodigoConvenio = "1234567";
        t.Cedente.CodigoEmpresaBanco = "12345678";
        t.Cedente.CodigoCedente = "1234567";
        t.Cedente.DigitoCodigoCedente = "9";
        t.NossoNumero = QString::number(12345678 + 97 * ++n);
        t.Carteira = "09";
        t.Parcela = "001";
        t.DataJuliana = "1304";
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

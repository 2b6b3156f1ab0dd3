// The boleto engine's collection batch: 100,000 titles written as a remittance and 100,000
// read back from a return, per layout (341 CNAB 400, 104 CNAB 240, 104 CNAB 400), all in
// memory, records per second of wall-clock time; each checks the lines it wrote or the titles
// it read. The CNAB 240 batch numbers its segments with five digits, so
// its 100,000 titles go in four files of 25,000. Compare with remittance_writers_bench of
// the same run. Run with scripts/bench.sh.
#include "boleto/engine/banks/BankRegistry.h"
#include "boleto/engine/cnab/CaixaCnab.h"
#include "boleto/engine/cnab/ItauCnab400.h"
#include "boleto/engine/model/TbqCobranca.h"

#include <benchmark/benchmark.h>

namespace {

using namespace praxo::boleto;

constexpr int kTitles = 100000;

TbqTitulo titulo(const QString& banco, int i) {
    TbqTitulo t;
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Empresa Exemplo Ltda");
    t.Cedente.CodigoCedente = QStringLiteral("654321");
    t.Cedente.ContaBancaria.Banco.SetCodigo(banco);
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("56789");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("0");
    t.NossoNumero = QString::number(i + 1);
    t.SeuNumero = QStringLiteral("SN%1").arg(i);
    t.NumeroDocumento = QStringLiteral("D%1").arg(i);
    t.Carteira = QStringLiteral("1");
    t.DataDocumento = TDateTime::FromDate(QDate(2026, 12, 1));
    t.DataVencimento = TDateTime::FromDate(QDate(2027, 1, 1).addDays(i % 300));
    t.DataCredito = t.DataVencimento;
    t.ValorDocumento = Currency::FromCents(1000 + i);
    t.ValorMoraJuros = Currency::FromCents(i % 50);
    t.TipoOcorrencia = toRemessaRegistrar;
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Silva %1").arg(i);
    t.Sacado.Endereco.Rua = QStringLiteral("Rua das Flores");
    t.Sacado.Endereco.Numero = QString::number(i % 1000);
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.CEP = QStringLiteral("01310100");
    t.Sacado.Endereco.Cidade = QStringLiteral("São Paulo");
    t.Sacado.Endereco.Estado = QStringLiteral("SP");
    return t;
}

struct Caso {
    const char* banco;
    TLayoutArquivo layout;
    int porArquivo;
};

void lote(const Caso& caso, TbqCobranca& c) {
    c.LayoutArquivo = caso.layout;
    c.NumeroArquivo = 1;
    c.DataArquivo = TDateTime::FromDate(QDate(2026, 12, 17));
    for (int i = 0; i < caso.porArquivo; ++i) c.Titulos().Add(titulo(QLatin1String(caso.banco), i));
}

void BM_Remessa(benchmark::State& state, Caso caso) {
    TbqCobranca c;
    lote(caso, c);
    const BankRules* banco = FindBankRules(QLatin1String(caso.banco));
    QStringList linhas;
    qint64 registros = 0;
    for (auto _ : state) {
        for (int f = 0; f < kTitles / caso.porArquivo; ++f) {
            banco->GerarRemessa(c, linhas);
            registros += linhas.size();
        }
        benchmark::DoNotOptimize(linhas.data());
    }
    // Every title's records, and the file's header and trailer (two lines a title and four
    // more in the CNAB 240 file).
    const qint64 esperadas = caso.layout == laCNAB240 ? 2 * qint64(caso.porArquivo) + 4 : caso.porArquivo + 2;
    state.counters["linhas_do_arquivo"] = double(linhas.size());
    if (linhas.size() != esperadas) {
        state.SkipWithError("the remittance does not have the lines it should");
        return;
    }
    state.SetItemsProcessed(registros);
}

void BM_Retorno(benchmark::State& state, Caso caso) {
    TbqCobranca c;
    lote(caso, c);
    c.Titulos().Items(0).TipoOcorrencia = toRetornoLiquidado;
    QStringList linhas;
    if (QLatin1String(caso.banco) == QLatin1String("104"))
        cnab::GerarRetornoCaixa(c, linhas);
    else
        cnab::GerarRetornoItau({QLatin1String(caso.banco), QStringLiteral("Banco Itaú S.A.")}, c, linhas);
    const BankRules* banco = FindBankRules(QLatin1String(caso.banco));
    TbqCobranca lido;
    qint64 registros = 0;
    for (auto _ : state) {
        for (int f = 0; f < kTitles / caso.porArquivo; ++f) {
            banco->LerRetorno(lido, linhas);
            registros += linhas.size();
        }
        benchmark::DoNotOptimize(lido.Titulos().Count());
    }
    // Every title of the return read back, the settled one among them.
    state.counters["titulos_lidos"] = double(lido.Titulos().Count());
    if (lido.Titulos().Count() != caso.porArquivo || lido.Titulos().Items(0).TipoOcorrencia != toRetornoLiquidado) {
        state.SkipWithError("the return was not read back title for title");
        return;
    }
    state.SetItemsProcessed(registros);
}

const Caso itau400{"341", laCNAB400, kTitles};
const Caso caixa240{"104", laCNAB240, kTitles / 4};
const Caso caixa400{"104", laCNAB400, kTitles};

// Several iterations per case: a single one measures the first use of 300 MB of fresh
// memory (page faults) rather than the engine, and only for the cases slow enough to run once.
BENCHMARK_CAPTURE(BM_Remessa, itau_cnab400, itau400)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_Remessa, caixa_cnab240, caixa240)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_Remessa, caixa_cnab400, caixa400)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_Retorno, itau_cnab400, itau400)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_Retorno, caixa_cnab240, caixa240)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_Retorno, caixa_cnab400, caixa400)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

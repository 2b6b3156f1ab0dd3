// Remittance writers of Banco do Brasil's CBR641 layout, the generic CNAB 240 writer, Sicoob,
// Caixa and Sicredi over an in-memory remittance of 30,000 titles (a CNAB 240 lot numbers its
// segments in five digits), records per second per writer, with Bradesco's writer as the
// baseline of the same run. The boleto message templates come from memory. Run with
// scripts/bench.sh.
#include "collection/remittance/TF_ArquivoRemessaDetalhe.h"
#include "collection/remittance/WriterRegistry.h"
#include "collection/remittance/writers/BoletoMessages.h"

#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"

#include "BenchOutput.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <functional>

namespace {

using praxo::FieldType;
using praxo::TF_ArquivoRemessaDetalhe;

constexpr int kTitles = 30000;

struct Column {
    const char* name;
    bool number;
    std::function<QVariant(int)> value;  // by title index
};

std::function<QVariant(int)> same(QVariant v) { return [v](int) { return v; }; }
QString digits(qint64 n, int width) { return QString::number(n).rightJustified(width, u'0'); }

std::vector<Column> columns(int titles, const char* codigoEmpresa) {
    return {
        {"NOME_EMPRESA", false, same(QString::fromUtf8("Comércio d'Água Ltda"))},
        {"TIPO_INSCRICAO_EMPRESA", false, same("02")}, {"INSCRICAO_EMPRESA", false, same("47381629000192")},
        {"CODIGO_EMPRESA_BANCO", false, same(codigoEmpresa)}, {"IDENTIFICACAO_EMPRESA_COBRANCA", false, same("12345678")},
        {"PREFIXO_AGENCIA", false, same("1234")}, {"DIGITO_AGENCIA", false, same("7")},
        {"CONTA_CORRENTE", false, same("56789")}, {"DIGITO_CONTA_CORRENTE", false, same("0")},
        {"DATA_REMESSA", false, same("150324")}, {"NUMERO_REMESSA", true, same(12.0)},
        {"CARTEIRA_IMPRESSAO", false, same("1")}, {"VARIACAO_CARTEIRA", false, same("019")},
        {"INSTRUCAO_1", false, same("06")}, {"INSTRUCAO_2", false, same("00")}, {"ACEITE_COBRANCA", false, same("S")},
        {"ESPECIE_BOLETO", false, same("A")}, {"IMPRIME_BOLETO", true, [](int i) { return QVariant(double(i % 2)); }},
        {"IMPRIME_SACADOR_AVALISTA", true, same(0.0)},
        {"SACADOR_AVALISTA", false, same(QString::fromUtf8("Fundo Ação Crédito"))},
        {"CODIGO_INSTRUCAO_COBRANCA", true, same(1.0)}, {"TIPO_COBRANCA", false, same("0")},
        {"DATA_VENCIMENTO", false, same("300424")}, {"DATA_EMISSAO", false, same("150324")},
        {"VALOR_MORA_DIARIA", false, same("0000000000005")}, {"DATA_DESCONTO", false, same("200424")},
        {"VALOR_DESCONTO", false, [](int i) { return QVariant(i % 4 ? QStringLiteral("0000000000000")
                                                                    : QStringLiteral("0000000000750")); }},
        {"VALOR_ABATIMENTO", false, same("0000000000100")}, {"POSSUE_APENAS_INST_ABATIMENTO", true, same(0.0)},
        {"PORCENTAGEM_MULTA", true, same(2.0)}, {"PORCENTAGEM_MULTA_CHAR", false, same("0200")},
        {"DATA_MULTA", false, same("010524")}, {"DIAS_RECEB_APOS_VENCIMENTO", true, same(30.0)},
        {"DIAS_PROTESTO", true, same(10.0)}, {"TIPO_INSCRICAO_CLIENTE", false, same("01")},
        {"CPF_CNPJ_CLIENTE", false, same("12345678909")},
        {"RAZAO_SOCIAL_CLIENTE", false, same(QString::fromUtf8("João da Silva Comércio de Alimentos"))},
        {"ENDERECO_CLIENTE", false, same(QString::fromUtf8("Rua São João 100"))},
        {"BAIRRO_CLIENTE", false, same("Centro")}, {"CIDADE_CLIENTE", false, same(QString::fromUtf8("São Paulo"))},
        {"UF_CLIENTE", false, same("SP")}, {"CEP_CLIENTE", false, same("01001000")},
        {"OBSERVACAO", false, same(QString::fromUtf8("Cobrança referente a março"))}, {"MOEDA", true, same(9.0)},
        {"TOTAL_LINHAS", false, same(digits(titles + 2, 6))}, {"LAYOUT_REMESSA", true, same(1.0)},
        {"SEU_NUMERO", false, [](int i) { return QStringLiteral("00000000010") + digits(i, 14); }},
        {"NUMERO_TITULO", false, [](int i) { return QStringLiteral("NF%1-1").arg(i); }},
        {"NOSSO_NUMERO", false, [](int i) { return digits(i, 8); }},
        {"VALOR", false, [](int i) { return digits(15000 + i, 13); }},
        {"SEQUENCIAL_LINHA", false, [](int i) { return digits(i + 2, 6); }},
        {"CHAVE", true, [](int i) { return QVariant(double(i + 1)); }},
        // CNAB 240.
        {"CODIGO_BANCO_REMESSA", false, same("1")}, {"NOME_BANCO_REMESSA", false, same("BANCO DO BRASIL S.A.")},
        {"VERSAO_LEIAUTE_ARQUIVO", false, same("083")}, {"VERSAO_LEIAUTE_LOTE", false, same("042")},
        {"DENSIDADE_GRAVACAO", false, same("01600")}, {"DATA_HORA_REMESSA_240", false, same("15032024023005")},
        {"DATA_REMESSA_240", false, same("15032024")}, {"DATA_VENCIMENTO_240", false, same("30042024")},
        {"DATA_EMISSAO_240", false, same("15032024")}, {"DATA_DESCONTO_240", false, same("20042024")},
        {"DATA_MULTA_240", false, same("01052024")}, {"PORCENTAGEM_MORA_DIARIA", true, same(0.03)},
        {"PORCENTAGEM_MORA_MES", false, same("000000000000090")}, {"PORCENTAGEM_MULTA_2C", false, same("000000000000200")},
        {"TIPO_INSCRICAO_SAC_AVAL_240", false, same("02")}, {"CPF_CNPJ_AVALISTA", false, same("11222333000181")},
        {"BANCO_CORRESPONDENTE", false, same(QVariant())}, {"NOSSO_NUMERO_BCOCORRESPONDENTE", false, same(QVariant())},
        {"QTDE_COBRANCA_SIMPLES", false, same(digits(3 * titles % 1000000, 6))},
        {"VALOR_COBRANCA_SIMPLES", false, same(digits(15000LL * titles, 17))},
        {"QTDE_COBRANCA_VINCULADA", false, same("000000")}, {"VALOR_COBRANCA_VINCULADA", false, same(digits(0, 17))},
        {"QTDE_COBRANCA_CAUCIONADA", false, same("000000")}, {"VALOR_COBRANCA_CAUCIONADA", false, same(digits(0, 17))},
        {"QTDE_COBRANCA_DESCONTADA", false, same("000000")}, {"VALOR_COBRANCA_DESCONTADA", false, same(digits(0, 17))},
        // Sicoob, Caixa and Sicredi.
        {"TIPO_CNPJ_REMESSA", false, same("E")}, {"TIPO_INSCRICAO_SACADOR3", false, same("02")},
        {"INSCRICAO_EMPRESA_SACADOR", false, same("11222333000181")}, {"CODIGO_CEDENTE", false, same("12345")},
        {"DIGITO_CEDENTE", false, same("6")}, {"CODIGO_CEDENTE_FORMATADO", false, same("12345")},
        {"COBRANCA_REGISTRADA", true, same(1.0)}, {"PROTESTAR", true, same(1.0)}, {"DIAS_DEVOLUCAO", true, same(30.0)},
        {"DATA_MORA", false, same("300424")}, {"DATA_INSTRUCAO", false, same("15032024")},
        {"CODIGO_CLIENTE", false, [](int i) { return QString::number(i % 100000); }},
        {"VALOR_MULTA_FORMATADO", false, same("0000000300")},
        {"LOGRADOURO_SACADOR", false, same("Avenida Paulista 1000")}, {"CIDADE_SACADOR", false, same("São Paulo")},
        {"CEP_SACADOR", false, same("01310100")}, {"ESTADO_SACADOR", false, same("SP")},
        // Bradesco's (the baseline's) own.
        {"NOTA_SAIDA", false, same(QVariant())}, {"VALOR_MULTA", true, same(3.0)},
        {"NOSSO_NUMERO_BRADESCO", false, [](int i) { return digits(i, 11); }},
        {"VALOR_TOTAL_NOTA_FORMATADO", false, same(QVariant())}, {"DATA_EMISSAO_NOTA", false, same(QVariant())},
        {"CHAVE_ACESSO_NFE", false, same(QVariant())}, {"QTD_TITULOS", true, same(double(titles))},
        {"VALOR_TOTAL_TITULOS", true, same(150.0 * titles)},
    };
}

class MensagensMemoria final : public praxo::remessa::mensagens::FonteMensagens {
public:
    QString Modelo(int) override {
        return QStringLiteral("NF <numero nota> PEDIDO <numero pedido> CLIENTE <codigo cliente>.<valor abatimento>");
    }
    QString NotaSaida(double chave) override { return QString::number(qint64(chave)); }
    QString NumeroPedido(double) override { return {}; }
    std::pair<QString, QString> ClienteRepresentante(double chave) override {
        return {QString::number(qint64(chave) % 1000), QStringLiteral("17")};
    }
};

// The company code has seven digits for Banco do Brasil's agreement, six for Caixa's first
// version.
std::unique_ptr<TF_ArquivoRemessaDetalhe> makeForm(const char* codigoEmpresa) {
    auto f = std::make_unique<TF_ArquivoRemessaDetalhe>();
    const std::vector<Column> cols = columns(kTitles, codigoEmpresa);
    for (const Column& c : cols)
        f->qryRemessaCNAB400.AddField(QString::fromLatin1(c.name), c.number ? FieldType::Float : FieldType::String);
    f->qryRemessaCNAB400.CreateDataSet();
    f->qryRemessaCNAB400.BeginLoad(std::size_t(kTitles));
    for (int i = 0; i < kTitles; ++i) {
        std::vector<QVariant> row;
        row.reserve(cols.size());
        for (const Column& c : cols)
            row.push_back(c.value(i));
        f->qryRemessaCNAB400.LoadRow(std::move(row));
    }
    f->qryRemessaCNAB400.EndLoad();
    f->qryRemessaCNAB400.First();
    f->qryRemessaCNAB400.ParamByName(QStringLiteral("CODIGO_BANCO"), 1);
    f->NomeArquivoRemessa = QDir::tempPath() + QStringLiteral("/praxo-remittance-brasil-cnab240-bench.rem");
    return f;
}

TF_ArquivoRemessaDetalhe& benchForm(bool seisDigitos) {
    static std::unique_ptr<TF_ArquivoRemessaDetalhe> sete, seis;
    auto& form = seisDigitos ? seis : sete;
    if (!form)
        form = makeForm(seisDigitos ? "456789" : "4567890");
    return *form;
}

// Items are records written (headers and trailers aside).
void runWriter(benchmark::State& state, const char* exportName, int layout, double recordsPerTitle) {
    praxo::SetDialogBackend(std::make_shared<praxo::ScriptedDialogs>());
    praxo::remessa::mensagens::SetFonteMensagens(std::make_shared<MensagensMemoria>());
    TF_ArquivoRemessaDetalhe& form = benchForm(QByteArray(exportName).endsWith("_caixa"));
    form.rgLayout.ItemIndex = layout;
    const praxo::remessa::WriterDescription* writer = praxo::remessa::FindWriter(QString::fromLatin1(exportName));
    if (!writer) {
        state.SkipWithError("writer not registered");
        return;
    }
    QFile::remove(form.NomeArquivoRemessa);  // a file left by another run proves nothing
    for (auto _ : state)
        praxo::remessa::RunWriter(*writer, form);
    // The last run's file: every title's records, header and trailer aside.
    if (CheckWrittenFile(state, form.NomeArquivoRemessa, qint64(double(kTitles) * recordsPerTitle)))
        state.SetItemsProcessed(qint64(double(state.iterations()) * kTitles * recordsPerTitle));
    QFile::remove(form.NomeArquivoRemessa);
}

#define WRITER_BENCH(name, layout, records)                                                                  \
    void BM_##name##_##layout(benchmark::State& state) {                                                     \
        runWriter(state, "ex_gera_remessa_cobranca_" #name, layout, records);                                \
    }                                                                                                        \
    BENCHMARK(BM_##name##_##layout)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

WRITER_BENCH(bradesco, 1, 1)            // the baseline
WRITER_BENCH(brasil_cbr641_7pos, 1, 2)  // detail and fine record
WRITER_BENCH(fidcs_exodus, 1, 1)
WRITER_BENCH(cnab240, 0, 3)             // segments P, Q and R
WRITER_BENCH(sicoob, 0, 3)
WRITER_BENCH(sicoob, 1, 1)
WRITER_BENCH(caixa, 1, 1.5)             // message record (four lookups) on every other title
WRITER_BENCH(caixav2, 1, 1.5)
WRITER_BENCH(sicredi, 1, 1.75)          // message on every other title, discount on every fourth
WRITER_BENCH(sicrediv1, 1, 2.25)        // message on every title, wrapped

} // namespace

BENCHMARK_MAIN();

// Remittance writers of the further banks (HSBC to Itaú, Daycoval to Bocom BBM, Safra v1 to
// Indusval) over an
// in-memory remittance of 100,000 titles, records per second per writer, with Bradesco's
// writer as the baseline of the same run. Run with scripts/bench.sh.
#include "collection/remittance/TF_ArquivoRemessaDetalhe.h"
#include "collection/remittance/WriterRegistry.h"
#include "collection/remittance/writers/KoboldDigito.h"
#include "collection/remittance/writers/PaulistaMensagem.h"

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

// Sizes every column set and the expected record counts below. The line numbers are padded to six
// digits, and the Q_ArquivoReal rows use two lines per title, so the highest value is 2 * 100,000
// + 2 = 200,002. Above 499,998 titles that total would need a seventh digit and widen its column.
constexpr int kTitles = 100000;

// One dataset column together with the rule that produces its value for a title. The position of a
// Column in its vector is also the position of its value in each loaded row.
struct Column {
    const char* name;
    // True declares the column as Float, false as String. The value function has to agree: doubles
    // for number columns, text or a null QVariant for the others.
    bool number;
    // Called once per title while a dataset is loaded, so the cost of building strings stays out
    // of the timed loop.
    std::function<QVariant(int)> value;  // by title index
};

// Takes the title index and ignores it, so that constant columns fit the same signature as the
// ones that vary by title.
QVariant fixed(const QVariant& v, int) { return v; }
// The closure keeps its own copy of v. The argument is usually a temporary that is gone by the
// time fill calls the function.
std::function<QVariant(int)> same(QVariant v) { return [v](int i) { return fixed(v, i); }; }
// Pads with zeros on the left: digits(15000, 13) gives "0000000015000". A number longer than the
// width is not cut, so digits(123456, 4) stays "123456" and would shift a fixed-width record.
// Callers pass non-negative numbers only, since a minus sign would end up behind the zeros.
QString digits(qint64 n, int width) { return QString::number(n).rightJustified(width, u'0'); }

// Declares the columns, creates the dataset and loads the rows in bulk, in that order. Fields and
// row values both come from one walk over the same vector, which keeps value n under field n.
void fill(praxo::Dataset& q, const std::vector<Column>& columns, int titles) {
    for (const Column& c : columns)
        q.AddField(QString::fromLatin1(c.name), c.number ? FieldType::Float : FieldType::String);
    q.CreateDataSet();
    q.BeginLoad(std::size_t(titles));
    for (int i = 0; i < titles; ++i) {
        std::vector<QVariant> row;
        row.reserve(columns.size());
        for (const Column& c : columns)
            row.push_back(c.value(i));
        // The row is rebuilt on each pass, so its values can be moved into the dataset instead of
        // copied.
        q.LoadRow(std::move(row));
    }
    q.EndLoad();
    // Loading is over at this point; the cursor is put on title 0 for the first reader.
    q.First();
}

// Every column the writers read, with values typical of a real remittance.
std::vector<Column> remessaColumns(int titles) {
    // Most values are constant; the functions of i make titles differ. Title 0 has VALOR
    // "0000000015000", SEQUENCIAL_LINHA "000002" and a NOTA_SAIDA; title 1 has "0000000015001",
    // "000003" and a null NOTA_SAIDA. That null on odd titles is what gives several writers half
    // an invoice record per title, so changing it means changing their factors in the WRITER_BENCH
    // list. The titles argument feeds only the totals: for 100,000 titles TOTAL_LINHAS is
    // "100002", counting header and trailer.
    return {
        {"NOME_EMPRESA", false, same(QString::fromUtf8("Comércio d'Água Ltda"))},
        {"TIPO_INSCRICAO_EMPRESA", false, same("02")}, {"INSCRICAO_EMPRESA", false, same("47381629000192")},
        {"CODIGO_EMPRESA_BANCO", false, same("456789")}, {"IDENTIFICACAO_EMPRESA_COBRANCA", false, same("12345678")},
        {"PREFIXO_AGENCIA", false, same("1234")}, {"CONTA_CORRENTE", false, same("56789")},
        {"DIGITO_CONTA_CORRENTE", false, same("0")}, {"DATA_REMESSA", false, same("150324")},
        {"NUMERO_REMESSA", true, same(12.0)}, {"CARTEIRA_IMPRESSAO", false, same("1")},
        {"INSTRUCAO_1", false, same("06")}, {"INSTRUCAO_2", false, same("00")}, {"ACEITE_COBRANCA", false, same("S")},
        {"ESPECIE_BOLETO", false, same("DM")}, {"IMPRIME_BOLETO", true, same(1.0)},
        {"IMPRIME_SACADOR_AVALISTA", true, same(1.0)},
        {"SACADOR_AVALISTA", false, same(QString::fromUtf8("Fundo Ação Crédito"))},
        {"CODIGO_INSTRUCAO_COBRANCA", true, same(1.0)}, {"TIPO_COBRANCA", false, same("0")},
        {"DATA_VENCIMENTO", false, same("300424")}, {"DATA_EMISSAO", false, same("150324")},
        {"VALOR_MORA_DIARIA", false, same("0000000000005")}, {"VALOR_MORA_DIARIA_S_FORMATO", true, same(0.05)},
        {"VALOR_MULTA", true, same(3.0)}, {"VALOR_MULTA_DIARIA", true, same(0.1)},
        {"DATA_DESCONTO", false, same("200424")}, {"VALOR_DESCONTO", false, same("0000000000750")},
        {"VALOR_ABATIMENTO", false, same("0000000000100")}, {"PORCENTAGEM_MULTA", true, same(2.0)},
        {"PORCENTAGEM_MULTA_4C", false, same("0000000020000")}, {"DIAS_PROTESTO", true, same(10.0)},
        {"TIPO_INSCRICAO_CLIENTE", false, same("01")}, {"CPF_CNPJ_CLIENTE", false, same("12345678909")},
        {"RAZAO_SOCIAL_CLIENTE", false, same(QString::fromUtf8("João da Silva Comércio de Alimentos"))},
        {"ENDERECO_CLIENTE", false, same(QString::fromUtf8("Rua São João 100"))},
        {"BAIRRO_CLIENTE", false, same("Centro")}, {"CIDADE_CLIENTE", false, same(QString::fromUtf8("São Paulo"))},
        {"UF_CLIENTE", false, same("SP")}, {"CEP_CLIENTE", false, same("01001000")},
        {"OBSERVACAO", false, same(QString::fromUtf8("Cobrança referente a março"))},
        {"MOEDA", true, same(9.0)}, {"CODIGO_BANCO", true, same(246.0)}, {"TIPO_CARTEIRA", false, same("I")},
        {"USO_BANCO_COBRANCA", false, same("07")}, {"NOSSO_NUMERO_BCOCORRESPONDENTE", false, same(QVariant())},
        {"LOGRADOURO_SACADOR", false, same("Avenida Paulista 1000")}, {"BAIRRO_SACADOR", false, same("Bela Vista")},
        {"CEP_SACADOR", false, same("01310100")}, {"CIDADE_SACADOR", false, same(QString::fromUtf8("São Paulo"))},
        {"ESTADO_SACADOR", false, same("SP")},
        // Bradesco's (the baseline's) own.
        {"PORCENTAGEM_MULTA_CHAR", false, same("0200")}, {"POSSUE_APENAS_INST_ABATIMENTO", true, same(0.0)},
        {"LAYOUT_REMESSA", true, same(1.0)},
        {"NOTA_SAIDA", false, [](int i) { return i % 2 ? QVariant() : QVariant(QString::number(i)); }},
        {"VALOR_TOTAL_NOTA_FORMATADO", false, same("0000000015000")}, {"DATA_EMISSAO_NOTA", false, same("15032024")},
        {"CHAVE_ACESSO_NFE", false, same("35240347381629000192550010000010011000010010")},
        {"QTD_TITULOS", true, same(double(titles))}, {"VALOR_TOTAL_TITULOS", true, same(150.0 * titles)},
        {"TOTAL_LINHAS", false, same(digits(titles + 2, 6))},
        {"SEU_NUMERO", false, [](int i) { return QStringLiteral("00000000010") + digits(i, 14); }},
        {"NUMERO_TITULO", false, [](int i) { return QStringLiteral("NF%1-1").arg(i); }},
        {"NOSSO_NUMERO", false, [](int i) { return digits(i, 8); }},
        {"VALOR", false, [](int i) { return digits(15000 + i, 13); }},
        {"SEQUENCIAL_LINHA", false, [](int i) { return digits(i + 2, 6); }},
        // The Daycoval to Bocom BBM writers' own.
        {"TIPO_INSCRICAO_SACADOR", false, same("04")}, {"TIPO_INSCRICAO_SACADOR2", false, same("04")},
        {"INSCRICAO_EMPRESA_SACADOR", false, same("11222333000181")}, {"CARTEIRA_REMESSA", false, same("4")},
        {"TIPO_CNPJ_REMESSA", false, same("E")}, {"NOME_BANCO", false, same("Banco Bradesco S.A.")},
        {"TIPO_INSCRICAO_AGENCIA", false, same("02")}, {"INSCRICAO_AGENCIA", false, same("60746948000112")},
        {"NOME_EMPRESA_MAE", false, same(QVariant())}, {"DIGITO_AGENCIA", false, same("7")},
        {"SACADOR_AVALISTA_PREENCHIDO", false, same(QString::fromUtf8("Fundo Ação Crédito"))},
        {"CPF_CNPJ_AVALISTA", false, same("11222333000181")}, {"VALOR_MULTA_FORMATADO", false, same("0000000300")},
        {"NOSSO_NUMERO_BRADESCO", false, [](int i) { return digits(i, 11); }},
        {"NUMERO_TITULO_BANCO", false, [](int i) { return digits(i, 7); }},
        {"SEQUENCIAL_TITULO_RECEBER", true, [](int i) { return QVariant(double(i + 1)); }},
        // The Safra v1 to Indusval writers' own.
        {"DESC_BANCO", false, same("246BANCO ABC BRASI")}, {"DESC_BANCO_CORRESPONDENTE", false, same(QVariant())},
        {"CODIGO_CARTEIRA", false, same("109")}, {"TIPO_INSCRICAO_SAC_AVALISTA", false, same("01")},
        {"TIPO_INSCRICAO_SAC_AVALISTA637", false, same("02")}, {"PORCENTAGEM_MORA_DIARIA", false, same("0000000000033")},
        {"VALOR_ABERTO", false, [](int i) { return digits(15000 + i, 13); }}, {"SERIE", false, same("1")},
        {"DATA_EMISSAO_NS", false, same("150324")}, {"NOSSO_NUMERO_CREDIT_PARTNERS", false, same("12345678-5")},
        {"IDENTIFICADOR_TITULO_BANCO", false, [](int i) { return digits(i, 9); }},
        {"TIPO_INSCRICAO_CLIENTE_NA", false, same("02")}, {"FONE_CLIENTE", false, same("1133334444")},
        {"NOTA_FISCAL", false, [](int i) { return QString::number(i); }}, {"DATA_MULTA", false, same("010524")},
    };
}

// Columns for the two datasets whose field names differ from remessaColumns. With `real` set they
// suit Q_ArquivoReal, otherwise Q_ArquivoItau. The flag changes the width of NUMERO_TITULO_BANCO
// (7 or 8 digits), the CARTEIRA value and the line numbering. SEQUENCIAL_TITULO_RECEBER is text
// here ("S0", "S1"), whereas remessaColumns gives it as a number.
std::vector<Column> olderColumns(int titles, bool real) {
    std::vector<Column> columns = {
        {"AGENCIA", false, same("1234")}, {"PREFIXO_AGENCIA", false, same("1234")}, {"CONTA", false, same("56789")},
        {"DIGITO_CONTA_CORRENTE", false, same("0")},
        {"NOME_EMPRESA", false, same(QString::fromUtf8("Comércio d'Água Ltda"))}, {"DATA_REMESSA", false, same("150324")},
        {"CNPJ_EMPRESA", false, same("47381629000192")}, {"INSCRICAO", false, same("47381629000192")},
        {"SEQUENCIAL_TITULO_RECEBER", false, [](int i) { return QStringLiteral("S%1").arg(i); }},
        {"NUMERO_TITULO_BANCO", false, [real](int i) { return real ? digits(i % 10000000, 7) : digits(i, 8); }},
        {"CARTEIRA", false, same(real ? "9" : "109")}, {"TIPO_CARTEIRA", false, same("I")},
        {"CODIGO_INSTRUCAO_COBRANCA", false, same("01")},
        {"NUMERO_TITULO", false, [](int i) { return QStringLiteral("NF%1-1").arg(i).leftJustified(10, u' '); }},
        {"DATA_VENCIMENTO", false, same("300424")}, {"DATA_EMISSAO", false, same("150324")},
        {"VALOR", false, [](int i) { return digits(15000 + i, 13); }}, {"MORA_DIARIA", false, same("000000000005")},
        {"DATA_DESCONTO", false, same("200424")}, {"DESCONTO", false, same("0000000000750")},
        {"ABATIMENTO", false, same("0000000000000")}, {"TIPO_INSCRICAO", false, same("01")},
        {"CNPJ", false, same("12345678909000")}, {"RAZAO_SOCIAL", false, same(QString::fromUtf8("João da Silva"))},
        {"ENDERECO", false, same(QString::fromUtf8("Rua São João 100"))}, {"BAIRRO", false, same("Centro")},
        {"CIDADE", false, same(QString::fromUtf8("São Paulo"))}, {"UF", false, same("SP")}, {"CEP", false, same("01001000")},
        {"QUEBRA", false, same("\r\n8")}, {"MENSAGEM1", false, same("JUROS POR UM DIA: *  R$ 0.05")},
        {"MENSAGEM2", false, same("PROTESTO NO 03. DIA APOS VENCIMENTO")},
        {"QUANTIDADE_TITULOS", false, same(digits(titles, 6))}, {"VALOR_TOTAL", false, same("0000001500000")},
    };
    if (real) {
        columns.push_back({"SEQUENCIAL_LINHA", false, [](int i) { return digits(2 * i + 2, 6); }});
        columns.push_back({"SEQUENCIAL_LINHA2", false, [](int i) { return digits(2 * i + 3, 6); }});
        columns.push_back({"TOTAL_LINHAS", false, same(digits(2 * titles + 2, 6))});
    } else {
        columns.push_back({"SEQUENCIAL_LINHA", false, [](int i) { return digits(i + 2, 6); }});
        columns.push_back({"TOTAL_LINHAS", false, same(digits(titles + 2, 6))});
    }
    return columns;
}

// Answers the one form that all the writers share. The benchmark library may call a benchmark
// function several times while it looks for an iteration count, so a form built per call would
// load three datasets of 100,000 rows each time.
TF_ArquivoRemessaDetalhe& benchForm() {
    // A function-local static: the lambda runs on the first call only, before that benchmark's
    // timed loop starts. Whatever a writer changes on the form is still there for the next one.
    static std::unique_ptr<TF_ArquivoRemessaDetalhe> form = [] {
        auto f = std::make_unique<TF_ArquivoRemessaDetalhe>();
        fill(f->qryRemessaCNAB400, remessaColumns(kTitles), kTitles);
        // Same bank number as the CODIGO_BANCO column of the rows, 246, so parameter and data
        // agree.
        f->qryRemessaCNAB400.ParamByName(QStringLiteral("CODIGO_BANCO"), 246);
        fill(f->Q_ArquivoReal, olderColumns(kTitles, true), kTitles);
        fill(f->Q_ArquivoItau, olderColumns(kTitles, false), kTitles);
        // Q_Parametros and Q_Banco hold a single row each, not one per title.
        fill(f->Q_Parametros, {{"RAZAO_SOCIAL", false, same("Indústria Rural")}}, 1);
        fill(f->Q_Banco, {{"CODIGO_BANCO", false, same("453")}}, 1);
        f->rgLayout.ItemIndex = 1;
        // Every writer writes to this one path, which is why runWriter deletes the file both
        // before and after its loop.
        f->NomeArquivoRemessa = QDir::tempPath() + QStringLiteral("/praxo-remittance-writers-bench.rem");
        return f;
    }();
    return *form;
}

// Banco Paulista's boleto messages: every other title has one of two lines.
void mensagensPaulista() {
    // Installs the message source for the whole process. Even keys answer nullopt, meaning no
    // message; odd keys answer a two-line text. Over consecutive keys that is half the titles,
    // hence the factor 1.5 of the paulista benchmark.
    praxo::remessa::paulista::SetFonteMensagens([](double chave) -> std::optional<QString> {
        // The key arrives as a double, and % needs an integer.
        if (qint64(chave) % 2 == 0)
            return std::nullopt;
        return QStringLiteral("NÃO RECEBER APÓS 30 DIAS\r\nJUROS DE 1% AO MÊS");
    });
}

// Items are records written (header and trailer aside).
void runWriter(benchmark::State& state, const char* exportName, double recordsPerTitle) {
    // All the setup down to the loop is repeated on each call and is not timed. A new dialog
    // backend each time keeps one writer's dialogs apart from the next one's.
    praxo::SetDialogBackend(std::make_shared<praxo::ScriptedDialogs>());
    mensagensPaulista();
    // Ignores its argument and answers a constant, so the kobold figure contains no cost for
    // obtaining the digit.
    praxo::remessa::kobold::SetFonteDigito([](const QString&) { return QStringLiteral("7"); });
    TF_ArquivoRemessaDetalhe& form = benchForm();
    const praxo::remessa::WriterDescription* writer = praxo::remessa::FindWriter(QString::fromLatin1(exportName));
    // Must come before the loop, which dereferences the pointer. A name missing from the registry
    // marks only this benchmark as failed, and the others still run.
    if (!writer) {
        state.SkipWithError("writer not registered");
        return;
    }
    QFile::remove(form.NomeArquivoRemessa);  // a file left by another run proves nothing
    // Only the writer runs inside the loop. Each iteration writes to the same path, so the check
    // after it sees the last iteration's file. It expects kTitles * recordsPerTitle records, for
    // example 100,000 * 2.5 = 250,000, and the item count is set only if the check answers true.
    for (auto _ : state)
        praxo::remessa::RunWriter(*writer, form);
    // The last run's file: every title's records, header and trailer aside.
    if (CheckWrittenFile(state, form.NomeArquivoRemessa, qint64(double(kTitles) * recordsPerTitle)))
        state.SetItemsProcessed(qint64(double(state.iterations()) * kTitles * recordsPerTitle));
    QFile::remove(form.NomeArquivoRemessa);
}

// Defines and registers one benchmark. The name is used twice: hsbc becomes the function BM_hsbc
// and the export "ex_gera_remessa_cobranca_hsbc", so its spelling, case included, must match the
// registered writer. `records` is the average number of records per title, header and trailer
// excluded. Real time is used so that waiting on the file counts in the rate, which CPU time would
// leave out.
#define WRITER_BENCH(name, records)                                                              \
    void BM_##name(benchmark::State& state) { runWriter(state, "ex_gera_remessa_cobranca_" #name, records); } \
    BENCHMARK(BM_##name)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

// Benchmarks run in the order they are registered, so the baseline comes first. The factors depend
// on the data above: 1.5 means one detail per title plus a second record on the 50,000 titles that
// have one, 150,000 in all.
WRITER_BENCH(bradesco, 1)  // the baseline
WRITER_BENCH(hsbc, 1)
WRITER_BENCH(citibank, 1)
WRITER_BENCH(unibanco, 1)
WRITER_BENCH(banespa, 1)
WRITER_BENCH(abc_brasil, 1)
WRITER_BENCH(abc_brasilv2, 2.5)  // detail, drawer record, invoice record on every other title
WRITER_BENCH(pine, 1.5)          // invoice record on every other title
WRITER_BENCH(voiter, 1)
WRITER_BENCH(prosper, 1)
WRITER_BENCH(safra, 1)
WRITER_BENCH(rural, 1)
WRITER_BENCH(real, 2)            // detail and message record
WRITER_BENCH(itau, 1)
WRITER_BENCH(daycoval, 1.5)         // invoice record on every other title
WRITER_BENCH(daycoval_102018, 1.5)
WRITER_BENCH(daycovalv2, 1.5)
WRITER_BENCH(banestes, 1)
WRITER_BENCH(paulista, 1.5)         // message record on every other title
WRITER_BENCH(fibra, 1)
WRITER_BENCH(sofisa, 1)
WRITER_BENCH(cruzeirodosul, 1)
WRITER_BENCH(votorantim, 1)
WRITER_BENCH(itau_jan00, 1)
WRITER_BENCH(ubspactual, 1)
WRITER_BENCH(industrial_brasil, 2)  // detail and drawer record 5
WRITER_BENCH(santander, 1)
WRITER_BENCH(bocombbm, 1)           // no drawer address in memory: no record 7
WRITER_BENCH(safrav1, 1)
WRITER_BENCH(safrav2, 2)                // every title's abatement in a record 6
WRITER_BENCH(safrav3, 2)
WRITER_BENCH(sofisav2, 2)               // drawer record 5 on every title
WRITER_BENCH(sofisav2_sacador, 1)
WRITER_BENCH(sofisav3_sacador, 1)
WRITER_BENCH(kobold, 1)                 // check digit from an in-memory source
// TrendBank numbers its details in five digits and refuses a file of more than 99,999 lines:
// it has no run over these 100,000 titles.
WRITER_BENCH(daycovalv1, 1.5)
WRITER_BENCH(fibra_v3, 1)
WRITER_BENCH(fibra_v4, 1.5)
WRITER_BENCH(fibra_v5, 1.5)
WRITER_BENCH(zfac, 1)
WRITER_BENCH(intercap, 1)
WRITER_BENCH(itau_jan00Kimbral, 1)
WRITER_BENCH(santanderV2_0, 1)
WRITER_BENCH(banconordeste, 1)
WRITER_BENCH(correspondente_autbank, 1)
WRITER_BENCH(industrial_brasilv2, 2.5)  // detail, record 5, record 4 on every other title
WRITER_BENCH(industrial_brasilv3, 2.5)
WRITER_BENCH(rendimento, 1)
WRITER_BENCH(rendimento_v2, 2.5)
WRITER_BENCH(factoring_na, 1)
WRITER_BENCH(creditpartners, 2.5)       // detail, record 4 on every other title, record 3
WRITER_BENCH(bic, 2)                    // detail and record 2
WRITER_BENCH(indusval, 1)

} // namespace

// Expands to main, so it has to stand outside the unnamed namespace. The benchmarks have already
// registered themselves during static initialisation, and the library's command-line options, such
// as --benchmark_filter, can pick out single writers.
BENCHMARK_MAIN();

// Remittance writers: Bradesco's and Banco do Brasil's writers over an in-memory remittance
// of 100,000 titles (detail records per second, one core), and the remittance query
// (qryRemessaCNAB400) over 10,000 titles in the database. Run with scripts/bench.sh; the
// query benchmark needs the local cluster and leaves nothing behind (its rows are rolled back).
#include "BenchConnection.h"

#include "collection/remittance/TF_ArquivoRemessaDetalhe.h"
#include "collection/remittance/WriterRegistry.h"
#include "collection/remittance/host/RemessaQueries.h"

#include "database/Session.h"
#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"

#include "BenchOutput.h"

#include <benchmark/benchmark.h>

#include <libpq-fe.h>

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

using praxo::FieldType;
using praxo::TF_ArquivoRemessaDetalhe;

constexpr int kTitles = 100000;

// The columns the two writers read, with values typical of a real remittance.
std::unique_ptr<TF_ArquivoRemessaDetalhe> memoryForm(int titles) {
    struct Column {
        const char* name;
        bool number;
        QVariant value;  // null: per title, below
    };
    const std::vector<Column> columns = {
        {"NOME_EMPRESA", false, QString::fromUtf8("Comércio d'Água Ltda")},
        {"TIPO_INSCRICAO_EMPRESA", false, "02"}, {"INSCRICAO_EMPRESA", false, "47381629000192"},
        {"CODIGO_EMPRESA_BANCO", false, "4567890"}, {"PREFIXO_AGENCIA", false, "1234"}, {"DIGITO_AGENCIA", false, "5"},
        {"CONTA_CORRENTE", false, "56789"}, {"DIGITO_CONTA_CORRENTE", false, "0"}, {"DATA_REMESSA", false, "150324"},
        {"NUMERO_REMESSA", true, 12.0}, {"CARTEIRA_IMPRESSAO", false, "17"}, {"VARIACAO_CARTEIRA", false, "19"},
        {"INSTRUCAO_1", false, "06"}, {"INSTRUCAO_2", false, "00"}, {"ACEITE_COBRANCA", false, "S"},
        {"ESPECIE_BOLETO", false, "DM"}, {"IMPRIME_BOLETO", true, 1.0}, {"DIAS_RECEB_APOS_VENCIMENTO", true, 30.0},
        {"IMPRIME_SACADOR_AVALISTA", true, 1.0}, {"SACADOR_AVALISTA", false, QString::fromUtf8("Fundo Ação Crédito")},
        {"LAYOUT_REMESSA", true, 1.0}, {"CODIGO_INSTRUCAO_COBRANCA", true, 1.0}, {"TIPO_COBRANCA", false, "2"},
        {"DATA_VENCIMENTO", false, "300424"}, {"DATA_EMISSAO", false, "150324"}, {"VALOR_MORA_DIARIA", false, "0000000000005"},
        {"DATA_DESCONTO", false, "200424"}, {"VALOR_DESCONTO", false, "0000000000750"},
        {"VALOR_ABATIMENTO", false, "0000000000100"}, {"POSSUE_APENAS_INST_ABATIMENTO", true, 0.0},
        {"PORCENTAGEM_MULTA", true, 2.0}, {"PORCENTAGEM_MULTA_CHAR", false, "0200"}, {"DATA_MULTA", false, "010524"},
        {"DIAS_PROTESTO", true, 10.0}, {"TIPO_INSCRICAO_CLIENTE", false, "01"}, {"CPF_CNPJ_CLIENTE", false, "12345678909"},
        {"RAZAO_SOCIAL_CLIENTE", false, QString::fromUtf8("João da Silva Comércio de Alimentos")},
        {"ENDERECO_CLIENTE", false, QString::fromUtf8("Rua São João 100")}, {"CIDADE_CLIENTE", false, QString::fromUtf8("São Paulo")},
        {"UF_CLIENTE", false, "SP"}, {"CEP_CLIENTE", false, "01001000"},
        {"OBSERVACAO", false, QString::fromUtf8("Cobrança referente a março")},
        {"TOTAL_LINHAS", false, QString::number(titles + 2).rightJustified(6, u'0')},
        {"SEU_NUMERO", false, QVariant()}, {"NUMERO_TITULO", false, QVariant()}, {"NOSSO_NUMERO", false, QVariant()},
        {"VALOR", false, QVariant()}, {"SEQUENCIAL_LINHA", false, QVariant()},
    };
    auto form = std::make_unique<TF_ArquivoRemessaDetalhe>();
    praxo::Dataset& q = form->qryRemessaCNAB400;
    for (const Column& c : columns)
        q.AddField(QString::fromLatin1(c.name), c.number ? FieldType::Float : FieldType::String);
    q.CreateDataSet();
    q.BeginLoad(std::size_t(titles));
    for (int i = 0; i < titles; ++i) {
        std::vector<QVariant> row;
        row.reserve(columns.size());
        for (const Column& c : columns)
            row.push_back(c.value);
        const std::size_t n = columns.size();
        row[n - 5] = QStringLiteral("00000000010%1").arg(i, 14, 10, QLatin1Char('0'));
        row[n - 4] = QStringLiteral("NF%1-1").arg(i);
        row[n - 3] = QStringLiteral("4567890%1").arg(i, 10, 10, QLatin1Char('0'));
        row[n - 2] = QStringLiteral("%1").arg(15000 + i, 13, 10, QLatin1Char('0'));
        row[n - 1] = QStringLiteral("%1").arg(i + 2, 6, 10, QLatin1Char('0'));
        q.LoadRow(std::move(row));
    }
    q.EndLoad();
    q.First();
    form->rgLayout.ItemIndex = 1;
    form->NomeArquivoRemessa = QDir::tempPath() + QStringLiteral("/praxo-remittance-bench.rem");
    return form;
}

void runWriter(benchmark::State& state, const char* exportName, int recordsPerTitle) {
    praxo::SetDialogBackend(std::make_shared<praxo::ScriptedDialogs>());
    auto form = memoryForm(kTitles);
    const praxo::remessa::WriterDescription* writer = praxo::remessa::FindWriter(QString::fromLatin1(exportName));
    if (!writer) {
        state.SkipWithError("writer not registered");
        return;
    }
    QFile::remove(form->NomeArquivoRemessa);  // a file left by another run proves nothing
    for (auto _ : state)
        praxo::remessa::RunWriter(*writer, *form);
    // The last run's file: every title's records, header and trailer aside.
    if (CheckWrittenFile(state, form->NomeArquivoRemessa, qint64(kTitles) * recordsPerTitle))
        state.SetItemsProcessed(state.iterations() * kTitles);
    state.counters["records_per_title"] = recordsPerTitle;
    QFile::remove(form->NomeArquivoRemessa);
}

void BM_WriterBradesco(benchmark::State& state) { runWriter(state, "ex_gera_remessa_cobranca_bradesco", 1); }
void BM_WriterBancoDoBrasil(benchmark::State& state) { runWriter(state, "ex_gera_remessa_cobranca_brasil", 2); }

// ---- The remittance query over 10,000 titles ------------------------------------------

constexpr int kQueryTitles = 10000;

// A remittance of 10,000 titles of one account, inside a transaction the benchmark rolls back.
PGconn* remittanceConnection() {
    static PGconn* conn = [] {
        // The cluster's superuser (scripts/db.sh env) may gather the statistics a production
        // database has; the query itself runs as the application role either way.
        const char* superuser = std::getenv("PRAXO_DB_SUPERUSER");
        PGconn* c = benchConnection(superuser);
        benchExec(c, "BEGIN");
        if (!superuser)
            benchExec(c, "SET ROLE praxo_user");
        benchExec(c, R"SQL(
INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social, cnpj, endereco, cidade, uf, cep)
VALUES (990, 'EMPRESA DO BENCHMARK LTDA', '47381629000192', 'AV. PAULISTA 1000', 'SÃO PAULO', 'SP', '01310100');
INSERT INTO praxo_fin.banco (codigo_banco, nome, remessa_cobranca_eletronica) VALUES (990, 'BANCO DO BENCHMARK', 'x');
INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito) VALUES (990000, 990, '1234', '5');
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, digito,
    codigo_empresa_banco, layout_remessa) VALUES (990000, 990, 990000, 56789, '0', '4567890', 1);
INSERT INTO praxo_fin.carteira (codigo_carteira, tipo_cobranca, imprime_boleto, carteira_impressao, especie_boleto,
    dias_protesto, instrucao_1) VALUES (990000, 0, 1, '09', 'DM', 5, '06');
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, codigo_banco, codigo_carteira) VALUES (990000, 990, 990000);
INSERT INTO praxo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, gera_remessa)
VALUES (990, 'REGISTRO (BENCHMARK)', 1);
INSERT INTO praxo_fin.instrucao_banco (id_instrucao_banco, codigo_instrucao_cobranca, codigo_banco, codigo_instrucao)
VALUES (990000, 990, 990, 1);
INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social, tipo_pessoa, cgc, endereco, numero, bairro, cidade, uf, cep)
SELECT 990000 + g, 'CLIENTE ' || g, 'J', lpad(g::text, 14, '0'), 'RUA ' || g, '10', 'CENTRO', 'SÃO PAULO', 'SP', '01001000'
  FROM generate_series(1, 1000) g;
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    codigo_cliente, data_emissao, data_vencimento_original, data_vencimento, valor, multa, mora_diaria, desconto,
    id_especie_cobranca, codigo_banco, sequencial_conta_corrente, numero_titulo_banco)
SELECT 990000000 + g, 990, 990, 'B' || g || '-1', 990000 + 1 + g % 1000, date '2026-01-01', date '2026-02-01' + g % 60,
       date '2026-02-01' + g % 60, 100 + g % 900, 2, 0.5, 0, 990000, 990, 990000, lpad(g::text, 11, '0')
  FROM generate_series(1, 10000) g;
INSERT INTO praxo_fin.remessa (sequencial_remessa, codigo_empresa, codigo_banco, sequencial_conta_corrente, numero_remessa)
VALUES (990000, 990, 990, 990000, 1);
INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
    data, sequencial_remessa, situacao_aprovacao)
SELECT 990000000 + g, 990000000 + g, 990, LOCALTIMESTAMP(0), 990000, 'A' FROM generate_series(1, 10000) g;
)SQL");
        if (superuser) {
            benchExec(c, "ANALYZE praxo_fin.instrucao_titulo");
            benchExec(c, "ANALYZE praxo_fin.titulo_receber");
            benchExec(c, "ANALYZE praxo_fin.cliente");
            benchExec(c, "SET ROLE praxo_user");
        }
        benchExec(c, "CALL praxo.set_nls_parameters()");
        std::atexit([] { benchExec(conn, "ROLLBACK"); });
        return c;
    }();
    return conn;
}

void BM_RemessaCNAB400Query(benchmark::State& state) {
    praxo::Session session;
    session.Adopt(remittanceConnection());
    TF_ArquivoRemessaDetalhe form;
    praxo::remessa::LigaConsultas(form, session);
    form.qryRemessaCNAB400.ParamByName(QStringLiteral("CODIGO_BANCO"), 990);
    form.qryRemessaCNAB400.ParamByName(QStringLiteral("SEQUENCIAL_REMESSA"), 990000);
    for (auto _ : state) {
        form.qryRemessaCNAB400.Close();
        form.qryRemessaCNAB400.Open();
        // The query streams its rows in windows: every row is read, as the writer reads them.
        int rows = 0;
        for (form.qryRemessaCNAB400.First(); !form.qryRemessaCNAB400.Eof(); form.qryRemessaCNAB400.Next())
            ++rows;
        if (rows != kQueryTitles) {
            state.SkipWithError("the remittance query did not return every title");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kQueryTitles);
}

BENCHMARK(BM_WriterBradesco)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_WriterBancoDoBrasil)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
// The time is the server's: real time, not the client's CPU.
BENCHMARK(BM_RemessaCNAB400Query)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

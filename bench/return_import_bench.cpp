// A 100,000-line Bradesco CNAB 400 return against a database of 100,000 open titles, in one
// run: the reader engine from memory, the import end to end (look-ups and writes through the
// return form on a libpq session), and the bare libpq baseline of the same rows (one COPY
// into ARQUIVO_RETORNO). The import's own cost is reported as a ratio to engine + COPY.
//
// The file mixes the kinds of lines a bank sends: titles found by their key, titles found by
// the digits of the bank's number, numbers no title has (a quarter of the lines), and lines
// cancelled because the title's company asks for an abatement instruction it has not set.
//
// Runs against its own database PRAXO_BENCH_DB (default praxo_bench), created from the schema
// without demo data (scripts/db.sh create praxo_bench); it empties and fills the tables it
// uses. Logs in as PRAXO_DB_SUPERUSER (default postgres).
#include "BenchConnection.h"

#include "collection/readers/ReaderEngine.h"
#include "collection/readers/ReaderRegistry.h"
#include "collection/readers/ReturnFile.h"
#include "collection/returns/TF_ArquivoRetornoDetalhe.h"
#include "tests/support_returns/TF_ArquivoRetornoDetalheMemoria.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Clock.h"
#include "platform/ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace praxo;

namespace {

constexpr int kTitles = 100000;
constexpr int kLines = 100000;

QByteArray field(QByteArray line, int start, const QByteArray& value) {
    line.replace(start - 1, value.size(), value);
    return line;
}

QByteArray number(qint64 value, int width) { return QByteArray::number(value).rightJustified(width, '0'); }

// Line i: every 4th a number no title has; every 50th a title of company 2 (cancelled); the
// others title i, by key on even lines, by the bank's number on odd ones.
QByteArray returnFile() {
    QByteArray out;
    out.reserve(qsizetype(kLines + 2) * 402);
    out += field(field(QByteArray(400, ' '), 1, "02RETORNO01COBRANCA"), 380, "150126") + "\r\n";
    for (int i = 1; i <= kLines; ++i) {
        const bool missing = i % 4 == 0;
        const bool cancelled = !missing && i % 50 == 1;
        const qint64 title = cancelled ? 2 * kTitles + 1 : i;
        const bool byKey = !missing && (i % 2 == 0 || cancelled);
        QByteArray line(400, ' ');
        line = field(line, 1, "1");
        line = field(line, 21, "00090123400123456");
        line = field(line, 38, number(5, 10) + number(byKey ? title : 0, 15));
        line = field(line, 71, number(missing ? 900000000 + i : 100000 + title, 11));
        line = field(line, 109, i % 5 == 0 ? "02" : "06");
        line = field(line, 111, "140126");
        line = field(line, 176, number(250, 13));
        line = field(line, 254, number(10000 + i, 13));
        line = field(line, 296, "150126");
        line = field(line, 395, number(i + 1, 6));
        out += line + "\r\n";
    }
    out += field(field(QByteArray(400, ' '), 1, "9201237"), 395, number(kLines + 2, 6)) + "\r\n";
    return out;
}

void exec(PGconn* c, const char* sql) {
    PGresult* r = PQexec(c, sql);
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "bench: %s", PQerrorMessage(c));
        std::exit(1);
    }
    PQclear(r);
}

PGconn* connect() {
    if (!std::getenv("PRAXO_DB_NAME"))
        setenv("PRAXO_DB_NAME", std::getenv("PRAXO_BENCH_DB") ? std::getenv("PRAXO_BENCH_DB") : "praxo_bench", 1);
    const char* su = std::getenv("PRAXO_DB_SUPERUSER");
    return benchConnection(su ? su : "postgres");
}

void fill(PGconn* c) {
    exec(c, "SET client_min_messages = warning");
    exec(c, "TRUNCATE praxo_fin.arquivo_retorno, praxo_fin.retorno, praxo_fin.recebimento_titulo,"
            " praxo_fin.titulo_receber, praxo_fin.instrucao_banco, praxo_fin.instrucao_cobranca,"
            " praxo_fin.conta_corrente_retorno, praxo_fin.conta_corrente, praxo_fin.agencia, praxo_fin.especie_cobranca,"
            " praxo_fin.carteira, praxo_fin.parametros, praxo_fin.historico_bancario, praxo_fin.tipo_baixa,"
            " praxo_fin.cliente, praxo_fin.banco CASCADE");
    exec(c, R"SQL(
INSERT INTO praxo_fin.banco (codigo_banco, nome, retorno_cobranca_eletronica, prefixo_retorno, extensao_retorno)
  VALUES (237, 'BRADESCO', 'ex_importa_retorno_cobranca_bradesco', 'CB', 'RET');
INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome) VALUES (1, 237, '01234', '0', 'CENTRO');
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, digito,
    nome, ativa, identificacao_empresa_cobranca, codigo_empresa_banco, cobranca_caucionada, valida_prefixo_ext_retorno)
  VALUES (5, 1, 1, 12345, '6', 'BRADESCO MOVIMENTO', 'S', '0009-01234-0012345-6', '4781234', 0, 1);
INSERT INTO praxo_fin.carteira (codigo_carteira, descricao, tipo_cobranca, imprime_boleto, carteira_impressao, carteira_remessa)
  VALUES (1, 'EMPRESA EMITE', 0, 1, '09', '009');
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, codigo_banco, codigo_carteira) VALUES (1, 'BRADESCO 09', 237, 1);
INSERT INTO praxo_fin.historico_bancario VALUES (10, 'RECEBIMENTO DE TITULO', 'CR');
INSERT INTO praxo_fin.tipo_baixa VALUES (1, 'PAGAMENTO', NULL);
INSERT INTO praxo_fin.parametros (codigo_empresa, codigo_historico, codigo_tipo_baixa, rec_acrescimo1, rec_desconto1,
    tipo_desconto_cobranca, tipo_acrescimo_cobranca) VALUES (1, 10, 1, 3101, 4101, 'D', 'A'), (2, 10, 1, 3101, 4101, 'I', 'A');
INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social) VALUES (1, 'CLIENTE UM');
INSERT INTO praxo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, gera_remessa) VALUES
  (20, 'ENTRADA CONFIRMADA', 0), (22, 'LIQUIDACAO', 0);
INSERT INTO praxo_fin.instrucao_banco (id_instrucao_banco, codigo_instrucao_cobranca, codigo_banco, codigo_instrucao, liquida_titulo)
  VALUES (2, 20, 237, 2, 0), (4, 22, 237, 6, 1);
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    parcela, codigo_cliente, data_emissao, data_vencimento, valor, id_especie_cobranca, codigo_banco,
    sequencial_conta_corrente, numero_titulo_banco)
  SELECT n, 1, 1, n::text, 1, 1, date '2025-12-10', date '2026-01-10', 1000.00, 1, 237, 5, (100000 + n)::text
    FROM generate_series(1, 100000) n
  UNION ALL
  SELECT 200001, 2, 2, '200001', 1, 1, date '2025-12-10', date '2026-01-10', 1000.00, 1, 237, 5, '300001';
INSERT INTO praxo_fin.retorno (sequencial_retorno, codigo_banco, codigo_empresa, data, sequencial_conta_corrente)
  VALUES (1, 237, 1, LOCALTIMESTAMP(0), 5);
ANALYZE;
)SQL");
}

// Mean wall time of one run of each measure, for the closing ratios.
double gEngine = 0, gImport = 0, gCopy = 0;

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

struct Fixture {
    PGconn* conn = nullptr;
    QTemporaryDir dir;
    QString path;
    QByteArray copyRows;   // the imported rows in COPY's text format

    Fixture() {
        SetLocalClock([] { return QDateTime(QDate(2026, 1, 20), QTime(12, 0)); });
        SetDialogBackend(std::make_shared<ScriptedDialogs>());   // the cancelled lines' alerts, unseen
        conn = connect();
        fill(conn);
        path = dir.filePath(QStringLiteral("CB0101.RET"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(returnFile());
    }
    static Fixture& Get() {
        static Fixture f;
        return f;
    }
};

// One import in a transaction rolled back afterwards; answers the rows it stored.
int importOnce(Fixture& fx, bool keepCopy) {
    Session session(QStringLiteral("Data_Base"));
    session.Adopt(fx.conn);
    Transaction t(session);
    TF_ArquivoRetornoDetalhe form(&session, nullptr);
    Dataset& h = form.Cabecalho();
    h.Append();
    h.FieldByName(QStringLiteral("SEQUENCIAL_RETORNO")).SetAsLargeInt(1);
    h.FieldByName(QStringLiteral("CODIGO_BANCO")).SetAsInteger(237);
    h.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(1);
    h.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetAsLargeInt(5);
    h.FieldByName(QStringLiteral("NUMERO_CONTA")).SetAsLargeInt(12345);
    h.Post();
    form.LeCabecalho();
    form.ArquivoImportado = fx.path;
    readers::ImportaRetorno(u"ex_importa_retorno_cobranca_bradesco", form);
    form.ConcluiLeitura();
    const int rows = form.cdsRetorno.RecordCount();
    if (keepCopy) {
        PGresult* r = PQexec(fx.conn, "COPY (SELECT * FROM praxo_fin.arquivo_retorno) TO STDOUT");
        PQclear(r);
        char* buffer = nullptr;
        int n;
        fx.copyRows.clear();
        while ((n = PQgetCopyData(fx.conn, &buffer, 0)) > 0) {
            fx.copyRows.append(buffer, n);
            PQfreemem(buffer);
        }
        while (PGresult* rest = PQgetResult(fx.conn))
            PQclear(rest);
    }
    t.Rollback();
    return rows;
}

void BM_EngineFromMemory(benchmark::State& state) {
    Fixture& fx = Fixture::Get();
    auto form = std::make_unique<TF_ArquivoRetornoDetalheMemoria>();
    form->Cabecalho().AppendRecord({qlonglong(1), 237, QStringLiteral("BRADESCO"), 1, qlonglong(5), qlonglong(12345)});
    ContaMemoria conta;
    conta.chave = 5;
    conta.codigoBanco = 237;
    conta.numeroConta = 12345;
    conta.digito = QStringLiteral("6");
    conta.codigoAgencia = QStringLiteral("01234");
    form->AdicionaConta(conta);
    for (int i = 1; i <= kTitles; ++i) {
        TituloMemoria t;
        t.chave = i;
        t.codigoBanco = 237;
        t.conta = 5;
        t.numeroTitulo = QString::number(i);
        t.nossoNumero = QString::number(100000 + i);
        t.valorAberto = 1000;
        t.dataVencimento = QDate(2026, 1, 10);
        form->AdicionaTitulo(t);
    }
    form->AdicionaInstrucao(237, 2, {20, QStringLiteral("ENTRADA CONFIRMADA"), 0});
    form->AdicionaInstrucao(237, 6, {22, QStringLiteral("LIQUIDACAO"), 1});
    const readers::ReturnFile file = readers::ReturnFile::Load(fx.path);
    const readers::ReaderDescription& bradesco = *readers::FindReader(u"ex_importa_retorno_cobranca_bradesco");
    for (auto _ : state) {
        state.PauseTiming();
        form->cdsRetorno.EmptyDataSet();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        readers::ReadLines(bradesco, *form, file);
        gEngine = seconds(start);
    }
    state.counters["lines/s"] = benchmark::Counter(double(kLines), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ImportEndToEnd(benchmark::State& state) {
    Fixture& fx = Fixture::Get();
    int rows = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        rows = importOnce(fx, false);
        gImport = seconds(start);
    }
    state.counters["rows"] = rows;
    state.counters["lines/s"] = benchmark::Counter(double(kLines), benchmark::Counter::kIsIterationInvariantRate);
}

// The bare libpq baseline: the rows the import stored, copied into the same table.
void BM_CopyBaseline(benchmark::State& state) {
    Fixture& fx = Fixture::Get();
    importOnce(fx, true);
    for (auto _ : state) {
        exec(fx.conn, "BEGIN");
        const auto start = std::chrono::steady_clock::now();
        PGresult* r = PQexec(fx.conn, "COPY praxo_fin.arquivo_retorno FROM STDIN");
        PQclear(r);
        PQputCopyData(fx.conn, fx.copyRows.constData(), int(fx.copyRows.size()));
        PQputCopyEnd(fx.conn, nullptr);
        while (PGresult* rest = PQgetResult(fx.conn))
            PQclear(rest);
        gCopy = seconds(start);
        exec(fx.conn, "ROLLBACK");
    }
    state.counters["lines/s"] = benchmark::Counter(double(kLines), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("BM_EngineFromMemory", BM_EngineFromMemory)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
    benchmark::RegisterBenchmark("BM_CopyBaseline", BM_CopyBaseline)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
    benchmark::RegisterBenchmark("BM_ImportEndToEnd", BM_ImportEndToEnd)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gEngine > 0 && gImport > 0 && gCopy > 0)
        std::printf("import %.0f lines/s; import / (engine from memory + COPY baseline) = %.2f "
                    "(engine %.3f s, COPY %.3f s, import %.3f s)\n",
                    kLines / gImport, gImport / (gEngine + gCopy), gEngine, gCopy, gImport);
    return 0;
}

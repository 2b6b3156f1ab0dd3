// The dot-matrix printouts over 10,000 titles: the boleto loop (Banco do Brasil member: items,
// the title's number and mark, the printer bytes of the whole job) and the Dolmacor bills
// ("Dup.txt" of 10,000 blocks, marks, the bytes sent), items per second. Run with
// scripts/bench.sh (needs the local cluster with the demo data); its rows are rolled back.
#include "BenchConnection.h"

#include "host/HostPrintoutData.h"
#include "payments/printouts/BoletoPrintout.h"
#include "payments/printouts/DuplicataDolmacor.h"

#include "database/Query.h"
#include "database/Session.h"
#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Settings.h"
#include "platform/TextPrinter.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

constexpr int kTitles = 10000;

// Renders every job as the printer would get it and keeps only the byte count.
class CountingTarget : public praxo::TextPrinterTarget {
public:
    void Entregar(const praxo::TrabalhoTexto& t) override {
        bytes += praxo::ConteudoImpressora(t).size();
        pages = qint64(t.paginas.size());
        ++jobs;
    }
    void EntregarBruto(const QByteArray& c, const QString&) override {
        bytes += c.size();
        last = c;
        ++jobs;
    }
    qint64 bytes = 0;
    qint64 jobs = 0;
    qint64 pages = 0;  // of the last job
    QByteArray last;   // the last file sent
};

// How many of the copied titles carry the boleto loop's mark: printed, each with a number of
// its own (the copies all start with title 7601's).
qint64 markedTitles(praxo::Session& s) {
    return s.SelectOne(QStringLiteral("SELECT count(DISTINCT numero_titulo_banco) FROM praxo_fin.titulo_receber"
                                      " WHERE sequencial_titulo_receber > 980000000 AND situacao = 'I'"))
        .toLongLong();
}

// The bill file as written: the bytes the printer got, every line ended by CR LF, and the
// same number of lines for each of the 10,000 bills before the closing line.
QString checkBillFile(const QString& path, const QByteArray& sent) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("no file written: ") + path;
    const QByteArray content = file.readAll();
    if (content != sent)
        return QStringLiteral("the file differs from what the printer got");
    const qsizetype lines = content.count("\r\n");
    if (lines != content.count('\n') || !content.endsWith("\r\n"))
        return QStringLiteral("a line not ended by CR LF");
    if (lines <= 1 || (lines - 1) % kTitles != 0)
        return QStringLiteral("%1 lines do not make %2 bills").arg(lines).arg(kTitles);
    return {};
}

// The demo's title 7601 and its invoice copied 10,000 times, inside a transaction the
// benchmark never commits.
praxo::Session& session() {
    static praxo::Session* s = [] {
        const char* superuser = std::getenv("PRAXO_DB_SUPERUSER");
        PGconn* c = benchConnection(superuser);
        benchExec(c, "BEGIN");
        benchExec(c, R"SQL(
INSERT INTO praxo_ven.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota, serie, data_emissao, data_saida)
SELECT 980000000 + g, 1, 500000 + g, '1', DATE '2026-03-02', DATE '2026-03-03' FROM generate_series(1, 10000) g;
INSERT INTO praxo_fin.titulo_receber
SELECT (jsonb_populate_record(t, jsonb_build_object(
          'sequencial_titulo_receber', 980000000 + g,
          'numero_titulo', (500000 + g) || '-1',
          'valor', 100 + g * 1.37))).*
  FROM praxo_fin.titulo_receber t, generate_series(1, 10000) g
 WHERE t.sequencial_titulo_receber = 7601;
INSERT INTO praxo_fin.relacionamento_titulo_receber (sequencial_relacionamento, sequencial_titulo_receber,
                                                     sequencial_nota_saida)
SELECT 980000000 + g, 980000000 + g, 980000000 + g FROM generate_series(1, 10000) g;
-- The invoices the Dolmacor run prints: key list 0 of this session.
INSERT INTO praxo.clausula_in (chave, numero) SELECT 0, 980000000 + g FROM generate_series(1, 10000) g;
)SQL");
        if (superuser) {
            // Fresh statistics, as a database that had these rows for a while would have.
            benchExec(c, "ANALYZE praxo_fin.titulo_receber");
            benchExec(c, "ANALYZE praxo_ven.nota_saida");
            benchExec(c, "ANALYZE praxo_fin.relacionamento_titulo_receber");
            benchExec(c, "ANALYZE praxo.clausula_in_dados");
            benchExec(c, "SET ROLE praxo_user");
        }
        auto* session = new praxo::Session(QStringLiteral("Data_Base"));
        session->Adopt(c);
        auto dialogs = std::make_shared<praxo::ScriptedDialogs>();
        dialogs->SetDefaultConfirmation(true);
        praxo::SetDialogBackend(dialogs);
        return session;
    }();
    return *s;
}

QList<qlonglong> titles() {
    QList<qlonglong> keys;
    for (int g = 1; g <= kTitles; ++g)
        keys << 980000000 + g;
    return keys;
}

void BM_BoletoLoop(benchmark::State& state) {
    praxo::Session& s = session();
    praxo::Query boletos(s);
    praxo::host::AbreBoletos(boletos, titles(), 1500);
    auto target = std::make_shared<CountingTarget>();
    praxo::SetTextPrinterTarget(target);
    const praxo::pagamento::ModeloBoleto* brasil =
        praxo::pagamento::ModeloBoletoPorExportacao(QStringLiteral("ex_imprime_boletos_nota_saida_banco_do_brasil"));
    for (auto _ : state) {
        praxo::TextPrinter printer;
        boletos.First();
        praxo::pagamento::ImprimeBoletos(*brasil, boletos, printer, s);
    }
    if (target->jobs != qint64(state.iterations()) || target->pages != kTitles)
        state.SkipWithError(QStringLiteral("%1 jobs, the last of %2 pages; one a run of %3 pages expected")
                                .arg(target->jobs).arg(target->pages).arg(kTitles).toStdString().c_str());
    else if (const qint64 marked = markedTitles(s); marked != kTitles)
        state.SkipWithError(QStringLiteral("%1 titles marked, not %2").arg(marked).arg(kTitles).toStdString().c_str());
    state.SetItemsProcessed(state.iterations() * kTitles);
    state.counters["bytes_per_job"] = double(target->bytes) / double(state.iterations());
    praxo::SetTextPrinterTarget(nullptr);
}
BENCHMARK(BM_BoletoLoop)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

void BM_DolmacorBills(benchmark::State& state) {
    praxo::Session& s = session();
    // The file's folder: BENCH_DUPLICATA_DIR, or a temporary folder (the disk's flush is part of the time).
    const QByteArray folder = qgetenv("BENCH_DUPLICATA_DIR");
    QTemporaryDir dir(folder.isEmpty() ? QDir::tempPath() + QStringLiteral("/bench-XXXXXX")
                                       : QString::fromLocal8Bit(folder) + QStringLiteral("/bench-XXXXXX"));
    praxo::OverrideSetting(QStringLiteral("DUPLICATA_FOLDER"), dir.path());
    auto target = std::make_shared<CountingTarget>();
    praxo::SetTextPrinterTarget(target);
    QString path;
    for (auto _ : state) {
        praxo::host::HostTradeBillForm form(s);
        path = praxo::pagamento::ImprimeDuplicatasDolmacor(form, s);
    }
    if (const QString fault = target->jobs == qint64(state.iterations()) ? checkBillFile(path, target->last)
                                                                         : QStringLiteral("no file sent");
        !fault.isEmpty())
        state.SkipWithError(fault.toStdString().c_str());
    state.SetItemsProcessed(state.iterations() * kTitles);
    state.counters["bytes_per_file"] = double(target->bytes) / double(state.iterations());
    praxo::SetTextPrinterTarget(nullptr);
}
BENCHMARK(BM_DolmacorBills)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

// The customer cheque run over 10,000 cheques: every face printed on bank 237's form of
// three cheques and every movement numbered (lock, used-number check, one update per
// cheque, commit after the job), into a text file and into a PDF; cheques per second.
// Run with scripts/bench.sh (the local cluster with the demo data); its rows are rolled back.
#include "BenchConnection.h"

#include "payables/cheques/ChequeLayout.h"
#include "payables/cheques/ChequePrinting.h"
#include "payables/cheques/ChequeWorkList.h"

#include "database/Query.h"
#include "database/Session.h"
#include "platform/Field.h"
#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"
#include "platform/TextPrinter.h"
#include "platform/print/PdfTextPrinterTarget.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <type_traits>
#include <vector>

namespace {

constexpr int kCheques = 10000;
constexpr qint64 kConta = 5;  // demo Bradesco account 12345

// 10,000 unnumbered cheques of the demo account, inside a transaction never committed.
praxo::Session& session() {
    static praxo::Session* s = [] {
        PGconn* c = benchConnection();
        benchExec(c, "SET ROLE praxo_user");
        benchExec(c, "BEGIN");
        benchExec(c, R"SQL(
INSERT INTO praxo_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, codigo_empresa,
    origem, codigo_especie_movimento, documento, nominal, data, valor)
SELECT 970000000 + g, 5, 1, 'M', 'CHE', '-', 'FORNECEDOR ' || g, DATE '2026-03-05', 10 + g * 3.17
  FROM generate_series(1, 10000) g;
)SQL");
        auto* session = new praxo::Session(QStringLiteral("Data_Base"));
        session->Adopt(c);
        auto dialogs = std::make_shared<praxo::ScriptedDialogs>();
        dialogs->SetDefaultConfirmation(true);
        praxo::SetDialogBackend(dialogs);
        return session;
    }();
    return *s;
}

std::vector<praxo::cheque::ChequeRow> rows(praxo::Session& s) {
    praxo::Query q(s);
    q.SQL = QStringLiteral("SELECT sequencial_movimento_bancario, documento, nominal, valor, data FROM praxo_fin.movimento_bancario"
                           " WHERE sequencial_movimento_bancario > 970000000 ORDER BY sequencial_movimento_bancario");
    q.Open();
    std::vector<praxo::cheque::ChequeRow> out;
    for (q.First(); !q.Eof(); q.Next())
        out.push_back({qint64(q.FieldByName(QStringLiteral("sequencial_movimento_bancario")).AsFloat()), kConta,
                       q.FieldByName(QStringLiteral("documento")).AsString(), q.FieldByName(QStringLiteral("nominal")).AsString(),
                       q.FieldByName(QStringLiteral("valor")).AsFloat(),
                       q.FieldByName(QStringLiteral("data")).AsDateTime().date(), 0});
    return out;
}

// What a run must have left: its cheques numbered inicial.. in the database, and a file
// holding every face (the text file each payee once; the PDF a page per form of three).
QString checkRun(praxo::Session& s, const QString& arquivo, qint64 inicial, bool pdf) {
    const qint64 numerados = s.SelectOne(QStringLiteral("SELECT count(*) FROM praxo_fin.movimento_bancario"
                                                         " WHERE sequencial_movimento_bancario > 970000000"
                                                         "   AND documento ~ '^[0-9]+$'"
                                                         "   AND documento::bigint BETWEEN :de AND :ate"),
                                          {{QStringLiteral("de"), inicial}, {QStringLiteral("ate"), inicial + kCheques - 1}})
                                 .toLongLong();
    if (numerados != kCheques)
        return QStringLiteral("%1 cheques numbered from %2, not %3").arg(numerados).arg(inicial).arg(kCheques);
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("no file written: ") + arquivo;
    const QByteArray content = file.readAll();
    if (pdf) {
        const qsizetype pages = content.count("/Type /Page") - content.count("/Type /Pages");
        const qsizetype forms = (kCheques + 2) / 3;
        if (!content.startsWith("%PDF") || pages != forms)
            return QStringLiteral("a PDF of %1 pages, not %2").arg(pages).arg(forms);
    } else {
        const qsizetype faces = content.count("FORNECEDOR ");
        if (faces != kCheques)
            return QStringLiteral("a text of %1 payees, not %2").arg(faces).arg(kCheques);
    }
    return {};
}

template <typename Target>
void run(benchmark::State& state) {
    praxo::Session& s = session();
    const praxo::cheque::LayoutCheque layout = praxo::cheque::LeLayoutCheque(s, 237);
    std::vector<praxo::cheque::ChequeRow> cheques;
    QTemporaryDir dir;
    qint64 inicial = 1000000;
    qint64 bytes = 0;
    QString arquivo;
    bool impressos = true;
    for (auto _ : state) {
        // The list as the clerk opens it again: each cheque with the number the run before gave it.
        state.PauseTiming();
        cheques = rows(s);
        state.ResumeTiming();
        arquivo = dir.filePath(QStringLiteral("cheques-%1").arg(inicial));
        praxo::SetTextPrinterTarget(std::make_shared<Target>(arquivo));
        praxo::TextPrinter impressora;
        impressos = praxo::cheque::ImprimeCheques(s, layout, kConta, cheques, inicial, impressora) && impressos;
        inicial += kCheques;
        bytes += QFileInfo(arquivo).size();
    }
    const QString falha = impressos ? checkRun(s, arquivo, inicial - kCheques, std::is_same_v<Target, praxo::PdfTextPrinterTarget>)
                                    : QStringLiteral("the run printed nothing");
    if (!falha.isEmpty())
        state.SkipWithError(falha.toStdString().c_str());
    state.SetItemsProcessed(state.iterations() * kCheques);
    state.counters["bytes_per_run"] = double(bytes) / double(state.iterations());
    praxo::SetTextPrinterTarget(nullptr);
}

void BM_ChequesToText(benchmark::State& state) { run<praxo::TextFileTextPrinterTarget>(state); }
BENCHMARK(BM_ChequesToText)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

void BM_ChequesToPdf(benchmark::State& state) { run<praxo::PdfTextPrinterTarget>(state); }
BENCHMARK(BM_ChequesToPdf)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

} // namespace

// The PDF target draws with Qt's fonts, which need an application (offscreen is enough).
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

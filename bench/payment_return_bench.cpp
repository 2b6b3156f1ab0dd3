// The payment-return processors: 100,000 detail records of each layout family (CNAB 240 by
// the generic processor, Unibanco, PAGFOR and Safra) with the items held in memory, and
// 10,000 CNAB 240 records whose look-ups run on the database (praxo_dev with the demo data;
// its 10,000 items are added in a transaction that is rolled back), and the in-memory records
// again with each row handed on as it is posted. Records per second; the baseline is the
// counting pass alone (the file read into lines), measured in the same run.
#include "BenchConnection.h"

#include "payments/returns/MemoryReturnLookups.h"
#include "payments/returns/ReturnProcessors.h"
#include "payments/returns/SessionReturnLookups.h"
#include "payments/returns/TF_Processar_Retorno.h"

#include "database/Session.h"
#include "platform/BankFile.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace praxo;
using namespace praxo::pagamento;

namespace {

// Both counts keep the item numbers at six digits: they start at 100000, so 100,000 records end at
// 199999 and 10,000 at 109999.
constexpr int kRecords = 100000;
constexpr int kDatabaseRecords = 10000;

// Builds one fixed-width record: blanks first, then each text laid over them at its position,
// counted from 1 as in a bank layout. Each replacement takes out as many characters as it puts in,
// so the width holds only while a field ends inside the record: 15 characters at 120 fill 120 to
// 134. Where two fields overlap, the later one in the list wins.
QString line(int width, std::initializer_list<std::pair<int, QString>> fields) {
    QString l(width, QLatin1Char(' '));
    for (const auto& [pos, text] : fields)
        l.replace(pos - 1, text.size(), text);
    return l;
}

// The item number that ties a detail record to its item: record 7 gives 100007, the number the
// memory look-ups and the database rows are also filled with. Changing the start here means
// changing it in both places.
QString key(int i) { return QString::number(100000 + i); }

// The item number follows a "D" at position 74, so record 7 carries D100007 in 74 to 80. Dates are
// day, month and four-digit year.
QString cnab240(int i) {
    return line(240, {{1, QStringLiteral("341")}, {8, QStringLiteral("3")}, {14, QStringLiteral("A")},
                      {21, QStringLiteral("237")}, {24, QStringLiteral("01234")}, {29, QStringLiteral("5")},
                      {30, QStringLiteral("000000012345")}, {42, QStringLiteral("6")}, {44, QStringLiteral("FORNECEDOR")},
                      {74, QStringLiteral("D") + key(i)}, {94, QStringLiteral("21122026")}, {120, QStringLiteral("000000000150025")},
                      {155, QStringLiteral("21122026")},
                      {163, QStringLiteral("000000000150025")}, {231, QStringLiteral("00")}});
}
// Here the item number stands without a "D", padded with zeros to 15 digits at 79 to 93, and dates
// have a two-digit year.
QString unibanco(int i) {
    return line(500, {{1, QStringLiteral("2")}, {44, QStringLiteral("0341")}, {48, QStringLiteral("1234")},
                      {52, QStringLiteral("0000012345")}, {65, QStringLiteral("0")}, {66, QStringLiteral("0000000150025")},
                      {79, key(i).rightJustified(15, QLatin1Char('0'))}, {106, QStringLiteral("FORNECEDOR")},
                      {253, QStringLiteral("211226")}, {351, QStringLiteral("211226")}, {376, QStringLiteral("52")}});
}
// Dates run year first in this layout, unlike the other three; the item number again follows a
// "D", at position 120.
QString pagfor(int i) {
    return line(500, {{1, QStringLiteral("1")}, {3, QStringLiteral("011222333000181")}, {18, QStringLiteral("FORNECEDOR")},
                      {96, QStringLiteral("237")}, {99, QStringLiteral("01234")}, {104, QStringLiteral("5")},
                      {105, QStringLiteral("0000000012345")}, {118, QStringLiteral("6")}, {120, QStringLiteral("D") + key(i)},
                      {166, QStringLiteral("20261221")}, {195, QStringLiteral("0000150025")},
                      {205, QStringLiteral("000000000150025")}, {250, QStringLiteral("01")}, {264, QStringLiteral("01")},
                      {266, QStringLiteral("20261221")}, {279, QStringLiteral("BW")}});
}
// The "D" and the number are two adjoining fields: the letter at 38, then 24 zero-padded digits at
// 39 to 62.
QString safra(int i) {
    return line(400, {{38, QStringLiteral("D")}, {39, key(i).rightJustified(24, QLatin1Char('0'))},
                      {108, QStringLiteral("L")}, {109, QStringLiteral("01")}, {147, QStringLiteral("211226")},
                      {153, QStringLiteral("0000000150025")}, {218, QStringLiteral("0000000150025")},
                      {247, QStringLiteral("341")}, {250, QStringLiteral("0001234")}, {260, QStringLiteral("0000012345")},
                      {385, QStringLiteral("211226")}});
}

// What one layout needs to be written and processed: the processor's export name, the record
// width, the function that makes detail i, the ready header, and whether a closing record follows.
struct Family {
    const char* exportName;
    int width;
    QString (*detail)(int);
    QString header;
    bool trailer;
};

// Writes header, details and optional trailer under the export name, and commits before handing
// back the path, since the callers open the file by it. The file lasts only as long as the
// caller's temporary folder.
QString writeFile(const QTemporaryDir& dir, const Family& family, int records) {
    const QString path = dir.path() + QStringLiteral("/%1.ret").arg(QLatin1String(family.exportName));
    BankFileWriter w(path);
    w.WriteLine(family.header);
    for (int i = 0; i < records; ++i)
        w.WriteLine(family.detail(i));
    if (family.trailer)
        w.WriteLine(line(family.width, {{1, QStringLiteral("9")}}));
    w.Commit();
    return path;
}

// The order matters: the benchmarks pick a row by index 0 to 3, and the database run takes row 0
// as the CNAB 240 one. A new row is measured only once the ranges below are widened.
const Family kFamilies[] = {
    {"ex_processar_retorno_cnab240", 240, &cnab240, line(240, {{1, QStringLiteral("341")}, {8, QStringLiteral("0")}}), false},
    {"ex_processar_retorno_unibanco", 500, &unibanco, line(500, {{1, QStringLiteral("0")}}), true},
    {"ex_processar_retorno_bradesco", 500, &pagfor,
     line(500, {{1, QStringLiteral("0")}, {68, QStringLiteral("2")}, {106, QStringLiteral("1")}}), true},
    {"ex_processar_retorno_safra", 400, &safra, line(400, {{1, QStringLiteral("0")}, {2, QStringLiteral("2")}}), true},
};

// The dialog backend and the clock are set for the whole process, so the static makes later calls
// do nothing; the library may call a benchmark function several times while it settles the
// iteration count. The fixed day, 18 December 2026, comes before the 21 December dates in the
// records and keeps runs alike.
void setUp() {
    static const bool once = [] {
        SetDialogBackend(std::make_shared<ScriptedDialogs>());
        SetLocalClock([] { return QDateTime(QDate(2026, 12, 18), QTime(10, 0)); });
        return true;
    }();
    (void)once;
}

// A return form that counts its rows, keeping them in Q_Retorno as the screen does, or
// handing each on as it is posted, as retorno-pagamento does.
class CountsRows : public TF_Processar_Retorno {
public:
    explicit CountsRows(bool keeps) : keeps_(keeps) {}
    // The answer decides whether the posted row stays in Q_Retorno; the count goes up either way,
    // so a run that keeps nothing can still be checked.
    bool RowPosted() override {
        ++rows;
        return keeps_;
    }
    int rows = 0;

private:
    bool keeps_;
};

// The file and the look-ups are made once, outside the timed loop. Each iteration gets a fresh
// form, so its row count and Q_Retorno start empty, while the look-ups are shared by all
// iterations.
void returnInMemory(benchmark::State& state, bool keeps) {
    setUp();
    const Family& family = kFamilies[state.range(0)];
    QTemporaryDir dir;
    const QString path = writeFile(dir, family, kRecords);
    MemoryReturnLookups lookups;
    lookups.itens.reserve(kRecords);
    // Record 7 finds item 100007, whose other two numbers are 600007 and 700007; the first must
    // equal key(i).
    for (int i = 0; i < kRecords; ++i)
        lookups.AddItem(100000 + i, 600000 + i, 700000 + i);
    for (auto _ : state) {
        CountsRows form(keeps);
        form.Edit2.Text = path;
        ProcessarRetorno(QLatin1String(family.exportName), form, lookups);
        // With keeps, 100,000 rows must be both counted and held; without it, 100,000 counted and
        // 0 held.
        if (form.rows != kRecords || form.Q_Retorno.RecordCount() != (keeps ? kRecords : 0))
            state.SkipWithError("not every record made a row");
    }
    state.SetLabel(family.exportName);
    state.counters["records/s"] = benchmark::Counter(double(kRecords) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ReturnInMemory(benchmark::State& state) { returnInMemory(state, true); }
BENCHMARK(BM_ReturnInMemory)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same records with each row handed on as it is posted, none kept in Q_Retorno.
void BM_ReturnHandedOn(benchmark::State& state) { returnInMemory(state, false); }
BENCHMARK(BM_ReturnHandedOn)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: the same files read into lines, nothing else.
void BM_ReadLinesBaseline(benchmark::State& state) {
    const Family& family = kFamilies[state.range(0)];
    QTemporaryDir dir;
    const QString path = writeFile(dir, family, kRecords);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadBankFile(path).size());
    state.SetLabel(family.exportName);
    state.counters["records/s"] = benchmark::Counter(double(kRecords) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadLinesBaseline)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReturnOnTheDatabase(benchmark::State& state) {
    setUp();
    Session session(QStringLiteral("Data_Base"));
    session.Adopt(benchConnection());
    // Opened before the insert so that the rollback can undo it. The look-ups use this same
    // session and so see the uncommitted items. The series includes both ends: 0 to 9999 gives
    // items 100000 to 109999, one for each record in the file.
    session.StartTransaction();
    // Items of the demo's Banrisul payment, rolled back at the end.
    session.Execute(QStringLiteral(
        "INSERT INTO praxo_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,"
        " sequencial_titulo_pagar, id_titulo_pagar_modalidade)"
        " SELECT 100000 + n, 60003, 60301, 60301 FROM generate_series(0, %1) n").arg(kDatabaseRecords - 1));
    QTemporaryDir dir;
    const QString path = writeFile(dir, kFamilies[0], kDatabaseRecords);
    for (auto _ : state) {
        TF_Processar_Retorno form;
        form.Edit2.Text = path;
        // Works through the form's own query, so it is declared after the form and destroyed
        // before it, anew in each iteration.
        SessionReturnLookups lookups(session, form.Q_LocalizaPagamento);
        ProcessarRetorno(QStringLiteral("ex_processar_retorno_cnab240"), form, lookups);
        if (form.Q_Retorno.RecordCount() != kDatabaseRecords)
            state.SkipWithError("not every record made a row");
    }
    session.Rollback();
    state.counters["records/s"] =
        benchmark::Counter(double(kDatabaseRecords) * double(state.iterations()), benchmark::Counter::kIsRate);
}
// The fixed count spares the trial calls that would repeat the insert and the file writing.
BENCHMARK(BM_ReturnOnTheDatabase)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

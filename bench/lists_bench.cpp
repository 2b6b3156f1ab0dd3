// The receivable- and payable-title lists over a company's history: the time from the
// list's search until its first rows are held (what the clerk waits for before the grid
// shows), and the time to read every row of the result (what scrolling to the end costs),
// beside the same list reading every row at once as it did before it read them as it is
// scrolled. Run against the scale database of scripts/bench-scale.sh (PRAXO_DB_NAME).
//
// BM_AcaoTodasLinhas: what acts on every row of the search of every open title (marking
// them all, turning the marks around, the file, the printed list, scrolling to the end),
// beside reading the search's rows once through a cursor; each with the process's peak
// memory. BM_AcaoPagarTodasLinhas: the payables list's printed list and scrolling to the
// end on every open payable, beside the same reading once and the list holding every row.
// Peak memory only grows in a process, so scripts/bench-lists.sh runs each case in a
// process of its own.
#include "BenchConnection.h"
#include "BenchOutput.h"
#include "ScreenBenchMain.h"

#include "payables/PayableQuery.h"
#include "payables/TF_Titulo_Pagar.h"
#include "receivables/TF_Titulo_Receber_Novo.h"
#include "receivables/TitleListSql.h"
#include "receivables/TitleQuery.h"

#include "forms/base/DataControls.h"
#include "forms/base/TF_Listagem.h"

#include "database/KeyWindow.h"
#include "database/ListStatement.h"
#include "database/NamedParameters.h"
#include "database/PgResult.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/SqlText.h"
#include "platform/DatasetWindow.h"
#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <functional>

#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

PGconn* listConnection() {
    static PGconn* conn = [] {
        PGconn* c = benchConnection();
        benchExec(c, "SET ROLE praxo_user");
        benchExec(c, "CALL praxo.set_nls_parameters()");
        return c;
    }();
    return conn;
}

double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// The pause when the grid is scrolled past the first rows: the next ones are read.
double nextRows(praxo::Dataset& list) {
    praxo::DatasetWindow* window = praxo::FindDatasetWindow(list);
    if (!window || (!window->KeepsRows() && !window->Seeks()))
        return 0;
    const auto start = Clock::now();
    window->Next(list);
    return seconds(start);
}

// Runs the list's search and reports the time to its first rows, to the next ones and to
// every row (unless `readAll` is false), with the rows held at each step.
void measureList(benchmark::State& state, praxo::Dataset& list, const std::function<void()>& search, bool readAll) {
    double first = 0, next = 0, whole = 0;
    int held = 0, rows = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        search();
        first += seconds(start);
        held = list.RecordCount();
        next += nextRows(list);
        if (readAll)
            praxo::LoadWholeResult(list);
        whole += seconds(start);
        rows = list.RecordCount();
    }
    if (rows < 1000)
        state.SkipWithError("the list found fewer titles than the scale database holds");
    state.counters["first_rows_s"] = first / double(state.iterations());
    state.counters["next_rows_s"] = next / double(state.iterations());
    state.counters["every_row_s"] = whole / double(state.iterations());
    state.counters["rows_first"] = held;
    state.counters["rows"] = rows;
}

// Abertos and Vencidos: every open title; with Liquidados too, every title.
void BM_ListaTitulosReceber(benchmark::State& state) {
    const bool everyTitle = state.range(0) != 0;
    praxo::Session session;
    session.Adopt(listConnection());
    praxo::TF_Titulo_Receber_Novo list(session);
    list.CB_Abertos->setChecked(true);
    list.CB_Vencidos->setChecked(true);
    list.CB_Liquidados->setChecked(everyTitle);
    if (state.range(1) == 0)
        list.Q_Titulo_Receber->FetchRows = 0;
    // Every one of a million titles is more than anyone scrolls through.
    measureList(state, *list.Q_Titulo_Receber, [&] { list.B_PesquisaClick(); }, !everyTitle);
}

// The window as the clerk meets it: shown, searched, its events run (the columns are fitted
// after the rows come in) and painted, until the first rows are on the screen.
void measureFirstPaint(benchmark::State& state, bool vencidos, bool liquidados) {
    praxo::Session session;
    session.Adopt(listConnection());
    double painted = 0;
    int held = 0;
    for (auto _ : state) {
        praxo::TF_Titulo_Receber_Novo list(session);
        list.CB_Abertos->setChecked(true);
        list.CB_Vencidos->setChecked(vencidos);
        list.CB_Liquidados->setChecked(liquidados);
        list.resize(1280, 800);
        const auto start = Clock::now();
        list.show();
        list.B_PesquisaClick();
        QApplication::processEvents();
        QApplication::processEvents();
        const QPixmap screen = list.grab();
        painted += seconds(start);
        held = list.Q_Titulo_Receber->RecordCount();
        if (screen.isNull())
            state.SkipWithError("the window could not be painted");
    }
    state.counters["first_paint_s"] = painted / double(state.iterations());
    state.counters["rows_first"] = held;
}

// Every title.
void BM_ListaTitulosReceberPrimeiraPintura(benchmark::State& state) { measureFirstPaint(state, true, true); }

// The window as it opens by default: the open titles not yet due. In the scale database the
// open titles are all overdue (their due dates are years past), a portfolio the clerk opens
// to find nothing current: the time is that of finding it so.
void BM_ListaTitulosReceberPrimeiraPinturaEmDia(benchmark::State& state) { measureFirstPaint(state, false, false); }

// The first page of the open titles not yet due, as the list asks for it, on a day by which
// the given share of the open titles is overdue (the old keys first, as titles fall due in
// the order they were issued): read by block of keys (today's statement) or, as the baseline,
// walking every open title in key order (the statement with its criteria alone).
void BM_ListaAbertosEmDiaPrimeiraPagina(benchmark::State& state) {
    const int share = int(state.range(0));
    const bool byBlock = state.range(1) != 0;
    praxo::Session session;
    session.Adopt(listConnection());
    const QString dayOf = share >= 100
        ? QStringLiteral("SELECT max(data_vencimento) + 1 FROM praxo_fin.titulo_receber WHERE data_baixa IS NULL")
        : QStringLiteral("SELECT percentile_disc(%1) WITHIN GROUP (ORDER BY data_vencimento) FROM praxo_fin.titulo_receber "
                         "WHERE data_baixa IS NULL").arg(share / 100.0);
    const QDate hoje = session.SelectOne(dayOf).toDate();
    praxo::TitleListOpening opening;
    QString sql;
    QString keyOrder;
    if (byBlock) {
        sql = praxo::TitleListOpenSql(praxo::TitleListSql(), opening);
        keyOrder = praxo::TitleListKeyOrder(opening);
    } else {
        opening.vencido = true;
        sql = praxo::AlternaBlocosSQL(praxo::TitleListOpenSql(praxo::TitleListSql(), opening), {QStringLiteral("CRITERIO-B")}, true);
    }
    QString order;
    praxo::KeyWindow::TakeOrderBy(sql, order);
    const QString first = praxo::KeyWindow::FirstRowsSql(sql, QStringLiteral("CHAVE"), {}, praxo::KeyWindow::kDefaultChunkRows, keyOrder);
    const praxo::TranslatedSql translated = praxo::TranslateNamedParameters(first);
    const praxo::Params params = praxo::TitleListDefaultParams(hoje, QStringLiteral("PRAXO"));
    int rows = 0;
    for (auto _ : state) {
        const praxo::PgResult r = session.Run(first, translated, params.Only(translated.names));
        rows = r.Rows();
    }
    state.counters["rows_first"] = rows;
    state.SetLabel(hoje.toString(Qt::ISODate).toStdString());
}

void BM_ListaTitulosPagar(benchmark::State& state) {
    praxo::Session session;
    session.Adopt(listConnection());
    praxo::TF_Titulo_Pagar list(session);
    list.Q_TituloPagar->FetchRows = state.range(0) != 0 ? praxo::KeyWindow::kDefaultChunkRows : 0;
    measureList(state, *list.Q_TituloPagar, [&] {
        list.Abre(0, 0, QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("S"));
    }, true);
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The baseline of what acts on every row: the list's search read once through a cursor,
// every column of it; the rows read.
qint64 rowsReadOnce(praxo::Session& session, praxo::Query& q) {
    praxo::Params params;
    const QString sql = praxo::ListRowsSql(praxo::ListStatementOf(q), QStringLiteral("lista.*"), nullptr, {}, params);
    qint64 rows = 0;
    praxo::ForEachRow(session, sql, params, [&](const praxo::Dataset&) { ++rows; });
    return rows;
}

// Ctrl+End in the grid, pressed again while the grid still finds rows after the current
// one, and the end painted; then the bar dragged to the middle and Ctrl+Home. The time is
// that of reaching the end, the peak memory that of the whole walk. False when Ctrl+Home
// did not come back to the first row.
void goToTheEnd(praxo::TDBGrid& grid, praxo::Dataset& q) {
    grid.setFocus();
    for (int before = -1; q.RecNo() != before;) {
        before = q.RecNo();
        QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QApplication::sendEvent(&grid, &end);
        QApplication::processEvents();
    }
    grid.viewport()->grab();
}

bool scrollToTheEndAndBack(praxo::TDBGrid& grid, praxo::Dataset& q, double& took, qint64& result) {
    const auto start = Clock::now();
    goToTheEnd(grid, q);
    result = q.RecNo();
    took += seconds(start);
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum() / 2);
    QApplication::processEvents();
    grid.viewport()->grab();
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
    QApplication::sendEvent(&grid, &home);
    QApplication::processEvents();
    grid.viewport()->grab();
    return q.RecNo() == 1;
}

// What the preview shows of a listing: its page count and its first and last pages. True
// when it has pages and its "Total" of VALOR is `soma`.
bool previewListing(const praxo::TF_Listagem& listagem, double soma) {
    const int paginas = listagem.Paginas();
    QImage page(listagem.TamanhoPagina(), QImage::Format_RGB32);
    for (int p : {1, paginas}) {
        QPainter painter(&page);
        listagem.PintaPagina(painter, p);
    }
    return paginas > 0 && std::abs(listagem.Soma(QStringLiteral("VALOR")) - soma) < 0.005;
}

// The case's figures: the action's time, its rows, the rows the list holds after it and the
// process's peak memory; failed when the action did not reach the rows expected.
void reportAction(benchmark::State& state, qint64 result, qint64 expected, double took, const praxo::Dataset& q) {
    if (result != expected)
        state.SkipWithError("the action did not reach every open title");
    state.counters["s"] = took / double(state.iterations());
    state.counters["rows"] = double(result);
    state.counters["rows_held"] = q.RecordCount();
    state.counters["peak_mb"] = peakMegabytes();
}

enum Acao { LerUmaVez, SelecionarTodos, InverterSelecao, Exportar, Imprimir, RolarAteOFim };

// Every open title, searched as the clerk does; then the action, timed alone. A case whose
// result is not that of every title is marked as failed.
void BM_AcaoTodasLinhas(benchmark::State& state) {
    const auto acao = Acao(state.range(0));
    auto dialogs = std::make_shared<praxo::ScriptedDialogs>();
    praxo::SetDialogBackend(dialogs);
    praxo::Session session;
    session.Adopt(listConnection());
    praxo::TF_Titulo_Receber_Novo list(session);
    list.CB_Abertos->setChecked(true);
    list.CB_Vencidos->setChecked(true);
    list.CB_Liquidados->setChecked(false);
    praxo::TitleQuery& q = *list.Q_Titulo_Receber;
    const qint64 titulos =
        session.SelectValue(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber WHERE data_baixa IS NULL")).toLongLong();
    QTemporaryDir dir;
    double took = 0;
    qint64 result = -1;
    if (acao == RolarAteOFim) {
        list.resize(1280, 800);
        list.show();
    }
    for (auto _ : state) {
        list.B_PesquisaClick();
        QApplication::processEvents();
        const auto start = Clock::now();
        switch (acao) {
        case LerUmaVez:
            result = rowsReadOnce(session, q);
            break;
        case SelecionarTodos:
            list.B_SelecionarTodos->click();
            result = list.QuantidadeSelecionados();
            break;
        case InverterSelecao:
            list.B_InverterSelecao->click();
            result = list.QuantidadeSelecionados();
            break;
        case Exportar: {
            const QString arquivo = dir.filePath(QStringLiteral("titulos.csv"));
            dialogs->QueueText(arquivo);
            list.B_Exportar->click();
            result = CountFileLines(arquivo) - 1;
            break;
        }
        case Imprimir: {
            praxo::TF_Listagem listagem;
            list.MontaListagem(listagem);
            const double soma = session.SelectValue(QStringLiteral(
                "SELECT sum(valor) FROM praxo_fin.titulo_receber WHERE data_baixa IS NULL")).toDouble();
            result = previewListing(listagem, soma) ? titulos : 0;
            break;
        }
        case RolarAteOFim:
            if (!scrollToTheEndAndBack(*list.view_TituloReceber, q, took, result))
                state.SkipWithError("Ctrl+Home did not come back to the first title");
            continue;
        }
        took += seconds(start);
    }
    // Inverting unmarked rows marks them all, as Selecionar Todos does; the printed list
    // counts when its total is that of every open title.
    reportAction(state, result, titulos, took, q);
}

BENCHMARK(BM_AcaoTodasLinhas)->ArgNames({"acao"})->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

enum AcaoPagar { PagarLerUmaVez = 0, PagarImprimir = 4, PagarRolarAteOFim = 5, PagarImprimirTodasRetidas = 6,
                 PagarRolarAteOFimTodasRetidas = 7, PagarExcluiNoFim = 8 };

// A payable due after every other, with the next key: the last row of the search, which
// "Exclui no fim" deletes again, leaving the database as it was.
void storeLastPayable(praxo::Session& session) {
    session.Execute(QStringLiteral(
        "INSERT INTO praxo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor, "
        "numero_titulo, sequencial_especie_titulo, origem, codigo_indice, usuario_criacao, situacao_aprovacao, data_emissao, "
        "data_vencimento_original, data_vencimento, valor, tipo_desconto, numero_titulo_banco) "
        "SELECT max(sequencial_titulo_pagar) + 1, 1, 1, 7201, 'L-FIM', 7201, 'D', 1, 'praxo_app', 'N', max(data_emissao), "
        "max(data_vencimento) + 1, max(data_vencimento) + 1, 1000.00, 'P', '.' FROM praxo_fin.titulo_pagar"));
}

// The payables list on every open title (Abertos and Vencidos), searched as the clerk
// does; then the action, timed alone: reading the search's rows once through a cursor (the
// floor), the printed list and scrolling to the end; and, as the list did before it held a
// bounded stretch, the same two with the list holding every row it reads (the printed list
// over those rows). A case whose result is not that of every row of the search (counted and
// summed by the server) is marked failed. "Exclui no fim": Ctrl+End, then "Exclui" on the
// last payable (one stored for it), timed from the press until the list stands again on
// what is now its last row; the result is that row's place.
void BM_AcaoPagarTodasLinhas(benchmark::State& state) {
    const auto acao = AcaoPagar(state.range(0));
    auto dialogs = std::make_shared<praxo::ScriptedDialogs>();
    dialogs->SetDefaultConfirmation(true);
    praxo::SetDialogBackend(dialogs);
    praxo::Session session;
    session.Adopt(listConnection());
    praxo::TF_Titulo_Pagar list(session);
    list.CheckBox1->setChecked(true);
    list.CheckBox2->setChecked(false);
    list.CheckBox3->setChecked(true);
    praxo::PayableQuery& q = *list.Q_TituloPagar;
    if (acao == PagarImprimirTodasRetidas || acao == PagarRolarAteOFimTodasRetidas)
        q.FetchHoldRows = 0;
    double took = 0;
    qint64 result = -1, titulos = 0;
    double soma = 0;
    list.resize(1280, 800);
    list.show();
    for (auto _ : state) {
        if (acao == PagarExcluiNoFim)
            storeLastPayable(session);
        list.B_PesquisaClick();
        QApplication::processEvents();
        {
            // What every row of the search comes to, counted and summed by the server at once.
            praxo::Params params;
            const QString sql =
                praxo::ListTotalsSql(praxo::ListStatementOf(q), QStringLiteral("count(*), sum(lista.valor)"), nullptr, {}, params);
            const praxo::TranslatedSql translated = praxo::TranslateNamedParameters(sql);
            const praxo::PgResult row = session.Run(sql, translated, params.Only(translated.names));
            titulos = QByteArray(PQgetvalue(row.get(), 0, 0)).toLongLong();
            soma = QByteArray(PQgetvalue(row.get(), 0, 1)).toDouble();
        }
        const auto start = Clock::now();
        switch (acao) {
        case PagarLerUmaVez:
            result = rowsReadOnce(session, q);
            break;
        case PagarImprimir: {
            praxo::TF_Listagem listagem;
            list.MontaListagem(listagem);
            result = previewListing(listagem, soma) ? titulos : 0;
            break;
        }
        case PagarImprimirTodasRetidas: {
            praxo::TF_Listagem colunas;
            list.MontaListagem(colunas);
            praxo::TF_Listagem listagem;
            listagem.CriaRelatorio(q, colunas.Colunas);
            result = previewListing(listagem, soma) ? titulos : 0;
            break;
        }
        case PagarRolarAteOFim:
        case PagarRolarAteOFimTodasRetidas:
            if (!scrollToTheEndAndBack(*list.DBGrid1, q, took, result))
                state.SkipWithError("Ctrl+Home did not come back to the first title");
            continue;
        case PagarExcluiNoFim: {
            goToTheEnd(*list.DBGrid1, q);
            const auto pressed = Clock::now();
            list.B_Exclui->click();
            QApplication::processEvents();
            took += seconds(pressed);
            // The search has one row less, and the list stands on its last one.
            result = q.RecNo() + 1;
            continue;
        }
        }
        took += seconds(start);
    }
    reportAction(state, result, titulos, took, q);
}

BENCHMARK(BM_AcaoPagarTodasLinhas)->ArgNames({"acao"})->Arg(PagarLerUmaVez)->Arg(PagarImprimir)->Arg(PagarRolarAteOFim)
    ->Arg(PagarImprimirTodasRetidas)->Arg(PagarRolarAteOFimTodasRetidas)->Arg(PagarExcluiNoFim)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

BENCHMARK(BM_ListaTitulosReceber)->ArgNames({"todos", "rolagem"})->Args({0, 1})->Args({0, 0})->Args({1, 1})
    ->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ListaTitulosReceberPrimeiraPintura)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ListaTitulosReceberPrimeiraPinturaEmDia)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();
BENCHMARK(BM_ListaAbertosEmDiaPrimeiraPagina)
    ->ArgNames({"vencidos_pct", "por_bloco"})
    ->ArgsProduct({{0, 50, 99, 100}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();
BENCHMARK(BM_ListaTitulosPagar)->ArgNames({"rolagem"})->Arg(1)->Arg(0)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return runScreenBenchmarks(argc, argv); }

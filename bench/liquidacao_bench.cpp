// Settling 10,000 of the 100,000 open titles of the generated database by one bank movement,
// in one run: the settlement lines (titles read with fine, interest and updated value on the
// base date, lines computed and written to the session's work table) and the movement with
// one receipt per line, each in lines (or receipts) per second; beside them the bare libpq
// baseline of the same rows written by one INSERT ... SELECT each.
//
// Runs against PRAXO_BENCH_DB (default praxo_bench, scripts/db.sh create praxo_bench) as
// PRAXO_DB_SUPERUSER (default postgres); fill() puts the titles back at every run.
#include "GeneratedDatabase.h"

#include "database/Session.h"
#include "receivables/settlement/LiquidacaoDados.h"

#include <chrono>
#include <cstdio>

using namespace praxo;
using namespace praxo::liquidacao;

namespace {

constexpr int kTitulos = 10000;

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void prepara(PGconn* c) {
    fill(c);
    exec(c, "TRUNCATE praxo_fin.movimento_bancario, praxo_fin.work_recebimento CASCADE");
    exec(c, "INSERT INTO praxo_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber, sequencial_conta_corrente) "
            "VALUES (2, 'BANCO', 'B', 1, 5)");
    exec(c, "UPDATE praxo_fin.parametros SET rec_acrescimo1_multa = 1, rec_acrescimo1_mora = 1");
    exec(c, "UPDATE praxo_fin.titulo_receber SET multa = 2, mora_diaria = 0.33");
    exec(c, "ANALYZE praxo_fin.titulo_receber");
}

} // namespace

int main() {
    PGconn* c = connect();
    prepara(c);
    Session session;
    session.Adopt(c);
    LiquidacaoDados dados(session);
    const QDate base(2026, 2, 10);
    std::vector<qint64> chaves;
    for (int i = 1; i <= kTitulos; ++i)
        chaves.push_back(i * 10);  // spread over the 100,000

    auto inicio = std::chrono::steady_clock::now();
    dados.LimpaLinhas();
    const auto parametros = dados.Parametros(1);
    std::vector<LinhaLiquidacao> linhas;
    linhas.reserve(chaves.size());
    for (const TituloPendente& t : dados.Titulos(chaves, base))
        linhas.push_back(CalculaLinha(t, *parametros, 2, base));
    dados.GravaLinhas(linhas, 1);
    const double tLinhas = seconds(inicio);
    const int gravadas = session.SelectOne(QStringLiteral("SELECT count(*) FROM praxo_fin.work_recebimento")).toInt();

    inicio = std::chrono::steady_clock::now();
    const qint64 movimento = dados.GravaMovimento(Movimento{0, 5, base, 10, QStringLiteral("CR"), QStringLiteral("DIVERSOS")}, false);
    const double tRecebimentos = seconds(inicio);
    const QString total = session.SelectOne(QStringLiteral("SELECT valor::text FROM praxo_fin.movimento_bancario "
                                                           "WHERE sequencial_movimento_bancario = :m"),
                                            {{QStringLiteral("m"), QVariant::fromValue<qlonglong>(movimento)}})
                              .toString();
    // Every line booked once under the movement, and the movement's total is theirs.
    const QStringList recebidos =
        session.SelectOne(QStringLiteral("SELECT count(*) || ' ' || count(DISTINCT sequencial_titulo_receber) || ' ' ||"
                                         "       (coalesce(sum(valor_liquido), 0) = (SELECT valor FROM praxo_fin.movimento_bancario"
                                         "                                           WHERE sequencial_movimento_bancario = :m))::text"
                                         "  FROM praxo_fin.recebimento_titulo WHERE sequencial_movimento_bancario = :m"),
                          {{QStringLiteral("m"), QVariant::fromValue<qlonglong>(movimento)}})
            .toString()
            .split(QLatin1Char(' '));

    // Baseline: the same rows by one statement each, no rules and no locks.
    prepara(c);
    inicio = std::chrono::steady_clock::now();
    exec(c, "INSERT INTO praxo_fin.work_recebimento (sequencial_movimento_bancario, sequencial_cheque_pre, "
            "sequencial_titulo_receber, codigo_tipo_baixa, valor_bruto, valor_liquido, acrescimo1, data) "
            "SELECT 1, 1, n * 10, 2, 1000, 1000, 0, DATE '2026-02-10' FROM generate_series(1, 10000) n");
    const double bLinhas = seconds(inicio);
    inicio = std::chrono::steady_clock::now();
    exec(c, "INSERT INTO praxo_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, data, valor) "
            "VALUES (1, 5, DATE '2026-02-10', 0)");
    exec(c, "INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_movimento_bancario, "
            "sequencial_titulo_receber, data, valor_bruto, valor_liquido) "
            "SELECT nextval('praxo_fin.sq_recebimento_titulo'), 1, sequencial_titulo_receber, data, valor_bruto, valor_liquido "
            "FROM praxo_fin.work_recebimento");
    const double bRecebimentos = seconds(inicio);

    std::printf("settlement of %d of 100000 open titles by one bank movement (total %s)\n", kTitulos, qPrintable(total));
    std::printf("  lines:    %8.3f s  %10.0f lines/s     (bare INSERT ... SELECT %8.3f s, %10.0f rows/s)\n", tLinhas,
                kTitulos / tLinhas, bLinhas, kTitulos / bLinhas);
    std::printf("  receipts: %8.3f s  %10.0f receipts/s  (bare INSERT ... SELECT %8.3f s, %10.0f rows/s)\n", tRecebimentos,
                kTitulos / tRecebimentos, bRecebimentos, kTitulos / bRecebimentos);
    session.Disconnect();
    PQfinish(c);
    const bool certo = int(linhas.size()) == kTitulos && gravadas == kTitulos && recebidos.value(0).toInt() == kTitulos &&
                       recebidos.value(1).toInt() == kTitulos && recebidos.value(2) == QLatin1String("true");
    if (!certo)
        std::fprintf(stderr, "liquidacao_bench: %d lines worked out, %d written, %d receipts of %d titles, total %s\n",
                     int(linhas.size()), gravadas, recebidos.value(0).toInt(), recebidos.value(1).toInt(),
                     recebidos.value(2) == QLatin1String("true") ? "matching" : "not matching");
    return certo ? 0 : 1;
}

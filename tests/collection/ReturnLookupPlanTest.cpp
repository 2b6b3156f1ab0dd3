// The statements a return line may run against the title table, planned on a database of
// 100,000 titles: each is served by an index, never by a scan of every title, so that a line
// whose title is not found costs what a found one costs.
#include "ReturnDatabaseFixture.h"

#include "database/PgResult.h"

#include <QRegularExpression>

using namespace praxo;
using namespace praxo::test;

namespace {

// Gives each test a title table large enough for the planner's choice between an index and a full
// scan to matter, and a way to read that choice as text. The first test looks for a scan in the
// plans; the second runs its statement and reads the server's scan counters instead.
class ReturnLookupPlan : public ReturnDatabase {
protected:
    void SetUp() override {
        ReturnDatabase::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so this one has to
        // stop by itself before it touches the database.
        if (IsSkipped())
            return;
        // Keys run from 100001 to 200000 and bank numbers from 500001 to 600000; the first 1,000
        // of these titles get one receipt each. ANALYZE comes last so that the planner estimates
        // from the rows just inserted.
        db->AdminExec(R"SQL(
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    parcela, codigo_cliente, data_emissao, data_vencimento, valor, id_especie_cobranca, codigo_banco,
    sequencial_conta_corrente, numero_titulo_banco, identificador_titulo_banco)
  SELECT 100000 + n, 1, 1, n::text, 1, 1, '2025-12-10', '2026-02-10', 100.00, 1, 237, 5, (500000 + n)::text, n
    FROM generate_series(1, 100000) n;
INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, data, valor_bruto)
  SELECT n, 100000 + n, '2026-01-05', 10.00 FROM generate_series(1, 1000) n;
ANALYZE;
)SQL");
    }

    // Returns the plan as one text. EXPLAIN answers one row per plan line and does not run the
    // statement, so even a slow plan costs the test little.
    QString Plan(const QString& sql) {
        const PgResult r = session->Run(QStringLiteral("EXPLAIN ") + sql, {});
        QStringList lines;
        for (int i = 0; i < r.Rows(); ++i)
            lines << ResultValue(r, i, 0).toString();
        return lines.join(QLatin1Char('\n'));
    }
};

TEST_F(ReturnLookupPlan, NoLookupScansTheTitles) {
    struct Case {
        const char* what;
        const char* sql;
    };
    // Key 150000 is the row of n = 50000, while digits 99999999 lie above the highest seeded
    // number, 600000, and so stand for a title not found. The seeded titles all carry bank 237,
    // which leaves bank 1 rare in the last case.
    const Case cases[] = {
        {"title by key",
         "SELECT sequencial_titulo_receber FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 150000"},
        {"title by digits and account",
         "SELECT t.sequencial_titulo_receber FROM praxo_fin.titulo_receber t"
         " WHERE praxo.so_numero(t.numero_titulo_banco)::numeric = 99999999"
         "   AND (t.codigo_banco = 237 OR t.banco_correspondente = 237)"
         "   AND (t.sequencial_conta_corrente = 5 OR t.seq_conta_correspondente = 5)"
         " ORDER BY t.sequencial_titulo_receber LIMIT 1"},
        {"title by digits for the bank",
         "SELECT t.sequencial_titulo_receber FROM praxo_fin.titulo_receber t"
         " WHERE praxo.so_numero(t.numero_titulo_banco)::numeric = 99999999"
         "   AND (t.codigo_banco = 237 OR t.banco_correspondente = 237)"
         " ORDER BY t.sequencial_titulo_receber LIMIT 1"},
        {"factoring identifier",
         "SELECT sequencial_titulo_receber FROM praxo_fin.titulo_receber WHERE identificador_titulo_banco = 555"
         " ORDER BY sequencial_titulo_receber LIMIT 1"},
        {"title of the company",
         "SELECT 1 FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 150000 AND codigo_empresa = 1"},
        {"title data", "SELECT pkg_titulo_receber.valor_aberto(150000),"
                       " (SELECT count(*) FROM praxo_fin.recebimento_titulo r WHERE r.sequencial_titulo_receber = 150000)"},
        {"settlement rule", "SELECT * FROM pkg_conta_corrente.ppl_conta_corrente_retorno(5, 150000, 9)"},
        {"the titles of another bank or its correspondent",
         "SELECT sequencial_titulo_receber FROM praxo_fin.titulo_receber"
         " WHERE codigo_banco = 1 OR banco_correspondente = 1"},
    };
    for (const Case& c : cases) {
        const QString plan = Plan(QString::fromLatin1(c.sql));
        // A parallel scan is caught too, since its plan line contains the same words. The table
        // appears without its schema because EXPLAIN is run without VERBOSE.
        EXPECT_FALSE(plan.contains(QRegularExpression(QStringLiteral("Seq Scan on titulo_receber"))))
            << c.what << "\n" << plan.toStdString();
    }
}

} // namespace

namespace {

// The title value functions take their key as numeric; compared as such with the bigint keys
// they would read every receipt and every title of the database for each call.
TEST_F(ReturnLookupPlan, TitleValueFunctionsReadOnlyTheirTitle) {
    // The counters read below cover the current transaction, so the calls and the reading must
    // share one; run separately, the second statement would not see the first one's scans.
    session->Run(QStringLiteral("BEGIN"), {});
    session->Run(QStringLiteral("SELECT pkg_titulo_receber.valor_liquidado(150000, current_date, NULL),"
                                " pkg_titulo_receber.valor_cancelado(150000),"
                                " pkg_titulo_receber.valor_atualizado(150000),"
                                " pkg_titulo_receber.valor_atualizado(150000, current_date),"
                                " praxo_fin.parcela(150000)"),
                 {});
    // Just the tables that were scanned in full come back, so an empty result is the passing one.
    const PgResult r = session->Run(QStringLiteral("SELECT relname, seq_scan FROM pg_stat_xact_user_tables"
                                                   " WHERE relname IN ('titulo_receber', 'recebimento_titulo')"
                                                   "   AND seq_scan > 0"),
                                    {});
    // ADD_FAILURE does not leave the test, so both tables can be reported and the ROLLBACK is
    // still reached.
    for (int i = 0; i < r.Rows(); ++i)
        ADD_FAILURE() << ResultValue(r, i, 0).toString().toStdString() << " scanned "
                      << ResultValue(r, i, 1).toString().toStdString() << " times";
    session->Run(QStringLiteral("ROLLBACK"), {});
}

} // namespace

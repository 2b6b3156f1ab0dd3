// The statements the return import, the remittance query, the lookups and the receivable list
// run against the title table, planned on a company's scale: 1,000,000 titles, 900,000 of them
// settled, and the same million all open. Each must be served by an index; none may read the
// whole title table or every printed number, so that their cost follows the file, the
// remittance or the screen, not the company's history nor its open work.
#include "ReturnDatabaseFixture.h"

#include "collection/remittance/host/RemessaQueries.h"
#include "collection/returns/LeituraRetorno.h"
#include "database/ArrayLiteral.h"
#include "database/KeyWindow.h"
#include "database/NamedParameters.h"
#include "database/PgResult.h"
#include "receivables/TitleListSql.h"

#include <QRegularExpression>

using namespace praxo;
using namespace praxo::test;

namespace {

// How many of the million titles are settled.
enum class Settled { NineInTen, None };

class TitleTablePlan : public ReturnDatabase, public ::testing::WithParamInterface<Settled> {
protected:
    void SetUp() override {
        ReturnDatabase::SetUp();
        if (IsSkipped())
            return;
        // Keys 1,000,001 on; the first 900,000 settled, or none. Every tenth title is of bank
        // 1, every hundredth collected through 237 as correspondent.
        // The foreign keys are not checked while filling (replica role): the rows are known good.
        db->AdminExec(QString::fromUtf8(R"SQL(
SET session_replication_role = replica;
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    parcela, codigo_cliente, data_emissao, data_vencimento, valor, id_especie_cobranca, codigo_banco,
    sequencial_conta_corrente, banco_correspondente, seq_conta_correspondente, numero_titulo_banco,
    identificador_titulo_banco, data_baixa)
  SELECT 1000000 + n, 1, 1, n::text, 1, 1, DATE '2020-01-01' + n / 1000, DATE '2020-02-01' + n / 1000, 100.00,
         CASE WHEN n % 10 = 0 THEN 3 ELSE 1 END, CASE WHEN n % 10 = 0 THEN 1 ELSE 237 END,
         CASE WHEN n % 10 = 0 THEN 8 ELSE 5 END,
         CASE WHEN n % 100 = 0 THEN 237 END, CASE WHEN n % 100 = 0 THEN 5 END,
         lpad(n::text, 11, '0'), n, CASE WHEN n <= %1 THEN DATE '2020-03-01' + n / 1000 END
    FROM generate_series(1, 1000000) n;
INSERT INTO praxo_fin.remessa (sequencial_remessa, codigo_empresa, codigo_banco, sequencial_conta_corrente, numero_remessa)
  VALUES (1, 1, 237, 5, 1);
INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
    data, sequencial_remessa, situacao_aprovacao)
  SELECT n, 1900000 + n, 1, DATE '2026-01-05', 1, 'A' FROM generate_series(1, 1000) n;
SET session_replication_role = origin;
ANALYZE praxo_fin.titulo_receber;
ANALYZE praxo_fin.instrucao_titulo;
ANALYZE praxo_fin.remessa;
ANALYZE praxo_fin.numero_impresso_titulo;
)SQL").arg(GetParam() == Settled::None ? 0 : 900000));
    }

    QString Plan(const QString& sql, const Params& params) {
        // Each statement gets the values it names, as the query layer hands them over.
        const QString explain = QStringLiteral("EXPLAIN ") + sql;
        const TranslatedSql translated = TranslateNamedParameters(explain);
        const PgResult r = session->Run(explain, translated, params.Only(translated.names));
        QStringList lines;
        for (int i = 0; i < r.Rows(); ++i)
            lines << ResultValue(r, i, 0).toString();
        return lines.join(QLatin1Char('\n'));
    }
};

TEST_P(TitleTablePlan, NoStatementReadsTheWholeTitleTable) {
    // A batch of lines as the import asks for it: five thousand lines with a key, digits and a
    // printed number each, open and settled alike, a few of them naming no title.
    std::vector<qint64> chaves;
    QStringList digitos, impressos;
    for (int i = 0; i < 5000; ++i) {
        chaves.push_back(1000000 + 197 * i + 1);
        digitos << QString::number(191 * i + 7);
        impressos << QStringLiteral("09%1").arg(191 * i + 7, 11, 10, QLatin1Char('0')) + QStringLiteral("P");
    }
    chaves.push_back(0);
    digitos << QStringLiteral("99999999999");
    impressos << QStringLiteral("NENHUM");
    const Params lote{{QStringLiteral("banco"), 237},
                      {QStringLiteral("chaves"), ArrayLiteral(chaves)},
                      {QStringLiteral("digitos"), ArrayLiteral(digitos)},
                      {QStringLiteral("impressos"), ArrayLiteral(impressos)},
                      {QStringLiteral("nosso"), QStringLiteral("NENHUM")}};
    // The receivable list as the screen opens it, for a clerk who sees every company's titles,
    // read a chunk at a time in the key's order; due dates run from 2020 to 2022.
    auto lista = [](const TitleListOpening& opening) {
        QString sql = TitleListOpenSql(TitleListSql(), opening), order;
        EXPECT_TRUE(KeyWindow::TakeOrderBy(sql, order));
        return sql;
    };
    auto listaPrimeiras = [&](const TitleListOpening& opening) {
        return KeyWindow::FirstRowsSql(lista(opening), QStringLiteral("CHAVE"), {}, KeyWindow::kDefaultChunkRows);
    };
    const TitleListOpening abertos;
    TitleListOpening todosAbertos;
    todosAbertos.vencido = true;
    const Params listaParams{{QStringLiteral("HOJE"), QDate(2021, 7, 1)},     {QStringLiteral("ABERTO"), QStringLiteral("S")},
                             {QStringLiteral("LIQUIDADO"), QStringLiteral("N")}, {QStringLiteral("VENCIDO"), QStringLiteral("N")},
                             {QStringLiteral("CHAVE"), 0},                      {QStringLiteral("EMPRESA"), 0},
                             {QStringLiteral("USUARIO"), QStringLiteral("PRAXO")}};
    Params seguintes = listaParams;
    seguintes.Set(KeyWindow::LastKeyParameter(), QStringLiteral("1950000"));
    struct Case {
        const char* what;
        QString sql;
        Params params;
    };
    const Case cases[] = {
        {"the titles a batch of lines names, with the line's columns", SqlTitulosDasChaves(),
         lote.Only({"banco", "chaves", "digitos", "impressos"})},
        {"a line's printed number that no title prints", SqlTituloDoImpresso(), lote.Only({"banco", "nosso"})},
        {"a title by its key", SqlTituloDaChave(), {{QStringLiteral("chave"), 1500000}}},
        {"a factoring identifier", SqlTituloDoIdentificador(), {{QStringLiteral("identificador"), 555}}},
        {"the receivable list's first open titles not yet due, in key order", listaPrimeiras(abertos), listaParams},
        {"the receivable list's first open titles, in key order", listaPrimeiras(todosAbertos), listaParams},
        {"the receivable list's next open titles, after the last key read",
         KeyWindow::AfterKeySql(lista(abertos), QStringLiteral("CHAVE"), QStringLiteral("bigint"),
                                KeyWindow::kDefaultChunkRows),
         seguintes},
        {"the remittance of a thousand titles", remessa::SqlRemessaCNAB400(),
         {{QStringLiteral("SEQUENCIAL_REMESSA"), 1}, {QStringLiteral("CODIGO_BANCO"), 237}}},
    };
    for (const Case& c : cases) {
        const QString plan = Plan(c.sql, c.params);
        EXPECT_FALSE(plan.contains(QRegularExpression(QStringLiteral("Seq Scan on (titulo_receber|numero_impresso_titulo)"))))
            << c.what << "\n" << plan.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Titles, TitleTablePlan, ::testing::Values(Settled::NineInTen, Settled::None),
                         [](const ::testing::TestParamInfo<Settled>& info) {
                             return info.param == Settled::None ? "AllOpen" : "MostlySettled";
                         });

} // namespace

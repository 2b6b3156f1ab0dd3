// The statements the return import, the remittance query, the lookups and the receivable list
// run against the title table, run on a company's portfolio in miniature: 50,000 titles of a
// company with its species and commitment rows (as every title of the demo has), 45,000 of
// them settled, or the same 50,000 all open. Each statement is run and its plan read back with
// what it really read: the title rows it visits must follow the file, the remittance or the
// screen's page, not the company's settled history nor its overdue work.
#include "ReturnDatabaseFixture.h"

#include "collection/remittance/host/RemessaQueries.h"
#include "collection/returns/LeituraRetorno.h"
#include "database/ArrayLiteral.h"
#include "database/KeyWindow.h"
#include "database/NamedParameters.h"
#include "database/PgResult.h"
#include "database/SqlText.h"
#include "receivables/TitleListSql.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <libpq-fe.h>

#include <algorithm>

using namespace praxo;
using namespace praxo::test;

namespace {

// How many of the titles are settled.
enum class Settled { NineInTen, None };

constexpr int kTitulos = 50000;
constexpr int kLiquidados = 45000;

// What a statement's plan read of a table: the rows its scans visited (those kept and those a
// filter dropped, over every loop) and whether any scan read the table whole.
struct Leitura {
    qint64 linhas = 0;
    qint64 paginas = 0;  // the pages of the table and its indexes the scans touched
    bool inteira = false;
    QString plano;
};

void somaNos(const QJsonObject& no, const QString& tabela, Leitura& leitura) {
    if (no.value(QStringLiteral("Relation Name")).toString() == tabela) {
        const double voltas = no.value(QStringLiteral("Actual Loops")).toDouble();
        const double lidas = no.value(QStringLiteral("Actual Rows")).toDouble() +
                             no.value(QStringLiteral("Rows Removed by Filter")).toDouble() +
                             no.value(QStringLiteral("Rows Removed by Index Recheck")).toDouble();
        leitura.linhas += qint64(lidas * voltas + 0.5);
        leitura.paginas += qint64(no.value(QStringLiteral("Shared Hit Blocks")).toDouble() +
                                  no.value(QStringLiteral("Shared Read Blocks")).toDouble());
        if (no.value(QStringLiteral("Node Type")).toString() == QLatin1String("Seq Scan"))
            leitura.inteira = true;
    }
    for (const QJsonValue& filho : no.value(QStringLiteral("Plans")).toArray())
        somaNos(filho.toObject(), tabela, leitura);
}

class TitleTablePlan : public ReturnDatabase, public ::testing::WithParamInterface<Settled> {
protected:
    void SetUp() override {
        ReturnDatabase::SetUp();
        if (IsSkipped())
            return;
        // Keys 1,000,001 on, due from 2020-02-01 to 2022-10-28 (fifty a day), in key order as a
        // company issues them; the first 45,000 settled, or none. Every tenth title is of bank 1,
        // every hundredth collected through 237 as correspondent. Each title has its company,
        // species and commitment, so the list's joins find them.
        // The foreign keys are not checked while filling (replica role): the rows are known good.
        db->AdminExec(QString::fromUtf8(R"SQL(
SET session_replication_role = replica;
INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, cidade, uf, ativo)
  VALUES (1, 'EMPRESA UM LTDA', 'EMPRESA UM', '47381629000192', 'SÃO PAULO', 'SP', 1);
INSERT INTO praxo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)
  VALUES (7001, 'DM', 'DUPLICATA MERCANTIL');
INSERT INTO praxo_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) VALUES (7001, 'RECEITAS DE VENDAS', 'R');
INSERT INTO praxo_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho, ativo, tipo_empenho_financeiro)
  VALUES ('3101', 'VENDA DE MERCADORIAS', 7001, 1, 1);
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    parcela, codigo_cliente, data_emissao, data_vencimento, valor, id_especie_cobranca, codigo_banco,
    sequencial_conta_corrente, banco_correspondente, seq_conta_correspondente, numero_titulo_banco,
    identificador_titulo_banco, data_baixa, sequencial_especie_titulo, codigo_empenho)
  SELECT 1000000 + n, 1, 1, n::text, 1, 1, DATE '2020-01-01' + n / 50, DATE '2020-02-01' + n / 50, 100.00,
         CASE WHEN n % 10 = 0 THEN 3 ELSE 1 END, CASE WHEN n % 10 = 0 THEN 1 ELSE 237 END,
         CASE WHEN n % 10 = 0 THEN 8 ELSE 5 END,
         CASE WHEN n % 100 = 0 THEN 237 END, CASE WHEN n % 100 = 0 THEN 5 END,
         lpad(n::text, 11, '0'), n, CASE WHEN n <= %2 THEN DATE '2020-03-01' + n / 50 END, 7001, '3101'
    FROM generate_series(1, %1) n;
INSERT INTO praxo_fin.remessa (sequencial_remessa, codigo_empresa, codigo_banco, sequencial_conta_corrente, numero_remessa)
  VALUES (1, 1, 237, 5, 1);
INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
    data, sequencial_remessa, situacao_aprovacao)
  SELECT n, 1049000 + n, 1, DATE '2026-01-05', 1, 'A' FROM generate_series(1, 1000) n;
SET session_replication_role = origin;
-- Statistics of every row, not of a sample: the plans do not change from one run to the next.
SET default_statistics_target = 1000;
ANALYZE praxo_fin.titulo_receber;
ANALYZE praxo_fin.instrucao_titulo;
ANALYZE praxo_fin.remessa;
ANALYZE praxo_fin.numero_impresso_titulo;
-- The tables the list joins, whose few rows the planner would otherwise guess at.
ANALYZE praxo_fis.empresa;
ANALYZE praxo_fin.especie_titulo;
ANALYZE praxo_ger.empenho;
ANALYZE praxo_fin.cliente;
)SQL").arg(kTitulos).arg(GetParam() == Settled::None ? 0 : kLiquidados));
    }

    // Runs the statement with the values it names, as the query layer hands them over, and
    // answers what its plan read of the title table.
    Leitura Le(const QString& sql, const Params& params) {
        const QString explain = QStringLiteral("EXPLAIN (ANALYZE, BUFFERS, FORMAT JSON) ") + sql;
        const TranslatedSql translated = TranslateNamedParameters(explain);
        const PgResult r = session->Run(explain, translated, params.Only(translated.names));
        const QByteArray texto = ResultValue(r, 0, 0).toString().toUtf8();
        const QJsonObject plano = QJsonDocument::fromJson(texto).array().at(0).toObject().value(QStringLiteral("Plan")).toObject();
        Leitura leitura;
        somaNos(plano, QStringLiteral("titulo_receber"), leitura);
        Leitura impressos;
        somaNos(plano, QStringLiteral("numero_impresso_titulo"), impressos);
        leitura.inteira = leitura.inteira || impressos.inteira;
        leitura.plano = QString::fromUtf8(texto);
        return leitura;
    }

    // The receivable list as the screen opens it, for a clerk who sees every company's titles,
    // read a chunk at a time in the key's order.
    static QString lista(const TitleListOpening& opening) {
        QString sql = TitleListOpenSql(TitleListSql(), opening), order;
        EXPECT_TRUE(KeyWindow::TakeOrderBy(sql, order));
        return sql;
    }
    static QString listaPrimeiras(const TitleListOpening& opening) {
        return KeyWindow::FirstRowsSql(lista(opening), QStringLiteral("CHAVE"), {}, KeyWindow::kDefaultChunkRows,
                                       TitleListKeyOrder(opening));
    }
    // The list of the open titles not yet due as its criteria alone say it: every open title
    // walked in key order.
    static QString listaSimples() {
        TitleListOpening todosAbertos;
        todosAbertos.vencido = true;
        QString sql = AlternaBlocosSQL(TitleListOpenSql(TitleListSql(), todosAbertos), {QStringLiteral("CRITERIO-B")}, true),
                order;
        EXPECT_TRUE(KeyWindow::TakeOrderBy(sql, order));
        return sql;
    }
    // The keys of the rows the statement brings, in the order it brings them.
    QStringList chaves(const QString& sql, const Params& params) {
        const TranslatedSql translated = TranslateNamedParameters(sql);
        const PgResult r = session->Run(sql, translated, params.Only(translated.names));
        QStringList out;
        for (int row = 0; row < r.Rows(); ++row)
            out << ResultValue(r, row, PQfnumber(r.get(), "chave")).toString();
        return out;
    }
    // The open titles the list's filter keeps, on the day given (or every open one): a list may
    // read those to sort them, or its page in key order, never the settled or overdue ones.
    qint64 guardados(const QDate& hoje) {
        const QString filtro = hoje.isValid() ? QStringLiteral(" AND data_vencimento >= DATE '%1'").arg(hoje.toString(Qt::ISODate))
                                              : QString();
        const qint64 n = Value(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber WHERE data_baixa IS NULL") + filtro)
                             .toLongLong();
        return std::max(2 * qint64(KeyWindow::kDefaultChunkRows), n + KeyWindow::kDefaultChunkRows);
    }
    static Params listaParams(const QDate& hoje) { return TitleListDefaultParams(hoje, QStringLiteral("PRAXO")); }
};

// The list's page, as many rows as the screen asks for at once.
constexpr qint64 kPagina = KeyWindow::kDefaultChunkRows;

TEST_P(TitleTablePlan, EachStatementReadsTheRowsItsWorkNamesNotTheCompanysHistory) {
    // A batch of lines as the import asks for it: five thousand lines with a key, digits and a
    // printed number each, open and settled alike, a few of them naming no title.
    std::vector<qint64> chaves;
    QStringList digitos, impressos;
    for (int i = 0; i < 5000; ++i) {
        chaves.push_back(1000000 + 7 * i + 1);
        digitos << QString::number(9 * i + 7);
        impressos << QStringLiteral("09%1").arg(9 * i + 7, 11, 10, QLatin1Char('0')) + QStringLiteral("P");
    }
    chaves.push_back(0);
    digitos << QStringLiteral("99999999999");
    impressos << QStringLiteral("NENHUM");
    const Params lote{{QStringLiteral("banco"), 237},
                      {QStringLiteral("chaves"), ArrayLiteral(chaves)},
                      {QStringLiteral("digitos"), ArrayLiteral(digitos)},
                      {QStringLiteral("impressos"), ArrayLiteral(impressos)},
                      {QStringLiteral("nosso"), QStringLiteral("NENHUM")}};
    const TitleListOpening abertos;
    TitleListOpening todosAbertos;
    todosAbertos.vencido = true;
    // A day by which half of the titles are due (of those settled, or all open); one by which
    // half of the 5,000 last ones are; and a portfolio whose open titles are nearly all overdue
    // (those due from 2022-10-20 on are the last 450 of the keys).
    const Params meioVencido = listaParams(QDate(2021, 7, 1));
    const Params ultimosMeioVencidos = listaParams(QDate(2022, 9, 8));
    const Params quaseTodoVencido = listaParams(QDate(2022, 10, 20));
    Params seguintes = meioVencido;
    seguintes.Set(KeyWindow::LastKeyParameter(), QStringLiteral("1047500"));
    struct Case {
        const char* what;
        QString sql;
        Params params;
        qint64 linhas;  // the rows of the title table it may visit
        // Checked when every title is open too. Of a company whose every title is open and a
        // part of them overdue, the list of those not yet due reads the open titles to sort
        // its page; with the settled history apart it reads the page.
        bool todosAbertos = true;
    };
    const Case cases[] = {
        // Each line looks its title up by key, by digits and by printed number.
        {"the titles a batch of lines names, with the line's columns", SqlTitulosDasChaves(),
         lote.Only({"banco", "chaves", "digitos", "impressos"}), 3 * 5001},
        {"a line's printed number that no title prints", SqlTituloDoImpresso(), lote.Only({"banco", "nosso"}), 10},
        {"a title by its key", SqlTituloDaChave(), {{QStringLiteral("chave"), 1025000}}, 10},
        {"a factoring identifier", SqlTituloDoIdentificador(), {{QStringLiteral("identificador"), 555}}, 10},
        {"the receivable list's first open titles not yet due, half of them overdue", listaPrimeiras(abertos), meioVencido,
         guardados(QDate(2021, 7, 1)), false},
        {"the receivable list's first open titles not yet due, of the last ones half overdue", listaPrimeiras(abertos),
         ultimosMeioVencidos, guardados(QDate(2022, 9, 8)), false},
        {"the receivable list's first open titles not yet due, nearly all overdue", listaPrimeiras(abertos),
         quaseTodoVencido, guardados(QDate(2022, 10, 20)), false},
        {"the receivable list's first open titles", listaPrimeiras(todosAbertos), meioVencido, guardados({})},
        {"the receivable list's next open titles, after the last key read",
         KeyWindow::AfterKeySql(lista(abertos), QStringLiteral("CHAVE"), QStringLiteral("bigint"), kPagina,
                                TitleListKeyOrder(abertos)),
         seguintes,
         guardados(QDate(2021, 7, 1))},
        {"the remittance of a thousand titles", remessa::SqlRemessaCNAB400(),
         {{QStringLiteral("SEQUENCIAL_REMESSA"), 1}, {QStringLiteral("CODIGO_BANCO"), 237}}, 2 * 1000},
    };
    for (const Case& c : cases) {
        if (GetParam() == Settled::None && !c.todosAbertos)
            continue;
        const Leitura l = Le(c.sql, c.params);
        EXPECT_FALSE(l.inteira) << c.what << "\n" << l.plano.toStdString();
        EXPECT_LE(l.linhas, c.linhas) << c.what << ": " << l.linhas << " title rows read\n" << l.plano.toStdString();
    }
}

// The days of the portfolio's life, from none of its open titles overdue to all of them, the
// old keys first (as the titles fall due in the order they were issued).
struct Dia {
    const char* what;
    QDate hoje;
};
const Dia kDias[] = {
    {"none overdue", QDate(2020, 2, 1)},
    {"half of the open titles overdue, the old keys", QDate(2021, 7, 1)},
    {"half of the last 5,000 overdue", QDate(2022, 9, 8)},
    {"nearly all overdue", QDate(2022, 10, 20)},
    {"all overdue", QDate(2022, 10, 29)},
};

// The titles of the return fixture, open and current but of no species, that the list's joins
// leave out after reading them.
constexpr qint64 kForaDaLista = 7;

// The first page of the titles not yet due costs what it costs when none is overdue, whatever
// share of the open titles before it is: the overdue ones are not walked one by one.
TEST_P(TitleTablePlan, TheFirstTitlesNotYetDueReadAboutTheirPageHoweverManyAreOverdue) {
    const QString sql = listaPrimeiras(TitleListOpening());
    const Leitura emDia = Le(sql, listaParams(kDias[0].hoje));
    // Over the page's own, at most what one block of 4,096 keys takes in the table and in the
    // index of the open titles by block: the block where the titles not yet due begin.
    const qint64 paginasDeUmBloco =
        Value(QStringLiteral("SELECT ceil(sum(relpages * 4096.0 / greatest(reltuples, 1))) FROM pg_class "
                             "WHERE oid IN ('praxo_fin.titulo_receber'::regclass, 'praxo_fin.titulo_receber_aberto_bloco'::regclass)"))
            .toLongLong();
    EXPECT_FALSE(emDia.inteira) << emDia.plano.toStdString();
    for (const Dia& d : kDias) {
        const Leitura l = Le(sql, listaParams(d.hoje));
        EXPECT_FALSE(l.inteira) << d.what << "\n" << l.plano.toStdString();
        EXPECT_LE(l.linhas, kPagina + kForaDaLista) << d.what << ": " << l.linhas << " title rows read\n" << l.plano.toStdString();
        EXPECT_LE(l.paginas, emDia.paginas + paginasDeUmBloco)
            << d.what << ": " << l.paginas << " pages read, " << emDia.paginas << " with none overdue, "
            << paginasDeUmBloco << " a block\n"
            << l.plano.toStdString();
    }
}

// The rows and their order are those of the list walking every open title, on each day and
// after each change that makes a title current again or anew: a due date put off, a settled
// title opened again, titles of old keys written now, one written overdue and then put off,
// and the blocks' dates rebuilt from the open titles.
TEST_P(TitleTablePlan, TheTitlesNotYetDueAreThoseOfTheListWalkingEveryOpenTitle) {
    const char* copia = R"SQL(
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    parcela, codigo_cliente, data_emissao, data_vencimento, valor, id_especie_cobranca, codigo_banco,
    sequencial_conta_corrente, sequencial_especie_titulo, codigo_empenho)
  SELECT k, codigo_empresa, codigo_empresa_local, 'X' || k, parcela, codigo_cliente, data_emissao,
         %3, valor, id_especie_cobranca, codigo_banco, sequencial_conta_corrente, sequencial_especie_titulo, codigo_empenho
    FROM praxo_fin.titulo_receber, generate_series(%1, %2) k WHERE sequencial_titulo_receber = 1000010)SQL";
    struct Mudanca {
        const char* what;
        QString sql;
    };
    const Mudanca mudancas[] = {
        {"as filled", {}},
        {"an old overdue title put off to a day after all others",
         QStringLiteral("UPDATE praxo_fin.titulo_receber SET data_vencimento = DATE '2023-01-10' "
                        "WHERE sequencial_titulo_receber = 1000007")},
        {"old titles put off, one to each of the days",
         QStringLiteral("UPDATE praxo_fin.titulo_receber SET data_vencimento = DATE '2022-10-20' + CAST(sequencial_titulo_receber % 9 AS integer) "
                        "WHERE sequencial_titulo_receber IN (1000100, 1004100, 1008200, 1012300, 1026000)")},
        {"settled titles opened again", QStringLiteral("UPDATE praxo_fin.titulo_receber SET data_baixa = NULL "
                                                       "WHERE sequencial_titulo_receber IN (1020000, 1044999)")},
        {"settled old titles put off and opened again",
         QStringLiteral("UPDATE praxo_fin.titulo_receber SET data_baixa = NULL, data_vencimento = DATE '2022-10-25' "
                        "WHERE sequencial_titulo_receber IN (1000200, 1016384)")},
        {"titles of keys below every other written now, current", QString::fromUtf8(copia).arg(QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("DATE '2022-11-01'"))},
        {"a title written overdue, then put off",
         QString::fromUtf8(copia).arg(QStringLiteral("8193"), QStringLiteral("8193"), QStringLiteral("DATE '2020-01-01'")) +
             QStringLiteral(";\nUPDATE praxo_fin.titulo_receber SET data_vencimento = DATE '2022-12-01' "
                            "WHERE sequencial_titulo_receber = 8193")},
        {"the bounds rebuilt after titles settled",
         QStringLiteral("UPDATE praxo_fin.titulo_receber SET data_baixa = DATE '2022-10-01' "
                        "WHERE sequencial_titulo_receber BETWEEN 1045001 AND 1046000;\n"
                        "SELECT praxo_fin.recalcula_vencimento_blocos()")},
    };
    const auto primeirasDe = [](const QString& sql, const QString& keyOrder) {
        return KeyWindow::FirstRowsSql(sql, QStringLiteral("CHAVE"), {}, KeyWindow::kDefaultChunkRows, keyOrder);
    };
    const auto seguintesDe = [](const QString& sql, const QString& keyOrder) {
        return KeyWindow::AfterKeySql(sql, QStringLiteral("CHAVE"), QStringLiteral("bigint"), kPagina, keyOrder);
    };
    const QString sql = lista(TitleListOpening()), simples = listaSimples(), keyOrder = TitleListKeyOrder(TitleListOpening());
    for (const Mudanca& m : mudancas) {
        if (!m.sql.isEmpty())
            db->AdminExec(m.sql);
        for (const Dia& d : kDias) {
            Params params = listaParams(d.hoje);
            const QStringList primeiras = chaves(primeirasDe(sql, keyOrder), params);
            EXPECT_EQ(primeiras, chaves(primeirasDe(simples, {}), params)) << m.what << ", " << d.what << ": the first page";
            // The next page, after the first one's last key, on a day that has one.
            if (primeiras.size() < kPagina)
                continue;
            params.Set(KeyWindow::LastKeyParameter(), primeiras.last());
            EXPECT_EQ(chaves(seguintesDe(sql, keyOrder), params), chaves(seguintesDe(simples, {}), params))
                << m.what << ", " << d.what << ": the next page";
        }
    }
}

// The check above sees the fault it guards against: without the indexes of the open titles
// the list walks the company's settled history, or every overdue title, to find its page.
TEST_P(TitleTablePlan, WithoutTheOpenTitlesIndexTheListsPageReadsTheHistory) {
    db->AdminExec(QStringLiteral("DROP INDEX praxo_fin.titulo_receber_aberto; DROP INDEX praxo_fin.titulo_receber_aberto_bloco"));
    const QDate hoje(2022, 10, 20);
    const Leitura l = Le(listaPrimeiras(TitleListOpening()), listaParams(hoje));
    EXPECT_GT(l.linhas, guardados(hoje)) << l.plano.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Titles, TitleTablePlan, ::testing::Values(Settled::NineInTen, Settled::None),
                         [](const ::testing::TestParamInfo<Settled>& info) {
                             return info.param == Settled::None ? "AllOpen" : "MostlySettled";
                         });

} // namespace

/*
 * Checks how a statement is rewritten when a column title is clicked, and how a search operator
 * becomes an SQL comparison, all on plain strings. The title-click functions find their place by
 * marker comments inside the statement, so the tests feed one result into the next call or start
 * with some markers already there. The search test checks the placeholder text and the value bound
 * to it together, because LIKE works as intended only when the wildcards are in the value.
 */
#include "forms/base/SqlMarkers.h"
#include "forms/base/TF_PesquisaGlobal2.h"

#include <gtest/gtest.h>

using namespace praxo;

namespace {

TEST(TitleClickTest, AStatementWithoutMarkerIsWrappedOnceAndKeepsOneOrderBy) {
    const QString base = "SELECT a, b FROM t";
    const QString first = OrdenaColunaSql(base, "a");
    EXPECT_EQ(first, "SELECT * FROM (SELECT a, b FROM t) X\n/* Clausula ORDER BY */\nORDER BY \"a\"");
    // The first result already carries the ORDER BY marker, so it is not wrapped in a second
    // SELECT; only the order after the marker changes.
    const QString second = OrdenaColunaSql(first, "b");
    EXPECT_EQ(second, "SELECT * FROM (SELECT a, b FROM t) X\n/* Clausula ORDER BY */\nORDER BY \"b\"");
    EXPECT_EQ(second.count("ORDER BY \""), 1);
}

TEST(TitleClickTest, ClickingTheSameTitleAlternatesAscendingAndDescending) {
    // The starting ORDER BY x has no direction comment. The clicks on nome then give ASC, DESC,
    // ASC, and moving to codigo starts at ASC again.
    QString sql = "SELECT * FROM t\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY x";
    sql = CliqueTituloSql(sql, "nome");
    EXPECT_TRUE(sql.endsWith("ORDER BY \"nome\" ASC /* ORDER ASC */"));
    sql = CliqueTituloSql(sql, "nome");
    EXPECT_TRUE(sql.endsWith("ORDER BY \"nome\" DESC /* ORDER DESC */"));
    sql = CliqueTituloSql(sql, "nome");
    EXPECT_TRUE(sql.endsWith("ORDER BY \"nome\" ASC /* ORDER ASC */"));
    sql = CliqueTituloSql(sql, "codigo");
    EXPECT_TRUE(sql.endsWith("ORDER BY \"codigo\" ASC /* ORDER ASC */"));
    EXPECT_TRUE(sql.startsWith("SELECT * FROM t\n/* Clausula WHERE */\n"));
}

TEST(TitleClickTest, AFieldNameWithAQuoteStaysOneIdentifier) {
    // The inner quote is doubled, a"b becoming "a""b"; left single, it would end the identifier
    // early.
    EXPECT_TRUE(OrdenaColunaSql("SELECT 1", "a\"b").endsWith("ORDER BY \"a\"\"b\""));
}

TEST(TitleClickTest, LineBasedOrderingAddsTheWhereMarkerOnlyWhenMissing) {
    const QStringList plain = {"SELECT * FROM t"};
    EXPECT_EQ(CliqueTituloLinhas(plain, "a", false),
              QStringList({"SELECT * FROM t", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"a\""}));
    const QStringList marked = {"SELECT * FROM t", "/* Clausula WHERE */", "WHERE x = 1"};
    EXPECT_EQ(CliqueTituloLinhas(marked, "a", false).count("/* Clausula WHERE */"), 1);
    // Passing true adds the WHERE marker even when one is present, hence two.
    EXPECT_EQ(CliqueTituloLinhas(marked, "a", true).count("/* Clausula WHERE */"), 2);
    const QStringList ordered = {"SELECT * FROM t", "/* Clausula ORDER BY */", "ORDER BY \"a\""};
    // With an ORDER BY marker present, true adds no WHERE marker; only the order line is replaced.
    EXPECT_EQ(CliqueTituloLinhas(ordered, "b", true),
              QStringList({"SELECT * FROM t", "/* Clausula ORDER BY */", "ORDER BY \"b\""}));
    // A marker on the first line counts as none.
    const QStringList first = {"/* Clausula ORDER BY */ SELECT 1"};
    // One line in, then the WHERE marker, the ORDER BY marker and the order: four.
    EXPECT_EQ(CliqueTituloLinhas(first, "a", false).size(), 4);
}

struct PredicateCase {
    const char* operador;
    const char* predicado;
    const char* valor;
};

TEST(SearchPredicateTest, EveryOperatorComparesWithTheBoundWord) {
    const PredicateCase cases[] = {
        {"Contendo", "LIKE :pesquisa", "%O'BRIEN%"}, {"Iniciado", "LIKE :pesquisa", "O'BRIEN%"},
        {"Finalizado", "LIKE :pesquisa", "%O'BRIEN"}, {"=", "= :pesquisa", "O'BRIEN"},
        {"<>", "<> :pesquisa", "O'BRIEN"},          {">=", ">= :pesquisa", "O'BRIEN"},
    };
    for (const PredicateCase& c : cases) {
        EXPECT_EQ(TF_PesquisaGlobal2::Predicado(c.operador), c.predicado) << c.operador;
        // The word is trimmed before the wildcards go on, and its apostrophe is not doubled
        // because the value is bound, not pasted into the SQL.
        EXPECT_EQ(TF_PesquisaGlobal2::ValorPredicado(c.operador, "  O'BRIEN "), c.valor) << c.operador;
    }
}

} // namespace

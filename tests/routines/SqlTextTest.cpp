// SQL names, optional blocks, replacement in a query, changed rows and the action rights.
#include "database/Permissions.h"
#include "database/Query.h"
#include "database/RecordChanges.h"
#include "database/Session.h"
#include "database/SqlNames.h"
#include "database/SqlText.h"
#include "platform/Dataset.h"

#include <gtest/gtest.h>

using namespace praxo;

namespace {

TEST(SqlNames, OnlyNamesAndPlainColumnExpressionsPass) {
    // A name may have up to three parts joined by dots. A dollar sign is allowed inside a part but
    // not as its first character.
    for (const char* ok : {"praxo_fin.banco", "BANCO", "praxo.config_praxo", "a.b.c", "x$1", "_tmp"})
        EXPECT_TRUE(IsSqlIdentifier(ok)) << ok;
    for (const char* bad : {"", "1abc", "a.b.c.d", "banco; drop table x", "banco--", "a b", "\"banco\"", "a.",
                            "banco'", "$x", "b\u00e1nco", "a/*x*/"})
        EXPECT_FALSE(IsSqlIdentifier(QString::fromUtf8(bad))) << bad;

    // A column may be a name, a star, a number or a function call, and may carry one alias with or
    // without AS.
    for (const char* ok : {"nome", "nome, codigo", "COUNT(*)", "coalesce(valor, 0) AS valor", "t.*",
                           "pkg_titulo_receber.valor_aberto(sequencial_titulo_receber) valor_aberto", "*", "1"})
        EXPECT_TRUE(IsSqlColumnList(ok)) << ok;
    // These fail for operators, comments, subqueries, unbalanced parentheses, a dangling comma or
    // AS, and a second word after the alias.
    for (const char* bad : {"nome FROM pg_authid UNION SELECT rolpassword", "nome || 'x'", "nome,", "f(", "f(a))",
                            "nome -- x", "(select 1)", "nome = 1", "a b c", "nome AS"})
        EXPECT_FALSE(IsSqlColumnList(bad)) << bad;

    // A single expression follows the same pattern but may not carry an alias.
    EXPECT_TRUE(IsSqlColumnExpression("upper(nome)"));
    EXPECT_FALSE(IsSqlColumnExpression("nome apelido"));
    EXPECT_TRUE(IsSqlTableList("praxo_fin.banco b, praxo_fin.conta_corrente c"));
    EXPECT_FALSE(IsSqlTableList("praxo_fin.banco WHERE 1"));
    EXPECT_FALSE(IsSqlTableList("praxo_fin.banco b JOIN x"));
}

// CRITERIO-E occurs twice with CHAVE between its blocks, so a switch that handled only the first
// occurrence, or ran on to the last end marker, would be caught. The ::date cast sits next to a
// parameter to test the colon handling.
const QString kBlocks = QStringLiteral(
    "SELECT * FROM praxo_fin.titulo_receber t\n"
    "WHERE t.codigo_empresa = :empresa\n"
    "/*CRITERIO-E(I)*/ AND t.data_vencimento BETWEEN :inicio AND :fim::date /*CRITERIO-E(F)*/\n"
    "/*CHAVE(I)*/ AND t.sequencial_titulo_receber IN (SELECT numero FROM praxo.clausula_in WHERE chave = :chave)"
    " /*CHAVE(F)*/\n"
    "/*CRITERIO-E(I)*/ AND t.valor > :valor /*CRITERIO-E(F)*/");

TEST(SqlBlocks, SwitchingOffHidesParametersAndOnRestoresTheText) {
    const QString off = AlternaBlocosSQL(kBlocks, {"CRITERIO-E"}, false);
    // Switching off turns the block into one SQL comment: the inner comment ends go and both
    // markers become (R). Colons are doubled so that no parameter is seen inside, which makes
    // :fim::date into ::fim::::date.
    EXPECT_TRUE(off.contains("/*CRITERIO-E(R) AND t.data_vencimento BETWEEN ::inicio AND ::fim::::date CRITERIO-E(R)*/"))
        << off.toStdString();
    EXPECT_TRUE(off.contains("/*CRITERIO-E(R) AND t.valor > ::valor CRITERIO-E(R)*/"));  // every occurrence
    EXPECT_TRUE(off.contains("chave = :chave"));                                          // other blocks untouched
    EXPECT_TRUE(off.contains("= :empresa"));
    // Because every colon was doubled, halving them gives back the exact text, cast included.
    EXPECT_EQ(AlternaBlocosSQL(off, {"CRITERIO-E"}, true), kBlocks);

    // Already in the requested state: unchanged.
    EXPECT_EQ(AlternaBlocosSQL(kBlocks, {"CRITERIO-E", "CHAVE"}, true), kBlocks);
    // A second switch-off must not touch the block again, or the colons would double once more and
    // switching on could no longer restore them.
    EXPECT_EQ(AlternaBlocosSQL(off, {"CRITERIO-E"}, false), off);
    // All off, then on in another order.
    const QString allOff = AlternaBlocosSQL(kBlocks, {"CHAVE", "CRITERIO-E"}, false);
    EXPECT_EQ(AlternaBlocosSQL(allOff, {"CRITERIO-E", "CHAVE"}, true), kBlocks);
    // An end marker that is missing leaves the text as it was; unknown names are ignored.
    const QString open = "SELECT 1 /*X(I)*/ AND :a";
    EXPECT_EQ(AlternaBlocosSQL(open, {"X", "Y"}, false), open);
}

TEST(SqlBlocks, ASwitchedOffBlockDropsItsParametersFromTheQuery) {
    Session session;  // not connected: only the text is looked at
    Query q(session);
    q.SQL = kBlocks;
    // This overload changes the query's own SQL in place.
    AlternaBlocosSQL(q, {"CRITERIO-E", "CHAVE"}, false);
    EXPECT_TRUE(q.SQL.contains("::inicio"));
    SubstituiSQL(q, "praxo_fin.titulo_receber", "praxo_fin.titulo_pagar");
    EXPECT_TRUE(q.SQL.contains("FROM praxo_fin.titulo_pagar t"));

    Query lines(session);
    lines.SQL = "SELECT a\nFROM b";
    SubstituiSQL(lines, "a\nFROM", "x");  // split across two lines: not replaced
    EXPECT_EQ(lines.SQL, "SELECT a\nFROM b");
}

TEST(RecordChanges, OnlyARealDifferenceCounts) {
    EXPECT_FALSE(RegistroAlterado(nullptr));
    Dataset d;
    d.AddField("CODIGO", FieldType::Integer);
    d.AddField("NOME", FieldType::String, 30);
    EXPECT_FALSE(RegistroAlterado(&d));  // closed
    d.CreateDataSet();
    EXPECT_FALSE(RegistroAlterado(&d));  // no current row

    d.Append();
    // An insert counts as a change only once some field has a value, so an untouched new row can
    // be dropped without asking.
    EXPECT_FALSE(RegistroAlterado(&d));  // inserting, every field null
    d.FieldByName("NOME").SetAsString("novo");
    EXPECT_TRUE(RegistroAlterado(&d));
    d.FieldByName("CODIGO").SetAsInteger(1);
    d.Post();
    EXPECT_FALSE(RegistroAlterado(&d));  // browsing

    d.Edit();
    // While editing, the current values are compared with those from before Edit. Assigning a
    // field is not a change in itself.
    d.FieldByName("NOME").SetAsString("novo");  // retyped, same value
    EXPECT_FALSE(RegistroAlterado(&d));
    d.FieldByName("NOME").SetAsString("outro");
    EXPECT_TRUE(RegistroAlterado(&d));
    d.Cancel();
}

TEST(Permissions, AllowedUntilARightsCheckIsInstalled) {
    EXPECT_EQ(PermissaoAcao("print", "TF_Print_Form"), 1);
    QString asked;
    // The check receives the action and the form name and answers 1 for allowed or 0 for refused.
    // It captures asked by reference.
    SetVerificacaoPermissao([&](const QString& acao, const QString& formulario) {
        asked = acao + "@" + formulario;
        return formulario == "TF_Secreto" ? 0 : 1;
    });
    EXPECT_EQ(PermissaoAcao("print", "TF_Secreto"), 0);
    EXPECT_EQ(asked, "print@TF_Secreto");
    EXPECT_EQ(PermissaoAcao("print", "TF_Outro"), 1);
    // The check must be removed before the test ends: it stays installed across calls and refers
    // to the local asked, which would then be gone.
    SetVerificacaoPermissao(nullptr);
    EXPECT_EQ(PermissaoAcao("print", "TF_Secreto"), 1);
}

} // namespace

// The utility routines that read and write the database, on a database per test.
#include "database/BoletoHomologado.h"
#include "database/ClausulaIn.h"
#include "database/CompanyRoutines.h"
#include "database/DatabaseError.h"
#include "database/LookupRoutines.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "database/Transaction.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace praxo;
using praxo::test::TestDatabase;

namespace {

// SetUp gives each test its own database with two companies and three banks, and a session
// connected as company 1. Tests may therefore change or delete rows without regard to one another.
class DatabaseRoutines : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        db = std::make_unique<TestDatabase>();
        // The three banks cover the lookup cases: a full row, a null name (237) and an inactive
        // bank (341). The logo is the four bytes 89 50 4E 47. The grant is needed because the
        // administrator creates the table while the session reads it as an ordinary user.
        db->AdminExec(
            "INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social, ramo_atividade, logotipo) VALUES "
            "(1, 'Praxo Demonstração Ltda', 'Comércio', '\\x89504e47'), (2, 'Filial', NULL, NULL);"
            "CREATE TABLE praxo_fin.teste_banco (codigo_banco integer PRIMARY KEY, nome varchar(60), ativo varchar(1));"
            "INSERT INTO praxo_fin.teste_banco VALUES (1, 'Banco do Brasil', 'S'), (237, NULL, 'S'), (341, 'Itaú', 'N');"
            "GRANT SELECT ON praxo_fin.teste_banco TO praxo_user;");
        session.Adopt(db->ConnectAsHost(1));
    }
    // Declared before the session so that it is destroyed after it: members go in reverse order,
    // and the connection must not outlive its database.
    std::unique_ptr<TestDatabase> db;
    Session session;
};

TEST_F(DatabaseRoutines, LookupsByKey) {
    const QString banco = "praxo_fin.teste_banco";
    EXPECT_EQ(BuscaValor(session, banco, "nome", "codigo_banco", "", 1).toString(), "Banco do Brasil");
    // The key may arrive as integer, text or floating point; all three have to find the row of the
    // integer column.
    EXPECT_EQ(BuscaValor(session, banco, "nome", "codigo_banco", "", "1").toString(), "Banco do Brasil");
    EXPECT_EQ(BuscaValor(session, banco, "nome", "codigo_banco", "", 1.0).toString(), "Banco do Brasil");
    EXPECT_EQ(BuscaValor(session, banco, "codigo_banco", "codigo_banco", "", 341).typeId(), QMetaType::Int);
    // No row: Null, not empty text. A null column: Null in Tolvane, empty text in Tolvane_2.
    EXPECT_FALSE(BuscaValor(session, banco, "nome", "codigo_banco", "", 999).isValid());
    // isNull() is also true for an invalid QVariant, so this alone doesn't tell a null column from
    // a missing row. BuscaValorTexto makes the difference visible: invalid for key 999, valid
    // empty text for 237.
    EXPECT_TRUE(BuscaValor(session, banco, "nome", "codigo_banco", "", 237).isNull());
    EXPECT_FALSE(BuscaValorTexto(session, banco, "nome", "codigo_banco", "", 999).isValid());
    const QVariant empty = BuscaValorTexto(session, banco, "nome", "codigo_banco", "", 237);
    EXPECT_TRUE(empty.isValid());
    EXPECT_EQ(empty.toString(), "");
    // The text variant converts the integer column, where BuscaValor above keeps its type.
    EXPECT_EQ(BuscaValorTexto(session, banco, "codigo_banco", "codigo_banco", "", 341).toString(), "341");

    // The condition's values are bound as well.
    EXPECT_FALSE(BuscaValor(session, banco, "nome", "codigo_banco", "ativo = :ativo", 341, {{"ativo", "S"}}).isValid());
    // The extra condition is joined to the key with AND: bank 341 exists in both calls, but its
    // ativo is 'N', so only this one finds it.
    EXPECT_EQ(BuscaValor(session, banco, "nome", "codigo_banco", "ativo = :ativo", 341, {{"ativo", "N"}}).toString(),
              QString::fromUtf8("Itaú"));
    // The field may be a simple expression and not just a column: the name of 237 is null, so
    // coalesce falls through to ativo.
    EXPECT_EQ(BuscaValor(session, banco, "coalesce(nome, ativo)", "codigo_banco", "", 237).toString(), "S");
}

TEST_F(DatabaseRoutines, AQuoteInAValueCannotChangeTheStatement) {
    const QString banco = "praxo_fin.teste_banco";
    for (const char* key : {"1' OR '1'='1", "1; DELETE FROM praxo_fin.teste_banco", "0 OR 1=1"}) {
        // The whole text is bound as the key's value. It can't be converted to the integer
        // column's type, so the server reports an error instead of matching rows or running a
        // second statement.
        EXPECT_THROW(BuscaValor(session, banco, "nome", "codigo_banco", "", key), DatabaseError) << key;
    }
    // Here the column is text, so the bound value is valid and simply equals no name; no error is
    // expected.
    EXPECT_FALSE(
        BuscaValor(session, banco, "nome", "codigo_banco", "nome = :nome", 1, {{"nome", "x' OR 'a'='a"}}).isValid());
    EXPECT_EQ(session.SelectOne("SELECT count(*) FROM praxo_fin.teste_banco").toInt(), 3);
}

TEST_F(DatabaseRoutines, NamesThatAreNotNamesRunNothing) {
    // The marker table belongs to this session, so an INSERT smuggled in through a name would be
    // able to reach it. It must still be empty at the end.
    session.Execute("CREATE TEMP TABLE marca (n int)");
    struct { const char* tabela; const char* campo; const char* chave; } cases[] = {
        {"praxo_fin.teste_banco; INSERT INTO marca VALUES (1)", "nome", "codigo_banco"},
        {"praxo_fin.teste_banco", "nome FROM praxo_fin.teste_banco UNION SELECT rolname", "codigo_banco"},
        {"praxo_fin.teste_banco", "nome", "codigo_banco = 1 OR codigo_banco"},
        {"praxo_fin.teste_banco", "(SELECT count(*) FROM marca)", "codigo_banco"},
    };
    for (const auto& c : cases) {
        try {
            BuscaValor(session, c.tabela, c.campo, c.chave, "", 1);
            // DatabaseError is caught before Error because it means the opposite result: the
            // statement got as far as the server. The wanted refusal is an Error raised earlier,
            // whose message starts with "Nome de ".
            ADD_FAILURE() << "accepted " << c.tabela << " / " << c.campo << " / " << c.chave;
        } catch (const DatabaseError& e) {
            ADD_FAILURE() << "reached the server: " << e.what();
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().startsWith("Nome de ")) << e.what();
        }
    }
    EXPECT_THROW(BuscaConfig(session, "nome_sistema FROM pg_authid --"), Error);
    // Parameter names are checked too: "1" is not accepted as one.
    EXPECT_THROW(BuscaValor(session, "praxo_fin.teste_banco", "nome", "codigo_banco", "", 1, {{"1", 2}}), Error);
    EXPECT_EQ(session.SelectOne("SELECT count(*) FROM marca").toInt(), 0);
}

TEST_F(DatabaseRoutines, OneRowAsNamedTexts) {
    auto row = BuscaRegistro(session, "praxo_fin.teste_banco", "codigo_banco, nome, ativo", "codigo_banco", "", 237);
    ASSERT_TRUE(row.has_value());
    ASSERT_EQ(row->Count(), 3);
    // Columns keep the order of the field list and are named in upper case, though the list was
    // written in lower case. The value is text whatever the column's type, which is kept
    // separately in tipo.
    EXPECT_EQ((*row)[0].nome, "CODIGO_BANCO");  // named as Oracle names columns
    EXPECT_EQ((*row)[0].tipo, FieldType::Integer);
    EXPECT_EQ((*row)[0].valor, "237");
    EXPECT_EQ((*row)[1].valor, "");  // null column
    EXPECT_EQ(row->ParamByName("ATIVO"), "S");
    // An unknown name raises an error, so a misspelt column can't be mistaken for an empty one.
    EXPECT_THROW(row->ParamByName("x"), Error);
    EXPECT_FALSE(BuscaRegistro(session, "praxo_fin.teste_banco", "nome", "codigo_banco", "", 9).has_value());
}

TEST_F(DatabaseRoutines, ConfigurationAndQueries) {
    EXPECT_EQ(BuscaConfig(session, "nome_sistema").toString(), "Praxo ERP");
    EXPECT_EQ(BuscaConfig(session, "validar_cnpj_cpf").toInt(), 0);
    // This name is well formed, so it passes the check of names and fails at the server, hence
    // DatabaseError and not a plain Error.
    EXPECT_THROW(BuscaConfig(session, "coluna_que_nao_existe"), DatabaseError);
    db->AdminExec("DELETE FROM praxo.config_praxo");
    // Without a configuration row the result is an invalid QVariant, as for a lookup that finds
    // nothing, and no exception is raised.
    EXPECT_FALSE(BuscaConfig(session, "nome_sistema").isValid());

    // The query comes back already open and standing on its first row, so a field can be read
    // without First().
    auto q = AbreConsulta(session, "SELECT nome FROM praxo_fin.teste_banco WHERE codigo_banco = :c", {{"c", 1}});
    ASSERT_TRUE(q->Active());
    EXPECT_EQ(q->FieldByName("nome").AsString(), "Banco do Brasil");
}

TEST_F(DatabaseRoutines, SequencesAndTheirMessage) {
    db->AdminExec("CREATE SEQUENCE praxo_fin.sq_teste START 41; GRANT USAGE ON praxo_fin.sq_teste TO praxo_user;");
    // The blanks around the name are trimmed. The next call, without blanks, must give 42, which
    // shows that both reached the same sequence.
    EXPECT_DOUBLE_EQ(ProximoSequencial(session, " praxo_fin.sq_teste "), 41);
    EXPECT_DOUBLE_EQ(ProximoSequencial(session, "praxo_fin.sq_teste"), 42);
    struct { const char* name; const char* message; } cases[] = {
        {"praxo_fin.sq_inexistente", "Sequence praxo_fin.sq_inexistente não existe!"},
        {" praxo.config_praxo ", "Sequence praxo.config_praxo não existe!"},  // a table, not a sequence
        {"x'); DROP TABLE praxo_fin.teste_banco; --", "Sequence x'); DROP TABLE praxo_fin.teste_banco; -- não existe!"},
    };
    for (const auto& c : cases) {
        try {
            ProximoSequencial(session, c.name);
            ADD_FAILURE() << c.name;
        } catch (const Error& e) {
            // The three failures give the same message with the trimmed name in it, so a caller
            // sees no difference between a missing sequence, another kind of object and a text
            // that is no name at all.
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
}

TEST_F(DatabaseRoutines, KeyListsAreTypedAndPrivateToTheSession) {
    // The list for a key is cleared before it is filled; the inserts that follow only add to it.
    LimpaClausulaIn(session, 1);
    InsereClausulaIn(session, 1, 10);
    InsereClausulaIn(session, 1, 2.5);
    // The value's type chooses the column: numbers go to numero, dates to data and text to
    // caracter, with the other two left null.
    InsereClausulaIn(session, 1, QVariant::fromValue<short>(7));
    InsereClausulaIn(session, 1, QDate(2024, 2, 29));
    InsereClausulaIn(session, 1, QDateTime(QDate(2024, 3, 1), QTime(10, 30)));
    InsereClausulaIn(session, 1, QStringLiteral("O'Brien"));
    InsereClausulaIn(session, 2, 99);

    Query q(session);
    q.SQL = "SELECT numero, data, caracter FROM praxo.clausula_in WHERE chave = 1 ORDER BY numero, data, caracter";
    q.Open();
    // Three numbers, two dates and one text; the 99 stored under key 2 stays out.
    ASSERT_EQ(q.RecordCount(), 6);
    std::vector<double> numbers;
    // Rows holding a date or a text have a null numero and are skipped. The rest arrive sorted by
    // value, 2.5, 7, 10, and not in the order of insertion.
    for (q.First(); !q.Eof(); q.Next())
        if (!q.FieldByName("numero").IsNull())
            numbers.push_back(q.FieldByName("numero").AsFloat());
    EXPECT_EQ(numbers, (std::vector<double>{2.5, 7, 10}));
    EXPECT_EQ(session.SelectOne("SELECT caracter FROM praxo.clausula_in WHERE chave = 1 AND caracter IS NOT NULL")
                  .toString(),
              "O'Brien");
    // A QDateTime keeps its time of day: the comparison with 10:30 would find nothing if just the
    // date were stored.
    EXPECT_EQ(session.SelectOne("SELECT count(*) FROM praxo.clausula_in WHERE data = timestamp '2024-03-01 10:30'")
                  .toInt(),
              1);

    // The type decides, not the value: 5 is refused as a 64-bit or unsigned integer, though an int
    // of the same value would be stored. Callers must convert such keys first.
    for (const QVariant& bad : {QVariant(true), QVariant(), QVariant(qlonglong(5)), QVariant(QByteArray("x")),
                                QVariant(5u)}) {
        try {
            InsereClausulaIn(session, 1, bad);
            ADD_FAILURE() << bad.typeName();
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8("Tipo de dado inválido!"));
        }
    }
    // The refused values left no row behind.
    EXPECT_EQ(session.SelectOne("SELECT count(*) FROM praxo.clausula_in WHERE chave = 1").toInt(), 6);

    // Another session sees none of these rows and cannot clear them.
    Session other;
    other.Adopt(db->ConnectAsHost(1));
    EXPECT_EQ(other.SelectOne("SELECT count(*) FROM praxo.clausula_in").toInt(), 0);
    // Both sessions use key 1 on purpose. Clearing and filling it here must leave the first
    // session's six rows alone, and the first session's own clearing below must leave the 500.
    LimpaClausulaIn(other, 1);
    InsereClausulaIn(other, 1, 500);
    EXPECT_EQ(session.SelectOne("SELECT count(*) FROM praxo.clausula_in WHERE chave = 1").toInt(), 6);

    LimpaClausulaIn(session, 1);
    EXPECT_EQ(session.SelectOne("SELECT count(*) FROM praxo.clausula_in").toInt(), 1);  // key 2 stays
    EXPECT_EQ(other.SelectOne("SELECT numero FROM praxo.clausula_in WHERE chave = 1").toInt(), 500);
}

TEST_F(DatabaseRoutines, CompanyAndUser) {
    // Zero and negative codes stand for all companies, whereas a positive code without a row, such
    // as 3, gives empty text.
    EXPECT_EQ(NomeEmpresa(session, 0), "<Todas>");
    EXPECT_EQ(NomeEmpresa(session, -1), "<Todas>");
    // The stored name is in mixed case; the result is in upper case, accented letters included.
    EXPECT_EQ(NomeEmpresa(session, 1), QString::fromUtf8("PRAXO DEMONSTRAÇÃO LTDA"));
    EXPECT_EQ(NomeEmpresa(session, 3), "");
    EXPECT_EQ(RamoAtividadeEmpresa(session, 1), QString::fromUtf8("Comércio"));
    EXPECT_EQ(RamoAtividadeEmpresa(session, 3), "");
    // The hex escape ends before the P, which is no hex digit, so the literal is the same four
    // bytes that SetUp stored.
    EXPECT_EQ(LogotipoEmpresa(session), QByteArray("\x89PNG"));
    EXPECT_EQ(EmpresaAtual(session), 1);
    EXPECT_GT(CodigoUsuarioBanco(session), 0);
    // The role is found although its name is given in upper case and PostgreSQL keeps it in lower
    // case.
    EXPECT_TRUE(UsuarioPossuiPapel(session, "PRAXO_USER"));
    EXPECT_FALSE(UsuarioPossuiPapel(session, "pg_read_all_data"));

    Session branch;
    // The logo belongs to the connection's company and takes no code as argument, so a second
    // connection is needed to test company 2, whose logo is null.
    branch.Adopt(db->ConnectAsHost(2));
    EXPECT_TRUE(LogotipoEmpresa(branch).isEmpty());
}

// PostgreSQL refuses every further statement in a transaction after one has failed, until a
// rollback. Hiding the exception is therefore not enough: LogotipoEmpresa must also undo its own
// failed statement without undoing the caller's work.
TEST_F(DatabaseRoutines, ASwallowedLogoFailureKeepsTheCallersTransaction) {
    Transaction t(session);
    session.Execute("CREATE TEMP TABLE gravado (n int)");
    session.Execute("INSERT INTO gravado VALUES (1)");
    // The rename runs on another connection and needs an exclusive lock on the table. It must come
    // before the open transaction reads empresa, because a read would hold its lock until the
    // commit and the rename would wait for it.
    db->AdminExec("ALTER TABLE praxo_fis.empresa RENAME COLUMN logotipo TO logo_antigo");
    EXPECT_TRUE(LogotipoEmpresa(session).isEmpty());
    // This insert is the real test: it would fail if the hidden error had left the transaction
    // aborted.
    session.Execute("INSERT INTO gravado VALUES (2)");
    t.Commit();
    // Both rows count: the one written before the failure was not rolled back either.
    EXPECT_EQ(session.SelectOne("SELECT count(*) FROM gravado").toInt(), 2);
}

TEST_F(DatabaseRoutines, PackageCallsAndEntities) {
    db->AdminExec(
        "INSERT INTO praxo_ven.entidade (id_entidade, nome, ativa) VALUES (10, 'Ativa', 1), (11, 'Inativa', 0), "
        "(12, 'Sem flag', NULL);"
        "INSERT INTO praxo_fin.liberacao_vencimento_pagar (codigo_empresa, codigo_fornecedor, numero_titulo, "
        "usuario_liberado, data_vencimento) VALUES (1, 500, 'NF-123', 'MARIA', '2025-03-10');");
    EXPECT_EQ(EntidadeAtiva(session, 10), 1);
    EXPECT_EQ(EntidadeAtiva(session, 11), 0);
    // A null flag and a missing entity both come out as 0, so callers can't tell them from an
    // inactive one.
    EXPECT_EQ(EntidadeAtiva(session, 12), 0);
    EXPECT_EQ(EntidadeAtiva(session, 13), 0);

    const QDateTime vencimento(QDate(2025, 3, 10), QTime(0, 0));
    // The user's name matches regardless of case, but the due date must be the released one: a day
    // later, the same user gets 0.
    EXPECT_EQ(VerificaLiberacaoVencimentoPagar(session, 1, 500, "NF-123", "maria", vencimento), 1);
    EXPECT_EQ(VerificaLiberacaoVencimentoPagar(session, 1, 500, "NF-123", "JOSE", vencimento), 0);
    EXPECT_EQ(VerificaLiberacaoVencimentoPagar(session, 1, 500, "NF-123", "MARIA", vencimento.addDays(1)), 0);

    // Empty separator and format fall back to a dash and two digits, so instalment 2 becomes
    // "-02". Instalment 0 means none, and the number comes back without a suffix.
    EXPECT_EQ(FormataNumeroTituloReceber(session, 1, "12345", 2, "", ""), "12345-02");
    EXPECT_EQ(FormataNumeroTituloReceber(session, 1, "12345", 3, "/", "000"), "12345/003");
    EXPECT_EQ(FormataNumeroTituloReceber(session, 1, "12345", 0, "", ""), "12345");
    // An instalment longer than the format keeps every digit.
    EXPECT_EQ(FormataNumeroTituloReceber(session, 1, "123", 100, "", ""), "123-100");
    EXPECT_EQ(FormataNumeroTituloReceber(session, 1, "123", 10, "", ""), "123-10");
}

TEST_F(DatabaseRoutines, HomologatedBoletoSettings) {
    db->AdminExec("INSERT INTO praxo_fin.homologacao_boleto (id_especie_cobranca, sequencial_conta_corrente, homologado) "
                  "VALUES (3, 77, NULL)");
    auto dialogs = std::make_shared<ScriptedDialogs>();
    SetDialogBackend(dialogs);
    // The stored homologado is null and the answer is still true: the row's existence decides.
    EXPECT_TRUE(BoletoHomologado(session, "12345-6", true, 3, 77));  // a row, whatever it holds
    EXPECT_TRUE(dialogs->Shown().empty());
    // The third argument asks for the warning. With false the answer is the same but no message
    // box appears.
    EXPECT_FALSE(BoletoHomologado(session, "12345-6", false, 4, 77));
    EXPECT_TRUE(dialogs->Shown().empty());
    EXPECT_FALSE(BoletoHomologado(session, "12345-6", true, 12, 77));
    ASSERT_EQ(dialogs->Shown().size(), 1u);
    EXPECT_EQ(dialogs->Shown()[0].caption, QString::fromUtf8(".:: Advertência ::."));
    // The charge kind is filled with zeros to five digits, 12 becoming 00012, and the account is
    // shown as passed in.
    EXPECT_EQ(dialogs->Shown()[0].text,
              QString::fromUtf8("ATENÇÃO: Não está homologada a impressão de boleto para a conta 12345-6, espécie de "
                                "cobrança 00012  e não será possível a emissão do boleto, por favor, contacte o "
                                "administrador do sistema!"));
    // The dialog backend is global, so it is reset before other tests run.
    SetDialogBackend(nullptr);
}

TEST_F(DatabaseRoutines, ServerClockAndUser) {
    const QDateTime server = DataHoraServidor(session);
    // Up to a day of difference is accepted, so a time zone that differs between server and test
    // machine doesn't fail the test.
    EXPECT_LT(std::llabs(server.secsTo(QDateTime::currentDateTime())), 3600 * 24);
    EXPECT_EQ(UsuarioBanco(session), "praxo_app");
}

} // namespace

/*
 * Runs a session and its queries against a real test database to pin down what callers rely on:
 * how many rows each call accepts, how values and parameters are converted both ways, what an
 * error carries, and how transactions nest. The fixture builds a TestDatabase for each test and
 * gives the session an open connection to it, so temporary tables made in one test are not seen by
 * another. The last test stands outside the fixture, as it covers a session that never gets a
 * connection.
 */
#include "database/DatabaseError.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "database/Transaction.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <libpq-fe.h>

using namespace praxo;
using praxo::test::TestDatabase;

namespace {

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        db = std::make_unique<TestDatabase>();
        session.Adopt(db->ConnectAsHost(1));
    }
    std::unique_ptr<TestDatabase> db;
    Session session;
};

TEST_F(SessionTest, VerbsStateTheRowsTheyExpect) {
    session.Execute("create temp table v (id int, nome text)");
    EXPECT_EQ(session.Execute("insert into v values (1, 'a'), (2, 'b')"), 2);
    EXPECT_EQ(session.SelectValue("select nome from v where id = :id", {{"id", 2}}).toString(), "b");
    // SelectValue answers no row with an invalid value and refuses more than one, v holding two
    // here; SelectOne refuses no row as well.
    EXPECT_FALSE(session.SelectValue("select nome from v where id = :id", {{"id", 9}}).isValid());
    EXPECT_THROW(session.SelectValue("select nome from v"), DatabaseError);
    EXPECT_THROW(session.SelectOne("select nome from v where id = 9"), DatabaseError);
    EXPECT_EQ(session.SelectOne("select count(*) from v").toLongLong(), 2);
}

TEST_F(SessionTest, ValuesComeBackTypedAndLocaleFree) {
    Query q(session);
    q.SQL = "select 42 as i, 9000000000::bigint as l, 12.5::numeric(10,2) as n, 0.1::float8 as f, true as b, "
            "date '2024-03-05' as d, timestamp '2024-03-05 13:14:15.250' as ts, 'ÇÃÉÕÜ'::varchar(20) as s, "
            "'\\x00ff'::bytea as raw, null::int as z";
    q.Open();
    EXPECT_EQ(q.FieldByName("I").AsInteger(), 42);
    EXPECT_EQ(q.FieldByName("l").AsLargeInt(), 9000000000LL);
    EXPECT_DOUBLE_EQ(q.FieldByName("N").AsFloat(), 12.5);
    EXPECT_DOUBLE_EQ(q.FieldByName("F").AsFloat(), 0.1);
    EXPECT_TRUE(q.FieldByName("B").AsBoolean());
    EXPECT_EQ(q.FieldByName("D").AsDate(), QDate(2024, 3, 5));
    EXPECT_EQ(q.FieldByName("TS").AsDateTime(), QDateTime(QDate(2024, 3, 5), QTime(13, 14, 15, 250)));
    EXPECT_EQ(q.FieldByName("S").AsString(), QString::fromUtf8("ÇÃÉÕÜ"));
    // The size is the declared length of varchar(20), not the five characters held.
    EXPECT_EQ(q.FieldByName("S").Size(), 20);
    // The length is passed because the first byte is zero, which would otherwise end the text at
    // nothing.
    EXPECT_EQ(q.FieldByName("RAW").AsBytes(), QByteArray("\x00\xff", 2));
    EXPECT_TRUE(q.FieldByName("Z").IsNull());
}

TEST_F(SessionTest, ParametersRoundTripEveryType) {
    const QDateTime stamp(QDate(2025, 2, 21), QTime(23, 59, 58));
    Query q(session);
    q.SQL = "select :i::int as i, :f::float8 as f, :s::text as s, :d::date as d, :t::timestamp as t, "
            ":b::boolean as b, :n::text as n, :raw::bytea as raw";
    q.ParamByName("i", 7).ParamByName("f", 1234.5678).ParamByName("s", "it's; drop table x").ParamByName("d", QDate(2024, 2, 29))
        .ParamByName("t", stamp).ParamByName("b", false).ParamByName("n", QVariant()).ParamByName("raw", QByteArray("\0\1", 2));
    q.Open();
    EXPECT_EQ(q.FieldByName("I").AsInteger(), 7);
    EXPECT_DOUBLE_EQ(q.FieldByName("F").AsFloat(), 1234.5678);
    EXPECT_EQ(q.FieldByName("S").AsString(), "it's; drop table x");
    EXPECT_EQ(q.FieldByName("D").AsDate(), QDate(2024, 2, 29));
    EXPECT_EQ(q.FieldByName("T").AsDateTime(), stamp);
    EXPECT_FALSE(q.FieldByName("B").AsBoolean());
    EXPECT_TRUE(q.FieldByName("N").IsNull());
    EXPECT_EQ(q.FieldByName("RAW").AsBytes(), QByteArray("\0\1", 2));
}

// A null date field read as a date gives an empty date; bound, it is NULL, never the empty
// text the date types refuse.
TEST_F(SessionTest, AnEmptyDateBindsAsNull) {
    Query q(session);
    // The coalesce proves the date arrived as NULL: only then does the default of 2000-01-01 come
    // back.
    q.SQL = "select :d::date as d, :t::timestamp as t, :h::time as h, coalesce(:d::date, date '2000-01-01') as c";
    q.ParamByName("d", QDate()).ParamByName("t", QDateTime()).ParamByName("h", QTime());
    q.Open();
    EXPECT_TRUE(q.FieldByName("D").IsNull());
    EXPECT_TRUE(q.FieldByName("T").IsNull());
    EXPECT_TRUE(q.FieldByName("H").IsNull());
    EXPECT_EQ(q.FieldByName("C").AsDate(), QDate(2000, 1, 1));
}

// Keys travel as doubles through the screens; a large one must still bind to a bigint column,
// and a fraction keep its digits, never an exponent the integer types refuse.
TEST_F(SessionTest, DoubleParametersBindWithoutExponent) {
    Query q(session);
    // Cast to text on the server so that the digits it received can be compared. A general number
    // format would send 9.7e+08 for the key and 1e-05 for the small fraction.
    q.SQL = "select :k::bigint as k, :c::numeric::text as c, :tiny::numeric::text as tiny";
    q.ParamByName("k", 970000000.0).ParamByName("c", 0.1).ParamByName("tiny", 0.00001);
    q.Open();
    EXPECT_EQ(q.FieldByName("K").AsString(), "970000000");
    EXPECT_EQ(q.FieldByName("C").AsString(), "0.1");
    EXPECT_EQ(q.FieldByName("TINY").AsString(), "0.00001");
}

TEST_F(SessionTest, QueryReopensWithItsFieldsAndHooks) {
    Query q(session);
    q.SQL = "select :x::int as x";
    int opens = 0;
    // Runs before the parameters are bound, so x is 10 on the first open and 20 on the second.
    q.BeforeOpen = [&](Dataset&) { q.ParamByName("x", ++opens * 10); };
    q.Open();
    // Kept across the second open to check that the field is the same object. It must not be used
    // once the SQL changes below, since X is then gone.
    Field* x = &q.FieldByName("X");
    EXPECT_EQ(x->AsInteger(), 10);
    q.Open();  // reopen: the hook runs once per open and the field object survives
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(&q.FieldByName("X"), x);
    EXPECT_EQ(x->AsInteger(), 20);
    q.SQL = "select 'a' as other";
    q.Open();
    EXPECT_EQ(q.FieldByName("OTHER").AsString(), "a");
    EXPECT_EQ(q.FindField("X"), nullptr);
}

TEST_F(SessionTest, ParameterMistakesAreErrorsBeforeAnythingRuns) {
    session.Execute("create temp table p (id int)");
    try {
        session.Execute("insert into p values (:id)");
        FAIL() << "missing parameter accepted";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("'id'"));
    }
    EXPECT_THROW(session.Execute("insert into p values (:id)", {{"id", 1}, {"other", 2}}), DatabaseError);
    // Neither statement may have inserted a row, one refused for a missing value and the other for
    // one too many.
    EXPECT_EQ(session.SelectOne("select count(*) from p").toInt(), 0);
}

TEST_F(SessionTest, ServerErrorsCarryStatementStateAndMaskedParameters) {
    Params params;
    // SetSecret binds the value like Set, but the error text may show only the name, with oculto
    // beside it.
    params.Set("codigo", 1).SetSecret("senha", "s3cr3t");
    try {
        session.Execute("/*PRG #6101*/ select 1/0 where :codigo = 1 and :senha <> ''", params);
        FAIL() << "division by zero accepted";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.SqlState(), "22012");
        EXPECT_TRUE(e.Technical().contains("/*PRG #6101*/"));
        EXPECT_TRUE(e.Technical().contains("senha (oculto)"));
        EXPECT_FALSE(e.Technical().contains("s3cr3t"));
        EXPECT_TRUE(e.message().contains("division by zero"));
    }
}

TEST_F(SessionTest, TransactionGuardRollsBackUnlessCommittedAndNestsAsSavepoints) {
    session.Execute("create temp table tx (id int)");
    {
        // Ends its block with no Commit, so the destructor rolls the insert back.
        Transaction tx(session);
        session.Execute("insert into tx values (1)");
    }
    EXPECT_EQ(session.SelectOne("select count(*) from tx").toInt(), 0);
    {
        Transaction outer(session);
        session.Execute("insert into tx values (1)");
        {
            Transaction item(session);
            EXPECT_TRUE(item.IsSavepoint());
            session.Execute("insert into tx values (2)");
            // An error inside a PostgreSQL transaction makes it refuse further statements until a
            // rollback. Leaving the block goes back to the savepoint, which takes row 2 away,
            // keeps row 1 and lets the next insert run.
            EXPECT_THROW(session.Execute("insert into tx values (1/0)"), DatabaseError);
        }  // the failing item is undone; the batch goes on
        {
            Transaction item(session);
            session.Execute("insert into tx values (3)");
            // For a savepoint this only keeps row 3 within the outer transaction; nothing is final
            // before the outer Commit.
            item.Commit();
        }
        outer.Commit();
    }
    EXPECT_EQ(session.SelectOne("select string_agg(id::text, ',' order by id) from tx").toString(), "1,3");
    EXPECT_FALSE(session.InTransaction());
}

TEST_F(SessionTest, SequenceRoutineBindsTheNameAndExplainsFailures) {
    db->AdminExec("create sequence praxo.sq_teste");
    // The blanks around the name are trimmed before it is used.
    EXPECT_EQ(ProximoSequencial(session, " praxo.sq_teste "), 1.0);
    EXPECT_EQ(ProximoSequencial(session, "praxo.sq_teste"), 2.0);
    // A missing sequence, a name with a second statement behind it and an empty name give the same
    // message. The name is bound as a value, so the drop is never run, as the count at the end
    // confirms.
    for (const char* bad : {"praxo.nao_existe", "praxo.sq_teste; drop table praxo.config_praxo", ""}) {
        try {
            ProximoSequencial(session, bad);
            FAIL() << bad;
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Sequence %1 não existe!").arg(QString::fromUtf8(bad).trimmed()));
        }
    }
    EXPECT_EQ(session.SelectOne("select count(*) from praxo.config_praxo").toInt(), 1);
}

TEST_F(SessionTest, ServerTimeUserAndCompany) {
    const QDateTime server = DataHoraServidor(session);
    // Accepts up to 18000 seconds either way, so clocks set to nearby time zones still pass.
    EXPECT_LE(qAbs(server.secsTo(QDateTime::currentDateTime())), 5 * 3600);
    EXPECT_EQ(server.time().msec(), 0);
    EXPECT_EQ(UsuarioBanco(session), "praxo_app");
    EXPECT_EQ(EmpresaAtual(session), 1);
}

TEST(SessionHandles, NullBrokenAndUnreachableAreClearErrors) {
    Session session;
    EXPECT_THROW(session.Adopt(nullptr), DatabaseError);
    // A connection that never came up is a handle in the "bad" state.
    PGconn* bad = PQconnectdb("host=/nonexistent-socket-dir port=1 dbname=x connect_timeout=1");
    try {
        session.Adopt(bad);
        FAIL() << "broken handle adopted";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("fechada ou inválida"));
    }
    // A refused handle stays with the caller, who has to close it; the adopted ones are not closed
    // by these tests.
    PQfinish(bad);
    try {
        // Here the session opens the connection itself, and the password given must not turn up in
        // the message.
        session.Connect({{"dbname", "host=/nonexistent-socket-dir port=1 dbname=x connect_timeout=1"},
                         {"user", "praxo_app"}, {"password", "hunter2"}});
        FAIL() << "unreachable server connected";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith("Não foi possível conectar ao banco de dados"));
        EXPECT_FALSE(e.message().contains("hunter2"));
    }
    EXPECT_FALSE(session.Connected());
    EXPECT_THROW(session.Execute("select 1"), DatabaseError);
}

} // namespace

// Every connection of our own carries the lock and statement time limits of the settings,
// so a row locked by another session ends in a clear error instead of a hang.
#include "database/DatabaseError.h"
#include "database/Session.h"
#include "platform/Settings.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <libpq-fe.h>

using namespace praxo;
using praxo::test::TestDatabase;

namespace {

TEST(SessionTimeouts, LockedRowFailsAfterTheLockTimeout) {
    PRAXO_REQUIRE_DATABASE();
    TestDatabase db;
    OverrideSetting("LOCK_TIMEOUT", "150");
    OverrideSetting("STATEMENT_TIMEOUT", "5000");
    Session session;
    session.Connect(db.Keywords());
    // The limits are taken when connecting, so the overrides can go at once and the session keeps
    // its own. Cleared this early, they are also gone should a later check end the test.
    OverrideSetting("LOCK_TIMEOUT", {});
    OverrideSetting("STATEMENT_TIMEOUT", {});
    EXPECT_EQ(session.SelectOne("SHOW lock_timeout").toString(), "150ms");
    // The setting is in milliseconds; the server shows 5000 as 5s.
    EXPECT_EQ(session.SelectOne("SHOW statement_timeout").toString(), "5s");

    db.AdminExec("CREATE TABLE public.trava (id int PRIMARY KEY); INSERT INTO public.trava VALUES (1);"
                 "GRANT ALL ON public.trava TO PUBLIC");
    PGconn* other = db.ConnectAsHost(1);
    PQclear(PQexec(other, "BEGIN"));
    // FOR UPDATE holds the row until this transaction ends, so the session's UPDATE has to wait on
    // it.
    PGresult* locked = PQexec(other, "SELECT id FROM public.trava WHERE id = 1 FOR UPDATE");
    ASSERT_EQ(PQresultStatus(locked), PGRES_TUPLES_OK) << PQerrorMessage(other);
    PQclear(locked);

    QElapsedTimer clock;
    clock.start();
    try {
        session.Execute("UPDATE public.trava SET id = 2 WHERE id = 1");
        FAIL() << "the locked row was updated";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.SqlState(), "55P03") << e.what();
    }
    // Under the 5000 ms statement limit, so it was the 150 ms lock limit that ended the wait;
    // 55P03 above is the code for a lock not obtained.
    EXPECT_LT(clock.elapsed(), 4000);
    PQclear(PQexec(other, "ROLLBACK"));
}

TEST(SessionTimeouts, DefaultsApplyAndBadValuesAreRefused) {
    PRAXO_REQUIRE_DATABASE();
    TestDatabase db;
    {
        Session session;
        session.Connect(db.Keywords());
        EXPECT_EQ(session.SelectOne("SHOW lock_timeout").toString(), "10s");
        EXPECT_EQ(session.SelectOne("SHOW statement_timeout").toString(), "10min");
    }
    // Not a number, so Connect itself must fail rather than fall back to the default 10s.
    OverrideSetting("LOCK_TIMEOUT", "dez");
    Session session;
    EXPECT_THROW(session.Connect(db.Keywords()), Error);
    OverrideSetting("LOCK_TIMEOUT", {});
}

} // namespace

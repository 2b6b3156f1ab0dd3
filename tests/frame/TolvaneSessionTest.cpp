/*
 * These tests cover a library that works on the connection its host already holds.
 * SyncWithHostSession binds that handle to the data module's Database1, moves the marked rows of
 * praxo.praxo_session into Database1Params and sets the language from them; DBSync does this
 * behind the library's error handler. ConnectOwn is the other route, where the module logs in from
 * its own parameters and sets up role, date style and company. Most tests compare what the module
 * holds with what a direct libpq query on the host's connection sees.
 */
#include "database/DatabaseError.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "frame/tolvane/DBSync.h"
#include "frame/tolvane/TDataModule_Library.h"
#include "frame/tolvane/TolvaneLibrary.h"
#include "platform/HostPaths.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <libpq-fe.h>

using namespace praxo;

namespace {

// The ASSERT macros need a void function, and a failure leaves only this helper: the calling test
// carries on.
void exec(PGconn* conn, const char* sql) {
    PGresult* r = PQexec(conn, sql);
    ASSERT_TRUE(PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK) << PQresultErrorMessage(r);
    PQclear(r);
}

// The statement must return at least one row, since the first cell is read without checking the
// result.
int count(PGconn* conn, const char* sql) {
    PGresult* r = PQexec(conn, sql);
    const int n = atoi(PQgetvalue(r, 0, 0));
    PQclear(r);
    return n;
}

class TolvaneSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        db = std::make_unique<test::TestDatabase>();
        // Company 2 is neither default, 0 or 1, so a test that reads 2 knows it came from the
        // host.
        host = db->ConnectAsHost(2);
    }
    std::unique_ptr<test::TestDatabase> db;
    PGconn* host = nullptr;
};

TEST_F(TolvaneSessionTest, SessionRowsAreReadInOrderWithoutMarkerAndDeleted) {
    // The third column is the reading order and differs from the insertion order: LANGUAGE (1),
    // SERVER NAME (2), then the doubled marker (3). The marker is removed wherever it occurs, so
    // "*BDE*X*BDE*Y" becomes "XY". OUTRA has no marker and must survive.
    exec(host, "insert into praxo.praxo_session values "
               "('*BDE*SERVER NAME', 'servidor', 2), ('*BDE*LANGUAGE', '3', 1), "
               "('*BDE*X*BDE*Y', 'twice', 3), ('OUTRA', 'fica', 0)");
    TDataModule_Library dm;
    SyncWithHostSession(dm, host);

    EXPECT_EQ(dm.Database1Params.ToText(), "LANGUAGE=3\nSERVER NAME=servidor\nXY=twice");
    EXPECT_EQ(dm.siLangDispatcher_Main.ActiveLanguage, 3);
    // Languages count from 1 while the list counts from 0, so language 3 is entry 2.
    EXPECT_EQ(dm.siLangDispatcher_Main.Languages.at(dm.siLangDispatcher_Main.ActiveLanguage - 1), "English");
    EXPECT_EQ(count(host, "select count(*) from praxo.praxo_session where name like '*BDE*%'"), 0);
    EXPECT_EQ(count(host, "select count(*) from praxo.praxo_session"), 1);
    // The host's session is used as the host set it up: its company, not a default.
    EXPECT_FALSE(dm.Database1.OwnsHandle());
    EXPECT_EQ(EmpresaAtual(dm.Database1), 2);
}

TEST_F(TolvaneSessionTest, RebindingClosesTheQueriesOfTheSession) {
    TDataModule_Library dm;
    SyncWithHostSession(dm, host);
    // This query is still open when the module moves to another connection. Its result belongs to
    // the old session, so the rebind has to close it.
    Query open(dm.Database1);
    open.SQL = "select 1 as um";
    open.Open();
    {
        Query gone(dm.Database1);  // freed before the rebind: must not be touched
        gone.SQL = "select 2";
        gone.Open();
    }
    SyncWithHostSession(dm, db->ConnectAsHost(1));
    EXPECT_FALSE(open.Active());
    EXPECT_EQ(EmpresaAtual(dm.Database1), 1);
}

TEST_F(TolvaneSessionTest, LanguageFallsBackToOne) {
    // Text, an empty value and a fraction are all refused as a language: "2.5" gives 1, not a
    // truncated 2.
    for (const char* value : {"abc", "", "2.5"}) {
        // All passes share one host session, so each starts from an empty table.
        exec(host, "delete from praxo.praxo_session");
        const QByteArray sql = QByteArray("insert into praxo.praxo_session values ('*BDE*LANGUAGE', '") + value + "', 1)";
        exec(host, sql.constData());
        TDataModule_Library dm;
        SyncWithHostSession(dm, host);
        EXPECT_EQ(dm.siLangDispatcher_Main.ActiveLanguage, 1) << value;
    }
    TDataModule_Library empty;
    SyncWithHostSession(empty, host);  // no rows at all
    EXPECT_EQ(empty.Database1Params.Count(), 0);
    EXPECT_EQ(empty.siLangDispatcher_Main.ActiveLanguage, 1);
}

TEST_F(TolvaneSessionTest, OtherSessionsNeverSeeTheRows) {
    exec(host, "insert into praxo.praxo_session values ('*BDE*LANGUAGE', '3', 1)");
    PGconn* other = db->ConnectAsHost(1);
    EXPECT_EQ(count(other, "select count(*) from praxo.praxo_session"), 0);
    TDataModule_Library dm;
    // Syncing deletes marked rows, but only those its own session can see; the host's row is still
    // there afterwards.
    SyncWithHostSession(dm, other);
    EXPECT_EQ(count(host, "select count(*) from praxo.praxo_session"), 1);
}

TEST_F(TolvaneSessionTest, OwnConnectionSetsRoleNlsAndCompanyDefaultOne) {
    struct Case { const char* company; int expected; };
    // A null company means the parameter is not set at all. That and "abc" both give company 1,
    // while "7" is taken as it is.
    for (const Case& c : {Case{nullptr, 1}, Case{"abc", 1}, Case{"7", 7}}) {
        TDataModule_Library dm;
        dm.Database1Params.Set("SERVER NAME", db->ServerName());
        dm.Database1Params.Set("USER NAME", "praxo_app");
        if (c.company)
            dm.Database1Params.Set("DEFAULT COMPANY", c.company);
        dm.ConnectOwn();
        EXPECT_EQ(EmpresaAtual(dm.Database1), c.expected);
        // As the login is praxo_app, the role and the date style below can only come from the
        // setup done after connecting.
        EXPECT_EQ(dm.Database1.SelectOne("select current_role").toString(), "praxo_user");
        EXPECT_EQ(dm.Database1.SelectOne("select current_setting('DateStyle')").toString(), "ISO, DMY");
    }
}

TEST_F(TolvaneSessionTest, DBSyncRefusesNullAndBrokenHandlesThroughTheErrorHandler) {
    auto dialogs = std::make_shared<ScriptedDialogs>();
    SetDialogBackend(dialogs);
    TolvaneLibrary lib;
    lib.MainBlock();
    EXPECT_EQ(lib.App.Guard([&] { lib.DBSync(nullptr); }), ExportFailed);
    // libpq returns a connection object even when connecting fails, so this handle is not null and
    // takes the second refusal, not the first.
    PGconn* bad = PQconnectdb("host=/nonexistent-socket-dir port=1 dbname=x connect_timeout=1");
    EXPECT_EQ(lib.App.Guard([&] { lib.DBSync(bad); }), ExportFailed);
    // DBSync refused the handle, so it still belongs to the test, which has to free it.
    PQfinish(bad);
    ASSERT_EQ(dialogs->Shown().size(), 2u);
    EXPECT_TRUE(dialogs->Shown()[0].text.contains("handle nulo"));
    EXPECT_TRUE(dialogs->Shown()[1].text.contains("fechada ou inválida"));

    // A good handle afterwards binds normally; LibExit twice frees nothing the second time.
    EXPECT_EQ(lib.App.Guard([&] { lib.DBSync(host); }), ExportOk);
    // Company 2 is the fixture's host session, so the earlier refusals left nothing behind that
    // blocks a good handle.
    EXPECT_TRUE(lib.SessionReport().contains("company=2"));
    lib.LibExit();
    lib.LibExit();
    EXPECT_FALSE(lib.DataModule_Library);
    // A host that loads the library again after LibExit may get this same copy back (the
    // system keeps it loaded): its DBSync makes the library's objects again and binds.
    EXPECT_EQ(lib.App.Guard([&] { lib.DBSync(host); }), ExportOk);
    EXPECT_TRUE(lib.SessionReport().contains("company=2"));
    lib.LibExit();
    // This test installs the backend itself; the fixture has no TearDown to remove it.
    SetDialogBackend(nullptr);
}

TEST(TranslationFile, LoadedFromBesideTheHostWhenPresent) {
    QTemporaryDir dir;
    SetHostProgramDir(dir.path());
    {
        // The file is looked for when the module is constructed. With the directory still empty
        // the localizer stays inactive, and that is no error.
        TDataModule_Library dm;
        EXPECT_FALSE(dm.cxLocalizer.Active);
    }
    QFile ini(dir.path() + "/traducaodevexpress.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[English]\nsdxGridGroupByBox=Drag a column here\n[Portuguese]\nsdxGridGroupByBox=Arraste uma coluna aqui\n");
    // Closing flushes the text to disk before the next module reads it.
    ini.close();
    TDataModule_Library dm;
    EXPECT_TRUE(dm.cxLocalizer.Active);
    ASSERT_EQ(dm.cxLocalizer.Languages.size(), 2);
    // Both sections are listed as languages, but the texts in use are the Portuguese ones.
    EXPECT_EQ(dm.cxLocalizer.Texts.value("sdxGridGroupByBox"), "Arraste uma coluna aqui");
    SetHostProgramDir({});
}

} // namespace

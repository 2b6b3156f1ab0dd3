/*
 * These tests drive a library that opens its own database connection from a text of NAME=value
 * lines. The fixture runs MainBlock first, then DBSyncXE parses the text into DBXParams and
 * connects, after which SetEmpresa can change the company of the live session. Errors are observed
 * through App.Guard, which turns them into ExportFailed and a scripted dialog. The last tests use
 * TGlobal_Library without the library around it, for its own opening, its offline mode and its log
 * files. The dialog backend, clock and program directory are process-wide, so whichever test sets
 * one resets it.
 */
#include "database/SessionRoutines.h"
#include "frame/tolvane2/Tolvane2Library.h"
#include "platform/Clock.h"
#include "platform/HostPaths.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace praxo;

namespace {

// Only the first equals sign separates name from value: "server name=host=/x dbname=y" gives
// "host=/x dbname=y". Lines may end in CR LF, CR or LF, and an absent name reads as an empty
// string.
TEST(ConnectionText, NamesMatchWithoutCaseUpToTheFirstEquals) {
    const QString text = "server name=host=/x dbname=y\r\nUSER NAME=ana\rPassword=a=b\nIGNORED\nDEFAULT COMPANY=3";
    EXPECT_EQ(ConnectionTextValue(text, "SERVER NAME"), "host=/x dbname=y");
    EXPECT_EQ(ConnectionTextValue(text, "USER NAME"), "ana");
    EXPECT_EQ(ConnectionTextValue(text, "PASSWORD"), "a=b");
    EXPECT_EQ(ConnectionTextValue(text, "DEFAULT COMPANY"), "3");
    EXPECT_EQ(ConnectionTextValue(text, "LANGUAGE"), "");
}

class Tolvane2SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        db = std::make_unique<test::TestDatabase>();
        dialogs = std::make_shared<ScriptedDialogs>();
        SetDialogBackend(dialogs);
        lib.MainBlock();
    }
    void TearDown() override { SetDialogBackend(nullptr); }
    // The text ends in a line break, so extra starts a line of its own and may be empty.
    QString text(const QString& extra) const {
        return "SERVER NAME=" + db->ServerName() + "\r\nUSER NAME=praxo_app\r\n" + extra;
    }
    // Members are destroyed in reverse order, so lib goes before the test database its connection
    // points to.
    std::unique_ptr<test::TestDatabase> db;
    std::shared_ptr<ScriptedDialogs> dialogs;
    Tolvane2Library lib;
};

TEST_F(Tolvane2SessionTest, CompanyComesFromTheTextAndDefaultsToZero) {
    lib.DBSyncXE(text("DEFAULT COMPANY=2"));
    EXPECT_EQ(EmpresaAtual(lib.Global_Library->DBXConnection), 2);
    // The login is praxo_app, so this answer shows that the role was switched after connecting.
    EXPECT_EQ(lib.Global_Library->DBXConnection.SelectOne("select current_role").toString(), "praxo_user");

    Tolvane2Library other;
    other.MainBlock();
    other.Global_Library->DBXParams.Set("DEFAULT COMPANY", "5");  // a stale value goes away
    other.DBSyncXE(text(""));
    EXPECT_FALSE(other.Global_Library->DBXParams.Has("DEFAULT COMPANY"));
    EXPECT_EQ(EmpresaAtual(other.Global_Library->DBXConnection), 0);
}

TEST_F(Tolvane2SessionTest, SetEmpresaSwitchesTheSessionCompanyOnly) {
    lib.DBSyncXE(text("DEFAULT COMPANY=1"));
    lib.SetEmpresa(2.0);
    EXPECT_EQ(EmpresaAtual(lib.Global_Library->DBXConnection), 2);
    // The parameter keeps the company given at connection time. After SetEmpresa the two differ,
    // and only the session tells the current one.
    EXPECT_EQ(lib.Global_Library->DBXParams.Value("DEFAULT COMPANY"), "1");
    EXPECT_TRUE(lib.SessionReport().contains("company=2"));
}

TEST_F(Tolvane2SessionTest, BadConnectionTextsAreClearErrorsWithoutThePassword) {
    EXPECT_EQ(lib.App.Guard([&] { lib.DBSyncXE("USER NAME=praxo_app\nPASSWORD=hunter2"); }), ExportFailed);
    // This text does have a server name, so it gets as far as connecting. The missing directory
    // makes that fail, and the timeout bounds the wait.
    EXPECT_EQ(lib.App.Guard([&] {
        lib.DBSyncXE("SERVER NAME=host=/nonexistent-dir port=1 dbname=x connect_timeout=1\nPASSWORD=hunter2");
    }), ExportFailed);
    // Each failure shows exactly one box; the assertion also guards the indexing below.
    ASSERT_EQ(dialogs->Shown().size(), 2u);
    EXPECT_TRUE(dialogs->Shown()[0].text.contains("SERVER NAME"));
    EXPECT_TRUE(dialogs->Shown()[1].text.startsWith("Não foi possível conectar"));
    for (const auto& shown : dialogs->Shown())
        EXPECT_FALSE(shown.text.contains("hunter2") || shown.detail.contains("hunter2"));
    EXPECT_EQ(lib.Global_Library->DBXParams.ToMaskedText().count("hunter2"), 0);
}

TEST_F(Tolvane2SessionTest, LibExitTwiceFreesNothingTheSecondTime) {
    lib.DBSyncXE(text(""));
    lib.LibExit();
    EXPECT_EQ(lib.Global_Library, nullptr);
    lib.LibExit();
    // After LibExit there is no Global_Library, and the call must end as a reported error rather
    // than use the null pointer.
    EXPECT_EQ(lib.App.Guard([&] { lib.SetEmpresa(1); }), ExportFailed);
}

TEST(GlobalLibrary, OwnConnectionDefaultsToCompanyZeroAndSkipsSetupOffline) {
    PRAXO_REQUIRE_DATABASE();
    test::TestDatabase db;
    TGlobal_Library global;
    global.DBXParams.Set("Database", db.ServerName());
    global.DBXParams.Set("User_Name", "praxo_app");
    global.Open();
    EXPECT_EQ(EmpresaAtual(global.DBXConnection), 0);
    global.Open();  // already open: nothing happens
    global.Close();

    // The connection was closed first because Open does nothing on an open one. Offline, the role
    // stays the login's praxo_app, which shows that the session setup was skipped.
    global.ePDVOFFLine = true;
    global.Open();
    EXPECT_EQ(global.DBXConnection.SelectOne("select current_role").toString(), "praxo_app");

    // The thread parameters are worked out again at each call: offline they carry a user of their
    // own, and with the flag cleared the user comes from DBXParams again.
    global.SQLconectionThreadsBeforeConnect();
    EXPECT_EQ(global.ThreadsParams.Value("User_Name"), "PRAXO$PDV");
    EXPECT_EQ(global.ThreadsParams.Value("EnableBCD"), "False");
    global.ePDVOFFLine = false;
    global.SQLconectionThreadsBeforeConnect();
    EXPECT_EQ(global.ThreadsParams.Value("User_Name"), "praxo_app");
}

TEST(SaveLog, WritesDatedLinesAndMarkers) {
    QTemporaryDir dir;
    SetHostProgramDir(dir.path());
    // The fixed clock decides both names and lines: 5 March 2024 becomes 240305 in the file name
    // and 05/03/2024 in the line.
    SetLocalClock([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 8, 7)); });
    TGlobal_Library global;
    // Lines starting with INICIO or FIM are written without a date, and FIM adds a blank line to
    // part one run from the next. An empty second argument selects the Notificacoes_ file;
    // "Remessa" gives Remessa240305.txt, with no underscore.
    global.SaveLog("INICIO do processo", "");
    global.SaveLog("titulo 12 enviado", "");
    global.SaveLog("FIM do processo", "");
    global.SaveLog("outro", "Remessa");

    QFile log(dir.path() + "/LogPDV/Notificacoes_240305.txt");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), QByteArray("INICIO do processo\n05/03/2024 09:08:07 - titulo 12 enviado\nFIM do processo\n\n"));
    EXPECT_TRUE(QFile::exists(dir.path() + "/LogPDV/Remessa240305.txt"));
    SetLocalClock({});
    SetHostProgramDir({});
}

} // namespace

/*
 * Checks that a modal form opens only while the workstation and server clocks are at most three
 * hours apart, and whether the form is freed on each path. The fixture swaps the presenter's two
 * show functions for counters, so no window appears, and scripted dialogs record the warnings.
 * Each fixture test that depends on the offset sets the local clock before calling
 * MostraFormulario, then reads the counters and the flag ProbeForm sets when destroyed.
 */
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "frame/common/MostraFormulario.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"
#include "support/QtTestEnvironment.h"
#include "support/TestDatabase.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace praxo;

namespace {

TEST(ServerClockAgrees, ThreeHoursEitherWayIsTheLimit) {
    const QDateTime local(QDate(2024, 3, 5), QTime(12, 0, 0));
    // The limit is inclusive on both sides: 10800 seconds agree, 10801 do not.
    struct Case { qint64 serverOffsetSecs; bool agrees; };
    const Case cases[] = {
        {0, true},
        {2 * 3600 + 59 * 60, true},       // 2h59 ahead
        {3 * 3600, true},                 // exactly 0.125 day ahead
        {-3 * 3600, true},                // exactly 0.125 day behind
        {3 * 3600 + 1, false},            // 3h and 1 second ahead
        {-(3 * 3600 + 60), false},        // 3h01 behind
        {-30 * 86400, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServerClockAgrees(local.addSecs(c.serverOffsetSecs), local), c.agrees) << c.serverOffsetSecs;
}

// A form that tells when it is freed.
class ProbeForm : public QWidget {
public:
    explicit ProbeForm(bool* freed) : freed_(freed) {}
    ~ProbeForm() override { *freed_ = true; }
private:
    // Belongs to the test and must outlive the form, because the destructor writes through it.
    bool* freed_;
};

class MostraFormularioTest : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        test::EnsureQtApplication();
        db = std::make_unique<test::TestDatabase>();
        session.Adopt(db->ConnectAsHost());
        dialogs = std::make_shared<ScriptedDialogs>();
        SetDialogBackend(dialogs);
        // Copied before the functions are replaced: the lambdas capture this fixture and must not
        // stay installed after it is gone.
        saved = CurrentFormPresenter();
        CurrentFormPresenter().ShowModal = [this](QWidget&) { ++modalShows; };
        CurrentFormPresenter().ShowModeless = [this](QWidget&) { ++modelessShows; };
    }
    void TearDown() override {
        // Without db, SetUp stopped before filling saved, and restoring it would install an empty
        // presenter.
        if (!db)
            return;
        CurrentFormPresenter() = saved;
        SetLocalClock({});
        SetDialogBackend(nullptr);
    }
    // The workstation runs `offset` seconds away from the server.
    void localClockOffBy(qint64 offset) {
        // The server time is read once, so the local clock stands still at that time plus the
        // offset. A positive offset puts the workstation ahead.
        const QDateTime server = DataHoraServidor(session);
        SetLocalClock([server, offset] { return server.addSecs(offset); });
    }

    std::unique_ptr<test::TestDatabase> db;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
    FormPresenter saved;
    int modalShows = 0, modelessShows = 0;
};

TEST_F(MostraFormularioTest, ModalFormOpensWithinThreeHoursAndIsFreedAfterwards) {
    localClockOffBy(-(2 * 3600 + 59 * 60));  // server 2h59 ahead of the workstation
    bool freed = false;
    MostraFormulario(new ProbeForm(&freed), true, session);
    EXPECT_EQ(modalShows, 1);
    EXPECT_TRUE(freed);
    EXPECT_TRUE(dialogs->Shown().empty());
}

TEST_F(MostraFormularioTest, ModalFormIsRefusedAndFreedWhenClocksDiffer) {
    localClockOffBy(3 * 3600 + 60);  // server 3h01 behind
    bool freed = false;
    MostraFormulario(new ProbeForm(&freed), true, session);
    EXPECT_EQ(modalShows, 0);
    EXPECT_TRUE(freed);
    ASSERT_EQ(dialogs->Shown().size(), 1u);
    EXPECT_EQ(dialogs->Shown()[0].text, QString::fromUtf8(ClockMismatchMessage));
    EXPECT_EQ(dialogs->Shown()[0].caption, CaptionFor(MessageKind::Warning));
}

TEST_F(MostraFormularioTest, ModelessFormOpensWhateverTheClocksSayAndStaysAlive) {
    // Ten days is far past the limit, yet a modeless form is not refused. It is still alive on
    // return, so the test deletes it.
    localClockOffBy(10 * 86400);
    bool freed = false;
    auto* form = new ProbeForm(&freed);
    MostraFormulario(form, false, session);
    EXPECT_EQ(modelessShows, 1);
    EXPECT_FALSE(freed);
    delete form;
}

TEST_F(MostraFormularioTest, ServerTimeFailureRaisesBeforeShowingAndLeavesTheForm) {
    Session closed;
    bool freed = false;
    auto* form = new ProbeForm(&freed);
    // The unconnected session cannot give the server time. The exception leaves before the form is
    // shown or freed, so the caller still has to delete it.
    EXPECT_THROW(MostraFormulario(form, true, closed), Error);
    EXPECT_EQ(modalShows, 0);
    EXPECT_FALSE(freed);
    delete form;
}

} // namespace

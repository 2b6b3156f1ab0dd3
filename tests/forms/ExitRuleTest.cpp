// The exit-rule helper as a clerk meets it: a refused value keeps the focus in its field
// however often the clerk tries to leave it, and an accepted one lets the focus go.
#include "FormsTestSupport.h"

#include "forms/base/ExitRule.h"
#include "forms/base/FormErrors.h"
#include "platform/Errors.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace praxo {
namespace {

class ExitRuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::StartQt();
        // Counts the refusals instead of showing them, so no message window takes the focus away
        // from the field under test.
        SetFormErrorHandler([this](const std::exception&) { ++shown; });
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        code = new QLineEdit;
        next = new QLineEdit;
        layout->addWidget(code);
        layout->addWidget(next);
        // Qt emits editingFinished on Return and when the edit loses the focus, so leaving with
        // Tab is enough to run the rule.
        QObject::connect(code, &QLineEdit::editingFinished, code, [this] {
            RunExitRule(code, [this] {
                ++runs;
                if (code->text() != QLatin1String("10"))
                    throw Error(QStringLiteral("Código inválido!"));
            });
        });
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        code->setFocus();
        QApplication::processEvents();
    }
    // The handler captures the fixture and must be gone before the fixture is destroyed.
    void TearDown() override { SetFormErrorHandler({}); }

    void leaveWithTab() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        // A second pass delivers the events that were posted while the first one ran.
        QApplication::processEvents();
    }

    // Owns both edits, which the layout made its children.
    std::unique_ptr<QWidget> window;
    QLineEdit* code = nullptr;
    QLineEdit* next = nullptr;
    int runs = 0;
    int shown = 0;
};

TEST_F(ExitRuleTest, ARefusedValueKeepsTheFocusAtEveryTryToLeaveIt) {
    QTest::keyClicks(code, QStringLiteral("99"));
    // Each try must cost exactly one run and one message: after the second, both counters stand at
    // 2. A rule that ran again while the focus was being put back would push them ahead of the
    // attempt number.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        leaveWithTab();
        EXPECT_EQ(QApplication::focusWidget(), code) << "attempt " << attempt;
        EXPECT_EQ(runs, attempt);
        EXPECT_EQ(shown, attempt);
    }
    EXPECT_EQ(code->text(), QStringLiteral("99"));
    // Without the selection the new digits would be added to the 99 still standing in the field,
    // and the rule would refuse again.
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("10"));
    leaveWithTab();
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(shown, 3);
}

} // namespace
} // namespace praxo

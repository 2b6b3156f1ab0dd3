/*
 * Checks the numeric edit from its parser to its behaviour in a window, under a Brazilian default
 * locale where the comma is the decimal separator. The first tests set text or value directly. The
 * later ones send key presses and watch the text, the range callback and the focus.
 */
#include "forms/base/TNumEdit.h"
#include "FormsTestSupport.h"

#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

using namespace praxo;

namespace {

class NumEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::StartQt();
        // Saved before the default is changed, so that TearDown can restore it.
        before_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    // What the other tests of this process run under is given back.
    void TearDown() override { QLocale::setDefault(before_); }
    QLocale before_;
};

struct ParseCase {
    const char* text;
    double value;
};

TEST_F(NumEditTest, ParsesDigitsTheFirstSeparatorAndALeadingMinus) {
    // Dots are dropped and the first comma is the separator, so 12,3,4 reads as 12.34. A minus
    // counts only as the very first character: " -5" gives 5.
    const ParseCase cases[] = {
        {"-1.234,50", -1234.5}, {"1-2", 12}, {",", 0}, {"abc", 0}, {"", 0},
        {"12,3,4", 12.34},      {"-0", 0},   {"1.000.000,01", 1000000.01}, {" -5", 5},
    };
    for (const ParseCase& c : cases)
        EXPECT_DOUBLE_EQ(TNumEdit::ParseText(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST_F(NumEditTest, ShowsPlainWhileFocusedAndSeparatorsOtherwise) {
    TNumEdit edit;
    edit.SetValue(1234.5);
    EXPECT_EQ(edit.text(), "1234,50");
    EXPECT_EQ(edit.DisplayText(), "1.234,50");
    edit.SetShowSeparator(false);
    EXPECT_EQ(edit.DisplayText(), "1234,50");
    edit.SetDecimals(0);
    // With no decimals 1234.5 is rounded for display and becomes 1235.
    EXPECT_EQ(edit.text(), "1235");
}

TEST_F(NumEditTest, ATextEqualToTheControlNameReadsZero) {
    TNumEdit edit;
    edit.setObjectName("NumEdit1");
    // Text that merely repeats the control's name is taken as no number, although it ends in a
    // digit.
    edit.setText("NumEdit1");
    EXPECT_EQ(edit.Value(), 0);
}

TEST_F(NumEditTest, KeysKeepTheTextANumber) {
    TNumEdit edit;
    edit.show();
    edit.setFocus();
    edit.setText("12");
    edit.setCursorPosition(2);
    QTest::keyClicks(&edit, "x.");  // a letter is refused, a full stop becomes the comma
    EXPECT_EQ(edit.text(), "12,");
    // The 5 would be a third decimal and is refused.
    QTest::keyClicks(&edit, "345");  // at most two decimals
    EXPECT_EQ(edit.text(), "12,34");

    edit.setText("5");
    edit.setCursorPosition(1);
    QTest::keyClick(&edit, '-');
    EXPECT_EQ(edit.text(), "-5");
    QTest::keyClick(&edit, '-');
    EXPECT_EQ(edit.text(), "5");  // pressing minus twice gives the positive value back

    edit.SetDecimals(0);
    edit.setText("7");
    edit.setCursorPosition(1);
    QTest::keyClick(&edit, ',');
    EXPECT_EQ(edit.text(), "7");  // no separator without decimals
}

TEST_F(NumEditTest, LeavingOutOfRangeKeepsTheUserInTheControl) {
    QWidget window;
    auto* edit = new TNumEdit(&window);
    auto* other = new QLineEdit(&window);
    edit->MinValue = 1;
    edit->MaxValue = 10;
    int raised = 0;
    edit->OnOutOfRange = [&](TNumEdit&) { ++raised; };
    window.show();
    edit->setFocus();
    // Zero lies below MinValue, so Tab raises the callback once and the focus does not move on.
    edit->SetValue(0);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(other->hasFocus());

    edit->SetValue(5);
    EXPECT_TRUE(edit->InRange());
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(raised, 1);
}

} // namespace

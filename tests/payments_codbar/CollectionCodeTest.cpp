// Collection codes of bills and taxes: the check digit by the value identifier's modulus,
// the four blocks, the amount and the due date by segment.
#include "payments/codbar/CollectionCode.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

using namespace praxo::codbar;

namespace {

// Identifier 6 in position 3 means modulus 10: weights 2 and 1 from the right, digits of the
// products added, give 56, so position 4 holds 4. The amount is at 5-15 and, in this segment, the
// date at 20-27.
const QString kModulus10 = QStringLiteral("83640000001234500002024031500000000000000000");
// Identifier 8 means modulus 11: the weighted sum is 269, 269 mod 11 is 5, and 11 - 5 = 6 in
// position 4.
const QString kModulus11 = QStringLiteral("86860000001234500000000202403150000000000000");

// Shows the four blocks the way a bill prints them, 11 digits of the barcode and the block's own
// digit, so that one comparison covers all four.
QString blocksOf(const CollectionCode& code) {
    QStringList blocks;
    for (int i = 0; i < 4; ++i) blocks << code.Block(i).toString();
    return blocks.join(u' ');
}

TEST(CollectionCode, TheTwoModuliByHand) {
    // The blocks use the modulus of the whole code. In the second code, block 1 sums to 122, which
    // leaves 1; 11 - 1 is 10, too long for one digit, and 0 is written. Block 2 sums to 70, leaves
    // 4 and gets 7.
    struct { QString code; int modulus; QString blocks; QDate due; } cases[] = {
        {kModulus10, 10, QStringLiteral("836400000011 234500002022 403150000004 000000000000"), QDate(2024, 3, 15)},
        // segment 6: the date sits at 24-31
        {kModulus11, 11, QStringLiteral("868600000010 234500000007 020240315000 000000000000"), QDate(2024, 3, 15)},
    };
    for (const auto& c : cases) {
        CollectionCode code;
        ASSERT_TRUE(DecomposeCollection(c.code, QDate(2024, 1, 1), code)) << c.code.toStdString();
        EXPECT_EQ(code.modulus, c.modulus);
        EXPECT_EQ(blocksOf(code), c.blocks);
        EXPECT_EQ(code.cents, 12345);
        EXPECT_EQ(code.due, c.due);
        EXPECT_EQ(code.Barcode(), c.code);
    }
}

TEST(CollectionCode, RefusedCodes) {
    // Indexes count from 0 and reported positions from 1: index 3 is position 4, index 20 is
    // position 21.
    QString wrongDigit = kModulus11;
    wrongDigit[3] = u'7';
    QString letter = kModulus10;
    letter[20] = u'A';
    struct { QString code; Fault fault; int position; } cases[] = {
        {kModulus10.left(43), Fault::Length, 0},   // 43 digits are not a code
        {kModulus10 + u'0', Fault::Length, 0},
        {wrongDigit, Fault::CheckDigit, 4},
        {letter, Fault::NotDigit, 21},             // letters are not skipped
    };
    for (const auto& c : cases) {
        CollectionCode code;
        // No cut amount can be negative, so -1 still standing after the call shows that the
        // refused code wrote no amount.
        code.cents = -1;
        const Check check = DecomposeCollection(c.code, QDate(), code);
        EXPECT_EQ(check.fault, c.fault) << c.code.toStdString();
        EXPECT_EQ(check.position, c.position);
        EXPECT_EQ(code.cents, -1) << "a refused code fills nothing";
    }
}

TEST(CollectionCode, DueDateOnlyWhenRealAndNotBeforeIssue) {
    QString badMonth = kModulus10;
    badMonth.replace(19, 8, QStringLiteral("20241315"));
    // A date equal to the issue is kept, one day earlier is dropped, and month 13 is no date.
    // Without an issue date the lower test against it falls away.
    struct { QString code; QDate emission; QDate due; } cases[] = {
        {kModulus10, QDate(2024, 3, 15), QDate(2024, 3, 15)},
        {kModulus10, QDate(2024, 3, 16), QDate()},
        {kModulus10, QDate(), QDate(2024, 3, 15)},
        {badMonth, QDate(), QDate()},
        {kModulus10.left(43), QDate(), QDate()},
    };
    for (const auto& c : cases) EXPECT_EQ(CollectionDueDate(c.code, c.emission), c.due) << c.code.toStdString();
}

// Eight digits of a free field that happen to make a real date far from any bill are no due
// date: none before 2000, none more than ten years after the issue (after today without one).
TEST(CollectionCode, ADateNoBillIsDueOnIsNoDueDate) {
    // Today is pinned so that the ten-year limit without an issue date falls on 2036-12-28, itself
    // still accepted.
    praxo::SetLocalClock([] { return QDateTime(QDate(2026, 12, 28), QTime(10, 0)); });
    // Writes the date over the old one without recomputing position 4. With 20000101 the digit
    // ought to be 0 and stays 4, yet the date is expected back: CollectionDueDate does not depend
    // on the check digit.
    const auto at = [](const QString& code, int from, const char* digits) {
        QString c = code;
        c.replace(from, 8, QString::fromLatin1(digits));
        return c;
    };
    // The last two rows show that a given issue date moves the limit: 2034-03-02 would pass if
    // counted from the pinned today.
    struct { QString code; QDate emission; QDate due; } cases[] = {
        {at(kModulus10, 19, "34130615"), QDate(), QDate()},
        {at(kModulus10, 19, "91170228"), QDate(), QDate()},
        {at(kModulus11, 23, "94170101"), QDate(), QDate()},
        {at(kModulus10, 19, "19991231"), QDate(), QDate()},
        {at(kModulus10, 19, "20000101"), QDate(), QDate(2000, 1, 1)},
        {at(kModulus10, 19, "20361228"), QDate(), QDate(2036, 12, 28)},
        {at(kModulus10, 19, "20361229"), QDate(), QDate()},
        {at(kModulus10, 19, "20340301"), QDate(2024, 3, 1), QDate(2034, 3, 1)},
        {at(kModulus10, 19, "20340302"), QDate(2024, 3, 1), QDate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CollectionDueDate(c.code, c.emission), c.due) << c.code.toStdString();
    // The clock is shared by the whole program and must not stay pinned for later tests. The
    // checks above are EXPECT, which does not return, so this line is reached even when one fails.
    praxo::SetLocalClock({});
}

TEST(CollectionCode, LineOfFourBlocks) {
    // The digits of the blocks stand at 12, 24, 36 and 48; dropping them leaves the 44 digits of
    // the barcode.
    const QString line = QStringLiteral("836400000011234500002022403150000004000000000000");
    CollectionCode code;
    ASSERT_TRUE(DecomposeCollectionLine(line, QDate(), code));
    EXPECT_EQ(code.Barcode(), kModulus10);

    QString badBlock = line;
    badBlock[23] = u'3';  // block 2's own digit
    Check check = DecomposeCollectionLine(badBlock, QDate(), code);
    EXPECT_EQ(check.fault, Fault::CheckDigit);
    EXPECT_EQ(check.position, 24);
    EXPECT_EQ(MessageOf(CodeKind::CollectionLine, check, badBlock), QStringLiteral("Atenção! Dígito Verificardo não confere!"));
    EXPECT_EQ(DecomposeCollectionLine(line.left(47), QDate(), code).fault, Fault::Length);

    // The second argument is the value identifier that picks the modulus. For 83640000001 the
    // modulus 10 sum is 19, so the digit is 1; 2 is refused, and so is a block of 11 characters.
    EXPECT_TRUE(CollectionBlockMatches(u"836400000011", u'6'));
    EXPECT_FALSE(CollectionBlockMatches(u"836400000012", u'6'));
    EXPECT_FALSE(CollectionBlockMatches(u"83640000001", u'6'));
}

} // namespace

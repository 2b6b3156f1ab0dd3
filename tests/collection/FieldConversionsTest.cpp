// The field conversions every reader shares: text, number, amount, the three date formats
// with the two-digit-year window, fields past the end of a short line, record-type tests.
#include "collection/readers/FieldConversions.h"
#include "collection/readers/ReaderDescription.h"
#include "collection/readers/ReturnFile.h"

#include <gtest/gtest.h>

using namespace praxo::readers;

namespace {

// A fixed day, passed in to the conversions that need one, keeps the expected centuries the same
// in whatever year the tests run.
const QDate kToday(2026, 1, 20);

TEST(ReaderConversions, FieldsPastTheEndOfTheLineAreEmpty) {
    const QByteArray line = "1234567890";
    EXPECT_EQ(FieldBytes(line, 1, 4), QByteArrayView("1234"));
    EXPECT_EQ(FieldBytes(line, 8, 6), QByteArrayView("890"));   // cut where the line ends
    EXPECT_TRUE(FieldBytes(line, 11, 2).isEmpty());              // wholly past the end
    // Columns count from 1, so a start of 0 names no column and gives nothing, not the first byte.
    EXPECT_TRUE(FieldBytes(line, 0, 2).isEmpty());
    EXPECT_EQ(NumberOf(FieldBytes(line, 20, 5)), 0);
    EXPECT_EQ(TextOf(FieldBytes(line, 20, 5)), QString());
    EXPECT_FALSE(DateDDMMYY(FieldBytes(line, 20, 6), kToday).isValid());
}

TEST(ReaderConversions, TextIsTrimmedOfBlanksAndControlCharacters) {
    EXPECT_EQ(TextOf("  ABC 12 \t\r"), QStringLiteral("ABC 12"));
    EXPECT_EQ(TextOf("\x01\x1f" "X"), QStringLiteral("X"));
    // Windows-1252 bytes become their letters.
    EXPECT_EQ(TextOf("S\xc3O PAULO"), QStringLiteral("SÃO PAULO"));
}

TEST(ReaderConversions, NumbersThatDoNotConvertCountZero) {
    // A field converts whole or counts zero: 12A45 is not cut down to 12. Comma and point both
    // serve as the decimal mark, but need a digit on each side. Sixteen nines lie above 2^53,
    // where doubles are 2 apart, so the nearest one is 1e16.
    const struct { const char* text; double value; } cases[] = {
        {"000000000012345", 12345}, {"  42  ", 42}, {"", 0}, {"      ", 0}, {"12A45", 0}, {"12 45", 0},
        {"-15", -15}, {"+7", 7}, {"1,5", 1.5}, {"1.5", 1.5}, {"1.", 0}, {".5", 0}, {"ABC", 0},
        {"123456789012345", 123456789012345.0}, {"999999999999999", 999999999999999.0},
        {"9999999999999999", 1e16}, {"00000000000000000000123", 123}, {"0000000000000001234X", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberOf(c.text), c.value) << c.text;
}

// A buffer kept from line to line gets what TextOf gives, null and empty alike, whatever it
// held before.
TEST(ReaderConversions, TextIntoAKeptBufferIsTextOf) {
    const QByteArray line = "  COMPANHIA 01  ";
    const QByteArray longText(300, 'Z');
    // The \x01 literal is split from AB because A and B would otherwise be read as further hex
    // digits of the escape.
    const QByteArrayView cases[] = {
        line, FieldBytes(line, 3, 9), QByteArrayView("S\xc3O PAULO"), QByteArrayView("X"), QByteArrayView("   "),
        FieldBytes(line, 40, 5), QByteArrayView(""), QByteArrayView("\x01" "AB\t"), longText,
    };
    // Declared outside the loop so that each case starts with the text of the one before; the
    // blank case after X would show a leftover.
    QString kept;
    for (const QByteArrayView text : cases) {
        TextInto(text, kept);
        EXPECT_EQ(kept, TextOf(text)) << text.toByteArray().constData();
        // QString's == treats null and empty as equal, so nullness needs its own check.
        EXPECT_EQ(kept.isNull(), TextOf(text).isNull()) << text.toByteArray().constData();
    }
}

TEST(ReaderConversions, AmountsCarryTwoImpliedDecimalsToTheCent) {
    EXPECT_DOUBLE_EQ(AmountOf("0000000012345"), 123.45);
    // EXPECT_DOUBLE_EQ lets a few last-place units pass; this exact comparison does not, so an
    // amount summed or scaled in several rounded steps could fail here.
    EXPECT_EQ(AmountOf("0000000012345"), 12345 / 100.0);  // the nearest double, once
    EXPECT_EQ(AmountOf("0000000000001"), 0.01);
    EXPECT_EQ(AmountOf("00000001500X0"), 0);              // letters: not a number
    EXPECT_EQ(AmountOf(""), 0);
}

TEST(ReaderConversions, TwoDigitYearsFallInTheHundredYearsFromFiftyYearsAgo) {
    // In 2026 the window is 1976-2075.
    EXPECT_EQ(DateDDMMYY("311225", kToday), QDate(2025, 12, 31));
    // The two edges of the window: 2026 - 50 = 1976, so 76 is its first year and 75, a year short
    // of it, moves on to 2075.
    EXPECT_EQ(DateDDMMYY("010176", kToday), QDate(1976, 1, 1));
    EXPECT_EQ(DateDDMMYY("010175", kToday), QDate(2075, 1, 1));
    // The century must be settled before the day is checked: 2000 has a 29 February, 1900 has
    // none.
    EXPECT_EQ(DateDDMMYY("290200", kToday), QDate(2000, 2, 29));
    EXPECT_EQ(CenturyWindowYear(0, 2026), 2000);
    EXPECT_EQ(CenturyWindowYear(99, 2026), 1999);
    EXPECT_EQ(CenturyWindowYear(50, 2100), 2050);   // pivot 2050 itself is inside
    // 2049 falls below the pivot 2100 - 50 = 2050, so it moves on a hundred years.
    EXPECT_EQ(CenturyWindowYear(49, 2100), 2149);
}

TEST(ReaderConversions, TextsThatAreNoDateStayNull) {
    // 290225 fails because 2025 is no leap year, and the blank in " 10125" is not taken as a zero.
    for (const char* text : {"000000", "      ", "", "320126", "011326", "290225", "1225", "12A225", " 10125"})
        EXPECT_FALSE(DateDDMMYY(text, kToday).isValid()) << text;
    EXPECT_EQ(DateDDMMYYYY("15012026"), QDate(2026, 1, 15));
    EXPECT_FALSE(DateDDMMYYYY("00000000").isValid());
    EXPECT_FALSE(DateDDMMYYYY("150126").isValid());
    EXPECT_EQ(DateYYYYMMDD("20260115"), QDate(2026, 1, 15));
    EXPECT_FALSE(DateYYYYMMDD("20261315").isValid());
}

TEST(ReaderConversions, OnlyTheTestedColumnsDecideTheRecordType) {
    const RecordTest detail{{1, 1}, {"1"}};
    EXPECT_TRUE(detail.Matches("1abc"));
    // The line is not trimmed first: the blank pushes the 1 into column 2.
    EXPECT_FALSE(detail.Matches(" 1abc"));
    EXPECT_FALSE(detail.Matches("0123"));
    EXPECT_FALSE(detail.Matches(""));
    const RecordTest header{{1, 2}, {"02"}};
    EXPECT_TRUE(header.Matches("02RETORNO"));
    EXPECT_FALSE(header.Matches("01REMESSA"));
}

TEST(ReaderConversions, LinesEndWithCrLfLfOrCr) {
    // CR LF counts as one line end, and the last line needs none.
    const ReturnFile f = ReturnFile::FromBytes("a\r\nb\nc\rd");
    ASSERT_EQ(f.LineCount(), 4);
    EXPECT_EQ(f.Line(0), QByteArrayView("a"));
    EXPECT_EQ(f.Line(3), QByteArrayView("d"));
    EXPECT_EQ(ReturnFile::FromBytes("").LineCount(), 0);
    EXPECT_EQ(ReturnFile::FromBytes("x\r\n").LineCount(), 1);
    // Empty lines still count, while the end after the last line opens no further one.
    EXPECT_EQ(ReturnFile::FromBytes("\r\n\r\n").LineCount(), 2);
}

} // namespace

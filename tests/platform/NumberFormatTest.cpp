// Display masks as the reports and screens write amounts.
#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

// A 0 in the mask forces a digit and a # does not: 123 under 000000 gains three leading zeros,
// while 0.5 under #.00 starts at the comma.
TEST(NumberFormat, MasksGroupAndRoundLikeTheScreens)
{
    // 1234.5 lies exactly halfway and must give 1.235 under #,##0; rounding to even would give
    // 1.234. A value that rounds to zero loses its minus, as -0.001 does.
    const struct {
        const char* mask;
        double value;
        const char* text;
    } casos[] = {
        {"##,##0.00", 1234.5, "1.234,50"},
        {"##,##0.00", 0, "0,00"},
        {"##,##0.00", 1234567.891, "1.234.567,89"},
        {"##,##0.00", -1234.5, "-1.234,50"},
        {"##,##0.00", -0.001, "0,00"},
        {",0.00", 999.995, "1.000,00"},
        {",0.0000", 0.12345, "0,1235"},
        {"0.00", 1234.5, "1234,50"},
        {"###,###,##0.00", 100, "100,00"},
        {"#,##0", 1234.5, "1.235"},
        {"000000", 123, "000123"},
        {"#.00", 0.5, ",50"},
        {",0", 1500, "1.500"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(praxo::FormatFloat(QString::fromLatin1(c.mask), c.value), QString::fromLatin1(c.text)) << c.mask << " " << c.value;
}

TEST(NumberFormat, TextAroundTheDigitsAndTheNegativeSection)
{
    // Semicolons part the sections for positive, negative and zero. The negative one gets the
    // value without its sign, so -7.5 shows (7,50); with no third section, zero uses the first.
    const struct {
        const char* mask;
        double value;
        const char* text;
    } casos[] = {
        {"R$ ,0.00;R$ - ,0.00", 1234.5, "R$ 1.234,50"},
        {"R$ ,0.00;R$ - ,0.00", -1234.5, "R$ - 1.234,50"},
        {"R$ ,0.00;R$ - ,0.00", 0, "R$ 0,00"},
        {"R$ ,0.00", -2, "R$ -2,00"},             // without a negative section the sign stays
        {"#,##0.00;(#,##0.00);zero", 0, "zero"},
        {"#,##0.00;(#,##0.00)", -7.5, "(7,50)"},
        {"0.00 \"kg\"", 3, "3,00 kg"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(praxo::FormatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.text)) << c.mask << " " << c.value;
}

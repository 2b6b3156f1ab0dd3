// An amount as the host's tables print it: cents rounded, thousands grouped with dots, the
// decimals after a comma and a minus in front of what rounds below zero.
#include "host/Commands.h"

#include <gtest/gtest.h>

#include <limits>

using namespace praxo::host;

namespace {

TEST(AmountText, AmountsAreWrittenAsAClerkReadsThem) {
    const struct {
        double amount;
        const char* text;
    } cases[] = {
        {0, "0,00"},
        {-0.0, "0,00"},
        {0.004, "0,00"},
        {-0.004, "0,00"},
        {0.005, "0,01"},
        {0.01, "0,01"},
        {-0.01, "-0,01"},
        {0.1, "0,10"},
        {1, "1,00"},
        {12.5, "12,50"},
        {999.99, "999,99"},
        {999.995, "1.000,00"},
        {1000, "1.000,00"},
        {-1000, "-1.000,00"},
        {-1234.56, "-1.234,56"},
        {100000, "100.000,00"},
        {999999.99, "999.999,99"},
        {1234567.891, "1.234.567,89"},
        {-1234567.891, "-1.234.567,89"},
        {1e15, "1.000.000.000.000.000,00"},
        {-1e15, "-1.000.000.000.000.000,00"},
        {9e16, "90.000.000.000.000.000,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        const AmountText text(c.amount);
        EXPECT_EQ(text.Bytes().toByteArray().toStdString(), c.text);
        EXPECT_EQ(AmountForPeople(c.amount).toStdString(), c.text);
    }
}

} // namespace

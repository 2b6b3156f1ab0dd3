// The digits of a bank's number as the title lookups compare them: the number they form,
// without leading zeros, whatever else the text holds.
#include "collection/returns/ConsultaHelpers.h"

#include <gtest/gtest.h>

namespace praxo::test {
namespace {

TEST(DigitsOfABankNumber, AreTheNumberTheDigitsFormWithoutLeadingZeros) {
    struct {
        const char* texto;
        const char* digitos;   // null: none
    } const casos[] = {
        {"", nullptr},
        {"ABC-/ ", nullptr},
        {"0", "0"},
        {"000", "0"},
        {"0 0-0", "0"},
        {"7", "7"},
        {"007", "7"},
        {"00090123400123456", "90123400123456"},
        {"100", "100"},
        {"1.000-0", "10000"},
        {" 09/12-3X", "9123"},
        {"0a0b5c0", "50"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const QString d = consulta::numeroDosDigitos(QString::fromUtf8(c.texto));
        if (!c.digitos) {
            EXPECT_TRUE(d.isEmpty());
            continue;
        }
        EXPECT_EQ(d, QString::fromLatin1(c.digitos));
    }
}

} // namespace
} // namespace praxo::test

// Numbers as the printouts write them: Brazilian separators whatever the process locale is,
// the pictures the printouts use, rounding, and pictures outside that form refused.
#include "payments/printouts/PrintoutFormats.h"
#include "payments/printouts/PrintoutText.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace praxo::pagamento {
namespace {

TEST(PrintoutFormats, PicturesOnAnyLocale) {
    // A locale with the opposite separators must change nothing.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct {
        double valor;
        const char* mascara;
        const char* texto;
    } cases[] = {
        {123, "000000", "000123"},
        {1234567, "000000", "1234567"},  // more digits than the picture: none is cut
        {1234567.8, "###,###,##0.00", "1.234.567,80"},
        {0.5, "###,###,##0.00", "0,50"},
        {1234.5, ",0.00", "1.234,50"},
        {2.675, "0.00", "2,68"},
        {-1.005, "0.00", "-1,01"},
        {-0.001, "0.00", "0,00"},
        {999.995, "###,##0.00", "1.000,00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormataNumero(c.valor, QLatin1String(c.mascara)), QLatin1String(c.texto)) << c.valor << " " << c.mascara;
    EXPECT_EQ(FormataValor(1234.5), QStringLiteral("1.234,50"));
    EXPECT_EQ(FormataMoeda(2.5), QStringLiteral("R$ 2,50"));
    EXPECT_EQ(FormataMoeda(-1234.5), QStringLiteral("-R$ 1.234,50"));
    EXPECT_EQ(FormataNumeroBoleto(1500), QStringLiteral("1.500"));
    EXPECT_EQ(FormataNumeroBoleto(77), QStringLiteral("77"));
    for (const char* bad : {"0.0#", "abc", "R$ 0.00"})
        EXPECT_THROW(FormataNumero(1, QLatin1String(bad)), Error) << bad;
    QLocale::setDefault(before);
}

TEST(PrintoutFormats, OnlyPlainLettersAreUpperCased) {
    EXPECT_EQ(MaiusculasAscii(QStringLiteral("três milhões, ç")), QStringLiteral("TRêS MILHõES, ç"));
}

} // namespace
} // namespace praxo::pagamento

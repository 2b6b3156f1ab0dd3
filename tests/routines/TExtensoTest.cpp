/*
 * Checks how amounts are spelled out in Portuguese words. A value goes in as whole centavos, or as
 * a double that is rounded to them, and Texto spells the value set last, so one object can serve a
 * whole table. An object from SemMoeda leaves out the currency names but is still fed in
 * hundredths.
 */
#include "routines/text/TExtenso.h"

#include <gtest/gtest.h>

using praxo::TExtenso;

TEST(TExtenso, SpellsAmountsInReais)
{
    // The last group is joined with "e" when it is below one hundred or an exact hundred: 1,001
    // and 1,100 take it, 1,234 does not. "de" comes before the currency only when nothing follows
    // the millions or billions.
    const struct {
        std::int64_t centavos;
        const char* texto;
    } casos[] = {
        {1, "um centavo"},
        {50, "cinquenta centavos"},
        {100, "um real"},
        {250, "dois reais e cinquenta centavos"},
        {0, "zero reais"},
        {1'700, "dezessete reais"},
        {10'000, "cem reais"},
        {10'100, "cento e um reais"},
        {100'000, "mil reais"},
        {100'100, "mil e um reais"},
        {110'000, "mil e cem reais"},
        {123'456, "mil duzentos e trinta e quatro reais e cinquenta e seis centavos"},
        {200'000'000, "dois milhões de reais"},
        {100'000'000, "um milhão de reais"},
        {100'100'000, "um milhão e mil reais"},
        {100'000'100, "um milhão e um reais"},
        {99'999'999'999, "novecentos e noventa e nove milhões novecentos e noventa e nove mil novecentos e noventa e nove reais e noventa e nove centavos"},
        {300'000'000'000, "três bilhões de reais"},
    };
    TExtenso extenso;
    for (const auto& c : casos) {
        extenso.SetValorCentavos(c.centavos);
        EXPECT_EQ(extenso.Texto(), QString::fromUtf8(c.texto)) << c.centavos;
    }
}

TEST(TExtenso, BlankNamesSpellPlainNumbers)
{
    TExtenso extenso = TExtenso::SemMoeda();
    extenso.SetValorCentavos(2026 * 100);
    EXPECT_EQ(extenso.Texto(), QStringLiteral("dois mil e vinte e seis"));
    // Without a currency name the "de" after an exact million disappears as well.
    extenso.SetValorCentavos(1'000'000 * 100);
    EXPECT_EQ(extenso.Texto(), QString::fromUtf8("um milhão"));
}

TEST(TExtenso, RoundsDoublesToTheCent)
{
    TExtenso extenso;
    extenso.SetValor(1234.56);
    EXPECT_EQ(extenso.ValorCentavos(), 123456);
    // The sign is not spelled: -2.5 reads the same as 2.5.
    extenso.SetValor(-2.5);
    EXPECT_EQ(extenso.Texto(), QStringLiteral("dois reais e cinquenta centavos"));
}

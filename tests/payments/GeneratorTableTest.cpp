// The generators by export name and their record tables: every table covers its width with
// no gap or overlap, and a name is found only when spelled exactly.
#include "payments/files/PaymentRun.h"
#include "payments/files/TaxNumbers.h"

#include <gtest/gtest.h>

namespace praxo::pagamento {
namespace {

TEST(Generators, TablesAreSound) {
    // A new generator must raise this number and should get its line in the lookup test below,
    // which now names all eleven.
    ASSERT_EQ(Generators().size(), 11u);
    for (const GeneratorDescription* g : Generators()) {
        EXPECT_FALSE(g->records.empty()) << g->exportName.toStdString();
        // CheckGenerator returns its findings as texts and an empty list when the table is sound.
        // The second call just prints them when the test fails.
        EXPECT_TRUE(CheckGenerator(*g).isEmpty()) << CheckGenerator(*g).join(QLatin1Char('\n')).toStdString();
    }
}

TEST(Generators, FoundByTheirExactExportName) {
    // Addresses are compared, so the lookup must return the one shared description and not an
    // equal copy.
    EXPECT_EQ(FindGenerator(QStringLiteral("ex_gera_pagamento_eletronico_brasil")), &BrasilGenerator());
    EXPECT_EQ(FindGenerator(QStringLiteral("ex_gera_pagamento_eletronico_cnab240")), &Cnab240Generator());
    // The plain "bradesco" name leads to the 500-column PAGFOR layout. The CNAB 240 layout of the
    // same bank has a name of its own, further down.
    EXPECT_EQ(FindGenerator(QStringLiteral("ex_gera_pagamento_eletronico_bradesco")), &PagforGenerator());
    EXPECT_EQ(FindGenerator(QStringLiteral("EX_GERA_PAGAMENTO_ELETRONICO_BRASIL")), nullptr);
    // A trailing blank is not trimmed.
    EXPECT_EQ(FindGenerator(QStringLiteral("ex_gera_pagamento_eletronico_brasil ")), nullptr);
    EXPECT_EQ(FindGenerator(QStringLiteral("ex_gera_pagamento_eletronico_itau")), &ItauGenerator());
    EXPECT_EQ(FindGenerator(QStringLiteral("ex_gera_pagamento_eletronico_hsbc")), &HsbcGenerator());
    EXPECT_EQ(FindGenerator(QStringLiteral("ex_gera_pagamento_eletronico_safra")), &SafraGenerator());
    EXPECT_EQ(FindGenerator(QStringLiteral("ex_gera_pagamento_eletronico_citibank")), &CitibankGenerator());
    EXPECT_EQ(FindGenerator(QStringLiteral("ex_gera_pagamento_eletronico_bradescocnab240")), &BradescoCnab240Generator());
    EXPECT_EQ(FindGenerator(QStringLiteral("ex_gera_pagamento_eletronico_real")), &RealGenerator());
    EXPECT_EQ(FindGenerator(QStringLiteral("ex_gera_pagamento_eletronico_santander")), &SantanderGenerator());
    EXPECT_EQ(FindGenerator(QStringLiteral("ex_gera_pagamento_eletronico_unibanco")), &UnibancoGenerator());
    EXPECT_EQ(FindGenerator(QStringLiteral("ex_gera_pagamento_eletronico_ITAU")), nullptr);
}

TEST(TaxNumbers, PublishedCheckDigits) {
    // Modulo 11 by hand: weights 10 to 2 over 529982247 give 295, which leaves 9, and 11 - 9 = 2.
    // Weights 11 to 2 with that 2 added give 347, which leaves 6, and 11 - 6 = 5. Hence 25.
    EXPECT_TRUE(CpfValido(QStringLiteral("529.982.247-25")));
    EXPECT_TRUE(CpfValido(QStringLiteral("52998224725")));
    EXPECT_FALSE(CpfValido(QStringLiteral("529.982.247-24")));
    EXPECT_FALSE(CpfValido(QStringLiteral("5299822472")));   // ten digits
    // Eleven characters, so length alone would accept it. Punctuation is skipped, but a letter is
    // not.
    EXPECT_FALSE(CpfValido(QStringLiteral("529982247A5")));  // a letter
    // The same rule with weights 5 to 2 and then 9 to 2: the sum 102 leaves 3, giving 8. With that
    // 8 included the sum is 120, which leaves 10, giving 1.
    EXPECT_TRUE(CnpjValido(QStringLiteral("11.222.333/0001-81")));
    EXPECT_TRUE(CnpjValido(QStringLiteral("47381629000192")));
    EXPECT_FALSE(CnpjValido(QStringLiteral("11.222.333/0001-82")));
    EXPECT_FALSE(CnpjValido(QStringLiteral("52998224725")));  // a CPF is not a CNPJ
    // An empty number is invalid. Callers that accept a missing one must test for that themselves.
    EXPECT_FALSE(CnpjValido(QString()));
}

} // namespace
} // namespace praxo::pagamento

// The own rules of the HSBC, Citibank, Unibanco, Santander Banespa, ABC Brasil, Pine, Voiter,
// Prosper, Safra, Rural, Banco Real and Itaú writers, field by field.
#include "WriterHarness.h"

#include "platform/Errors.h"

namespace praxo::remessa {
namespace {

using test::At;
using test::RemessaFixture;
using test::WriterHarness;

// Of the codes tried, only "01" and "02" pass through to columns 219-220; "03" and "00" both
// become "99". Element [1] is the first title's line, after the header, and At takes an inclusive
// column range, so 219, 220 is two characters.
TEST(HsbcCitibankUnibanco, PayerInscriptionKind) {
    const std::pair<const char*, const char*> cases[] = {{"03", "99"}, {"02", "02"}, {"01", "01"}, {"00", "99"}};
    for (const auto& [kind, expected] : cases) {
        WriterHarness h;
        RemessaFixture f;
        f.ForShortBankNumbers();
        f.Keep(1);
        f.SetAll(QStringLiteral("TIPO_INSCRICAO_CLIENTE"), QString::fromLatin1(kind));
        EXPECT_EQ(At(h.Run("ex_gera_remessa_cobranca_hsbc", f)[1], 219, 220), expected) << kind;
    }
}

// Zero protest days have no common form: HSBC leaves the two columns blank, while Unibanco, at the
// same position, and Citibank, at 159-160, write "00". Merging these writers' handling of zero
// would break one of them.
TEST(HsbcCitibankUnibanco, ZeroProtestDays) {
    struct Case {
        const char* writer;
        int first, last;
        const char* expected;
    };
    const Case cases[] = {
        {"ex_gera_remessa_cobranca_hsbc", 392, 393, "  "},
        {"ex_gera_remessa_cobranca_unibanco", 392, 393, "00"},
        {"ex_gera_remessa_cobranca_citibank", 159, 160, "00"},
    };
    for (const Case& c : cases) {
        WriterHarness h;
        RemessaFixture f;
        f.ForShortBankNumbers();
        f.Keep(1);
        f.SetAll(QStringLiteral("DIAS_PROTESTO"), 0.0);
        EXPECT_EQ(At(h.Run(c.writer, f)[1], c.first, c.last), c.expected) << c.writer;
    }
}

// DMI gives "00" and DM gives "02", and the kind is read per title. The company code is not: it
// comes from the first row, so row 1 gets a different portfolio here to prove that it has no
// effect.
TEST(HsbcCitibankUnibanco, CitibankKindAndFirstRowsPortfolio) {
    WriterHarness h;
    RemessaFixture f;
    f.ForShortBankNumbers();
    f.Set(0, QStringLiteral("ESPECIE_BOLETO"), QStringLiteral("DMI"));
    f.Set(1, QStringLiteral("ESPECIE_BOLETO"), QStringLiteral("DM"));
    f.Set(1, QStringLiteral("CARTEIRA_IMPRESSAO"), QStringLiteral("112"));
    const auto lines = h.Run("ex_gera_remessa_cobranca_citibank", f);
    EXPECT_EQ(At(lines[1], 63, 64), "00");
    EXPECT_EQ(At(lines[2], 63, 64), "02");
    // The company code is built once: the second title's portfolio 112 appears nowhere.
    for (int i : {1, 2, 3})
        EXPECT_EQ(At(lines[std::size_t(i)], 18, 37), "00000000QI0012345009") << "line " << i + 1;
    // The header carries the same 20 characters as the details, at its own position 27-46.
    EXPECT_EQ(At(lines[0], 27, 46), "00000000QI0012345009");
}

TEST(HsbcCitibankUnibanco, UnibancoObservationOnlyWhenTheCompanyPrints) {
    WriterHarness h;
    RemessaFixture f;
    f.ForShortBankNumbers();
    const auto lines = h.Run("ex_gera_remessa_cobranca_unibanco", f);
    // The text is 26 characters plus 4 spaces, filling the 30 columns. Each ç is two bytes in
    // UTF-8 but one in the file, so without toLatin1 the expected value would be 32 bytes long and
    // never match.
    EXPECT_EQ(At(lines[1], 74, 103), QString::fromUtf8("Cobrança referente a março    ").toLatin1());
    EXPECT_EQ(At(lines[2], 74, 103), QByteArray(30, ' '));  // the bank prints this one
}

// The detail carries a fine and an account complement, each with its own rule for when it is
// filled; the trailer carries the totals taken from the query's columns.
TEST(SantanderBanespa, FineAccountComplementAndTrailer) {
    struct Case {
        QVariant valorMulta, percentual;
        const char* conta;
        const char* digito;
        const char* fine;     // 78-82
        const char* account;  // 383-385
    };
    // VALOR_MULTA decides whether there is a fine, and PORCENTAGEM_MULTA gives the figure: 3.0
    // with 2.0 writes "4" and "0200", while 0.0 with 2.5 writes zeros. The account and its digit
    // are joined, and from nine characters on, "i" and the last two are written: "123456789" and
    // "0" give "i90". A lower-case digit is raised, so "x" gives "i8X".
    const Case cases[] = {
        {2.5, 2.5, "12345678", "9", "40250", "i89"},
        {0.0, 2.5, "1234567", "8", "00000", "   "},   // eight characters joined
        {QVariant(), QVariant(), "12345678", "x", "00000", "i8X"},
        {3.0, 2.0, "123456789", "0", "40200", "i90"},
    };
    for (const Case& c : cases) {
        WriterHarness h;
        RemessaFixture f;
        f.ForBanespa();
        f.Keep(1);
        f.SetAll(QStringLiteral("VALOR_MULTA"), c.valorMulta);
        f.SetAll(QStringLiteral("PORCENTAGEM_MULTA"), c.percentual);
        f.SetAll(QStringLiteral("CONTA_CORRENTE"), QString::fromLatin1(c.conta));
        f.SetAll(QStringLiteral("DIGITO_CONTA_CORRENTE"), QString::fromLatin1(c.digito));
        const auto lines = h.Run("ex_gera_remessa_cobranca_banespa", f);
        EXPECT_EQ(At(lines[1], 78, 82), c.fine) << c.conta;
        EXPECT_EQ(At(lines[1], 383, 385), c.account) << c.conta;
    }
    WriterHarness h;
    RemessaFixture f;
    f.ForBanespa();
    // The count fills six columns and the total thirteen, in cents without a separator: 1234.56
    // becomes "0000000123456".
    f.SetAll(QStringLiteral("QTD_TITULOS"), 3.0);
    f.SetAll(QStringLiteral("VALOR_TOTAL_TITULOS"), 1234.56);
    const QByteArray trailer = h.Run("ex_gera_remessa_cobranca_banespa", f).back();
    EXPECT_EQ(At(trailer, 2, 7), "000003");
    EXPECT_EQ(At(trailer, 8, 20), "0000000123456");
}

// A hyphen inside the account is enough to refuse it. The error has to name the column, and the
// output must hold no bytes, so that no partial remittance is left behind.
TEST(SantanderBanespa, AccountThatIsNoNumberStopsTheFile) {
    WriterHarness h;
    RemessaFixture f;
    f.ForBanespa();
    f.SetAll(QStringLiteral("CONTA_CORRENTE"), QStringLiteral("1234-5678"));
    try {
        h.Run("ex_gera_remessa_cobranca_banespa", f);
        FAIL() << "an account that is no number was written";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("CONTA_CORRENTE"))) << e.what();
    }
    EXPECT_TRUE(test::ReadBytes(h.Path()).isEmpty());
}

// A bank number longer than its zero-padded field stops the file rather than losing digits.
TEST(HsbcCitibankUnibanco, BankNumberLongerThanItsFieldStopsTheFile) {
    // The numbers have 12, 13, 10 and 9 digits because the field width differs from writer to
    // writer; a number too long for one could fit another.
    const std::pair<const char*, const char*> cases[] = {
        {"ex_gera_remessa_cobranca_hsbc", "123456789012"}, {"ex_gera_remessa_cobranca_citibank", "1234567890123"},
        {"ex_gera_remessa_cobranca_safra", "1234567890"}, {"ex_gera_remessa_cobranca_banespa", "123456789"}};
    for (const auto& [writer, nosso] : cases) {
        WriterHarness h;
        RemessaFixture f;
        f.ForWriter(QString::fromLatin1(writer));
        // The long number goes into the second title, so the error must point at the row that
        // failed and not merely at the first one. ADD_FAILURE, unlike FAIL, lets the remaining
        // writers run.
        f.Set(1, QStringLiteral("NOSSO_NUMERO"), QString::fromLatin1(nosso));
        try {
            h.Run(writer, f);
            ADD_FAILURE() << writer << ": a bank number lost digits";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("NOSSO_NUMERO"))) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("NF1002-1"))) << e.what();
        }
    }
}

// Both ABC Brasil variants must follow the same rules when the remittance bank is Itaú. The
// title's own CODIGO_BANCO stays 246 and is still what columns 140-142 show; the parameter 341
// does not replace it.
TEST(AbcBrasil, RemittanceToItau) {
    for (const char* writer : {"ex_gera_remessa_cobranca_abc_brasil", "ex_gera_remessa_cobranca_abc_brasilv2"}) {
        WriterHarness h;
        RemessaFixture f;
        f.Keep(1);
        f.SetAll(QStringLiteral("CODIGO_BANCO"), 246.0);
        // The form is built by hand here because the parameter must be set on it before the writer
        // runs, which the usual h.Run call gives no chance to do.
        auto form = f.Form(h.Path());
        // The host's remittance bank is the query's parameter.
        form->qryRemessaCNAB400.ParamByName(QStringLiteral("CODIGO_BANCO"), 341);
        RunWriter(*FindWriter(QString::fromLatin1(writer)), *form);
        const auto lines = test::RemittanceLines(h.Path());
        EXPECT_EQ(At(lines[1], 108, 108), "A") << writer;
        EXPECT_EQ(At(lines[1], 394, 394), "1") << writer;
        EXPECT_EQ(At(lines[1], 63, 73), "00000000000") << writer;
        EXPECT_EQ(At(lines[1], 74, 86), "0000012345678") << writer;  // the first 8 of the bank number
        EXPECT_EQ(At(lines[1], 140, 142), "246") << writer;
    }
}

// With portfolio 6 the bank number goes to columns 63-73, cut to its first 11 characters. The bank
// is looked at title by title, so a single file can mix layouts: the second title, of bank 237,
// gets twelve zeros and a dot in 74-86.
TEST(AbcBrasil, PortfolioSixAndBradescoTitles) {
    WriterHarness h;
    RemessaFixture f;
    f.SetAll(QStringLiteral("CARTEIRA_IMPRESSAO"), QStringLiteral("6"));
    const auto lines = h.Run("ex_gera_remessa_cobranca_abc_brasil", f);
    EXPECT_EQ(At(lines[1], 63, 73), "12345678901");
    EXPECT_EQ(At(lines[3], 63, 73), "12345678901");  // first 11 of a 13-digit number
    EXPECT_EQ(At(lines[2], 74, 86), "000000000000.");  // title of bank 237
    EXPECT_EQ(At(lines[2], 140, 142), "237");
}

// The same code is laid out in two ways: zero-padded to eight in the header, left-aligned in
// twenty columns on the details. Without an invoice the file is a header, three titles and a
// trailer, and the trailer's last six columns count all five lines, itself included.
TEST(Pine, EmptyAgreementUsesTheCollectionIdentification) {
    WriterHarness h;
    RemessaFixture f;
    f.ForShortBankNumbers();
    f.SetAll(QStringLiteral("CODIGO_EMPRESA_BANCO"), QString());
    f.SetAll(QStringLiteral("IDENTIFICACAO_EMPRESA_COBRANCA"), QStringLiteral("12345"));
    f.SetAll(QStringLiteral("NOTA_SAIDA"), QVariant());
    const auto lines = h.Run("ex_gera_remessa_cobranca_pine", f);
    ASSERT_EQ(lines.size(), 5u) << "no invoice, one line per title";
    EXPECT_EQ(At(lines[0], 27, 34), "00012345");
    for (int i : {1, 2, 3})
        EXPECT_EQ(At(lines[std::size_t(i)], 18, 37), "12345               ");
    EXPECT_EQ(lines.back(), QByteArray("9") + QByteArray(393, ' ') + "000005");
}

// A title with an invoice takes an extra line, so the second title is at index 3 and not 2. The
// filled block splits the same way as the empty one: "2", thirteen digits, then "01".
TEST(Pine, NoFine) {
    WriterHarness h;
    RemessaFixture f;
    f.ForShortBankNumbers();
    f.SetAll(QStringLiteral("CODIGO_EMPRESA_BANCO"), QStringLiteral("1234"));
    const auto lines = h.Run("ex_gera_remessa_cobranca_pine", f);
    EXPECT_EQ(At(lines[0], 27, 34), "00001234");
    EXPECT_EQ(At(lines[1], 18, 37), "1234                ");
    EXPECT_EQ(At(lines[3], 90, 105), "0000000000000000");  // second title, no fine: "0", 13 zeros, "00"
    EXPECT_EQ(At(lines[1], 90, 105), "2000000002000001");
    // The trailer's number is compared with the real line count, so the check holds however many
    // invoice lines the fixture produces.
    EXPECT_EQ(lines.back().right(6), QByteArray::number(qulonglong(lines.size())).rightJustified(6, '0'));
}

TEST(Voiter, LastTenCharactersOfTheTitleNumber) {
    // A long number loses its beginning, not its end: "2023/000123-01" has 14 characters and drops
    // "2023", which keeps the instalment suffix. A short one is padded with spaces on the right.
    const std::pair<const char*, const char*> cases[] = {{"2023/000123-01", "/000123-01"}, {"123", "123       "}};
    for (const auto& [numero, expected] : cases) {
        WriterHarness h;
        RemessaFixture f;
        f.ForShortBankNumbers();
        f.Keep(1);
        f.SetAll(QStringLiteral("NUMERO_TITULO"), QString::fromLatin1(numero));
        EXPECT_EQ(At(h.Run("ex_gera_remessa_cobranca_voiter", f)[1], 111, 120), expected) << numero;
    }
}

// The daily charge is the sum of interest and daily fine: 1.50 + 0.33 = 1.83, written as 183 in
// thirteen columns. Protest days drive two fields together: 12 days give "12" and the instruction
// "10", while zero days give "00" in both.
TEST(Safra, DailyChargeProtestAndTrailer) {
    WriterHarness h;
    RemessaFixture f;
    f.ForShortBankNumbers();
    f.Keep(2);
    f.Set(0, QStringLiteral("VALOR_MORA_DIARIA_S_FORMATO"), 1.5);
    f.Set(0, QStringLiteral("VALOR_MULTA_DIARIA"), 0.33);
    f.Set(0, QStringLiteral("DIAS_PROTESTO"), 12.0);
    f.Set(1, QStringLiteral("DIAS_PROTESTO"), 0.0);
    f.SetAll(QStringLiteral("QTD_TITULOS"), 2.0);
    f.SetAll(QStringLiteral("VALOR_TOTAL_TITULOS"), 200.0);
    const auto lines = h.Run("ex_gera_remessa_cobranca_safra", f);
    EXPECT_EQ(At(lines[1], 161, 173), "0000000000183");
    EXPECT_EQ(At(lines[1], 106, 107), "12");
    EXPECT_EQ(At(lines[1], 159, 160), "10");
    EXPECT_EQ(At(lines[2], 106, 107), "00");
    EXPECT_EQ(At(lines[2], 159, 160), "00");
    // With two titles kept, index 3 is the trailer. It takes the count in eight columns and the
    // total in fifteen, so 200.00 becomes 20000 with leading zeros.
    EXPECT_EQ(At(lines[3], 369, 376), "00000002");
    EXPECT_EQ(At(lines[3], 377, 391), "000000000020000");
    for (const QByteArray& line : lines)
        EXPECT_EQ(At(line, 392, 394), "012") << "the remittance number on every line";
}

// A long bank number does not stop this writer: outer spaces are trimmed, then the last eight
// digits are kept, so "123456789" gives "23456789". Shorter numbers are zero-padded. Acceptance
// "N" is written as "B".
TEST(Rural, BankNumberAndAcceptance) {
    const std::pair<const char*, const char*> cases[] = {
        {"1234567890", "34567890"}, {"12345", "00012345"}, {" 12345678 ", "12345678"}, {"123456789", "23456789"}};
    for (const auto& [nosso, expected] : cases) {
        WriterHarness h;
        RemessaFixture f;
        f.Keep(1);
        f.SetAll(QStringLiteral("NOSSO_NUMERO"), QString::fromLatin1(nosso));
        f.SetAll(QStringLiteral("ACEITE_COBRANCA"), QStringLiteral("N"));
        const auto lines = h.Run("ex_gera_remessa_cobranca_rural", f);
        EXPECT_EQ(At(lines[1], 63, 70), expected) << nosso;
        EXPECT_EQ(At(lines[1], 150, 150), "B");
    }
}

// The company name and the bank come from the form's own data, not from the title rows, so they
// are set on the fixture's banco and parametros. The name is upper-cased and padded to 30 columns,
// with the bank code directly after it.
TEST(Rural, ReadsTheFormsCompanyAndBank) {
    WriterHarness h;
    RemessaFixture f;
    f.banco[QStringLiteral("CODIGO_BANCO")] = QStringLiteral("453");
    f.parametros[QStringLiteral("RAZAO_SOCIAL")] = QStringLiteral("Rural Teste");
    const auto lines = h.Run("ex_gera_remessa_cobranca_rural", f);
    EXPECT_EQ(At(lines[0], 47, 79), "RURAL TESTE                   453");
    EXPECT_EQ(At(lines[1], 140, 146), "4531234");
}

TEST(OlderWriters, BancoRealTwoTitlesSixLines) {
    WriterHarness h;
    RemessaFixture f;
    f.Keep(2);
    const auto lines = h.Run("ex_gera_remessa_cobranca_real", f);
    ASSERT_EQ(lines.size(), 6u);
    // Each title takes a line of type 1 followed by one of type 8, between header 0 and trailer 9.
    // The adjacent literals join into "018189", one character per line.
    const char* types = "01818" "9";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].left(1), QByteArray(1, types[i])) << "line " << i + 1;
        EXPECT_EQ(lines[i].right(6), QByteArray::number(qulonglong(i + 1)).rightJustified(6, '0'));
    }
    // The second title's type 8 line is still written when it has no interest message; the 69
    // columns are just blank. The trailer counts titles, 2, and not the six lines.
    EXPECT_EQ(At(lines[4], 26, 94), QByteArray(69, ' '));  // the second title has no daily interest
    EXPECT_EQ(At(lines[5], 2, 7), "000002");
}

// A customer's name with a character the file's code page cannot hold (an emoji, two UTF-16
// units) is as long as the database counts it: it fits its field, the character as "?".
TEST(OlderWriters, CharacterOutsideTheCodePageTakesOnePosition) {
    struct Case {
        const char* name;
        QByteArray expected;   // positions 235-274 of the detail
    };
    // The second name is 40 characters but 41 UTF-16 units, so a length check on QString::size()
    // would wrongly find it too long. In the first, the escape \xE3 ends before "o" only because
    // "o" is no hex digit; a letter from a to f there would be swallowed.
    const Case cases[] = {
        {"Jo\u00E3o \U0001F600 Silva", QByteArray("Jo\xE3o ? Silva").leftJustified(40, ' ')},
        // 40 characters, the last an emoji: exactly the field.
        {"MERCADO BOA VISTA COMERCIO DE ALIMENTOS\U0001F680", "MERCADO BOA VISTA COMERCIO DE ALIMENTOS?"},
    };
    for (const char* writer : {"ex_gera_remessa_cobranca_real", "ex_gera_remessa_cobranca_itau"})
        for (const Case& c : cases) {
            WriterHarness h;
            RemessaFixture f;
            f.Keep(1);
            f.Set(0, QStringLiteral("RAZAO_SOCIAL"), QString::fromUtf8(c.name));
            const auto lines = h.Run(writer, f);
            ASSERT_GE(lines.size(), 2u) << writer;
            EXPECT_EQ(At(lines[1], 235, 274), c.expected) << writer << " " << c.name;
            // A character written as two "?" would push every later field one column to the right,
            // which the total length reveals.
            EXPECT_EQ(lines[1].size(), 400) << writer;
        }
}

// These writers must refuse a value that does not fit, since an overlong one would shift all the
// columns after it. The message has to quote both the column and the offending value.
TEST(OlderWriters, ValueLongerThanItsFieldStopsTheFile) {
    struct Case {
        const char* writer;
        const char* column;
        const char* value;
    };
    const Case cases[] = {
        {"ex_gera_remessa_cobranca_itau", "NUMERO_TITULO", "NF1001-1-ABC"},
        {"ex_gera_remessa_cobranca_itau", "VALOR", "00000000150000"},
        {"ex_gera_remessa_cobranca_real", "NUMERO_TITULO_BANCO", "123456789"},
        {"ex_gera_remessa_cobranca_real", "MENSAGEM1", "JUROS POR UM DIA: *  R$ 0.05 E MAIS UM TEXTO QUE PASSA DAS SESSENTA E NOVE POSICOES"},
        {"ex_gera_remessa_cobranca_real", "AGENCIA", "123"},
    };
    for (const Case& c : cases) {
        WriterHarness h;
        RemessaFixture f;
        // Only the second row is bad, so the first title is valid by itself, and the file must
        // still end up empty.
        f.Set(1, QString::fromLatin1(c.column), QString::fromLatin1(c.value));
        try {
            h.Run(c.writer, f);
            ADD_FAILURE() << c.writer << ' ' << c.column << ": the line was shifted instead of stopped";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.column))) << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.value))) << e.what();
        }
        EXPECT_TRUE(test::ReadBytes(h.Path()).isEmpty()) << c.writer << ' ' << c.column;
        EXPECT_TRUE(h.Shown().empty());
    }
}

} // namespace
} // namespace praxo::remessa

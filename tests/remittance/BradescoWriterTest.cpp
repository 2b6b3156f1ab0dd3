// The Bradesco-layout writers' own rules: the nosso número, the fine, the discounted title's
// amounts, the 444-character detail, the drawer record and the invoice record.
#include "WriterHarness.h"

#include "platform/Errors.h"

namespace praxo::remessa {
namespace {

using test::At;
using test::RemessaFixture;
using test::WriterHarness;

// Each test takes the fixture's titles, changes some of their columns, runs one or more writers by
// name and checks the lines that come back. The first line is the header and the last the trailer,
// with the details between them, some followed by further records of their own title. At cuts out
// a field by its positions, counted from 1 with both ends included. The fixture starts with three
// titles, numbered from 0 in Set, and Keep leaves only the first few. A refused value arrives as
// an Error, so nothing is returned to check and the message is examined instead.
TEST(BradescoWriters, NossoNumeroOfTwelve) {
    struct Case {
        const char* nosso;
        const char* expected;
    };
    // After trimming, an empty number, a single point or a single zero counts as no number and
    // gives twelve zeros. Anything else is text: put in capitals, filled with blanks on the right
    // and cut at twelve. So "00" is not taken as zero and keeps its two characters.
    const Case cases[] = {
        {".", "000000000000"}, {" 0 ", "000000000000"}, {"", "000000000000"},
        {"12345", "12345       "}, {"ab12", "AB12        "},
        {"1234567890123", "123456789012"},  // the table cuts this text field
        {"\tab 1\r", "AB 1        "}, {"00", "00          "}, {" .", "000000000000"},
    };
    for (const char* writer : {"ex_gera_remessa_cobranca_bradesco", "ex_gera_remessa_cobranca_bradesco_sacador_registro7",
                               "ex_gera_remessa_cobranca_bradesco_sacador"}) {
        for (const Case& c : cases) {
            WriterHarness h;
            RemessaFixture f;
            f.Keep(1);
            f.SetAll(QStringLiteral("NOSSO_NUMERO"), QString::fromLatin1(c.nosso));
            const auto lines = h.Run(writer, f);
            EXPECT_EQ(At(lines[1], 71, 82), c.expected) << writer << " \"" << c.nosso << '"';
            // With one title, the third line is either its record 7 or the trailer, depending on
            // the writer. The first character tells them apart.
            if (lines[2].startsWith('7')) {
                EXPECT_EQ(At(lines[2], 383, 394), c.expected) << "record 7 repeats the detail's number";
            }
        }
    }
}

TEST(BradescoWriters, FineFromItsPercentageText) {
    struct Case {
        QVariant percentual;
        const char* expected;
    };
    // The five positions are a 2 followed by the four digits of the percentage, so 0250 gives
    // 20250. A percentage that is zero, null or empty gives 00000, without the 2.
    const Case cases[] = {{"0000", "00000"}, {"0250", "20250"}, {"0200", "20200"}, {QVariant(), "00000"}, {"", "00000"}};
    for (const Case& c : cases) {
        WriterHarness h;
        RemessaFixture f;
        f.Keep(1);
        f.SetAll(QStringLiteral("PORCENTAGEM_MULTA_CHAR"), c.percentual);
        const auto lines = h.Run("ex_gera_remessa_cobranca_bradesco_sacador_registro7", f);
        EXPECT_EQ(At(lines[1], 66, 70), c.expected);
    }
    // A whole 100% fine does not fit the four positions: no digit is dropped.
    WriterHarness h;
    RemessaFixture f;
    f.Set(0, QStringLiteral("PORCENTAGEM_MULTA_CHAR"), QStringLiteral("10000"));
    try {
        h.Run("ex_gera_remessa_cobranca_bradesco", f);
        FAIL();
    } catch (const Error& e) {
        // The message has to let the user find the title, so it must hold the title's number, the
        // column and the value as it was stored.
        EXPECT_TRUE(e.message().contains(QStringLiteral("NF1001-1"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("PORCENTAGEM_MULTA_CHAR"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("10000"))) << e.what();
    }
}

TEST(BradescoWriters, FineThatIsNotANumberNamesTheTitle) {
    WriterHarness h;
    RemessaFixture f;
    // Only the third title is bad, so the refusal must carry that title's number and not the first
    // one's. The comma is what keeps the text from being a number.
    f.Set(2, QStringLiteral("PORCENTAGEM_MULTA_CHAR"), QStringLiteral("2,5"));
    try {
        h.Run("ex_gera_remessa_cobranca_bradesco_sacador", f);
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("NF1003-2"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("2,5"))) << e.what();
    }
}

TEST(BradescoWriters, DiscountedTitleAmounts) {
    struct Case {
        const char* tipo;
        double apenasAbatimento;
        const char* at180;
        const char* at206;
    };
    // The discount is 150 and the rebate 50. For type 2 they are added into the first field, 150 +
    // 50 = 200, and the second is zero. For type 1, or when the title's instruction is for a
    // rebate alone, each stays in its own field.
    const Case cases[] = {
        {"2", 0, "0000000000200", "0000000000000"},
        {"1", 0, "0000000000150", "0000000000050"},
        {"2", 1, "0000000000150", "0000000000050"},
    };
    for (const char* writer : {"ex_gera_remessa_cobranca_bradesco", "ex_gera_remessa_cobranca_bradesco_sacador",
                               "ex_gera_remessa_cobranca_bradesco_factoring", "ex_gera_remessa_cobranca_finaxis"}) {
        for (const Case& c : cases) {
            WriterHarness h;
            RemessaFixture f;
            f.Keep(1);
            f.SetAll(QStringLiteral("TIPO_COBRANCA"), QString::fromLatin1(c.tipo));
            f.SetAll(QStringLiteral("POSSUE_APENAS_INST_ABATIMENTO"), c.apenasAbatimento);
            f.SetAll(QStringLiteral("VALOR_DESCONTO"), QStringLiteral("0000000000150"));
            f.SetAll(QStringLiteral("VALOR_ABATIMENTO"), QStringLiteral("0000000000050"));
            const auto lines = h.Run(writer, f);
            EXPECT_EQ(At(lines[1], 180, 192), c.at180) << writer << " tipo " << c.tipo;
            EXPECT_EQ(At(lines[1], 206, 218), c.at206) << writer << " tipo " << c.tipo;
        }
    }
}

TEST(BradescoWriters, ValeCredSendsTheNetAmountOfADiscountedTitle) {
    for (const char* tipo : {"2", "1"}) {
        WriterHarness h;
        RemessaFixture f;
        f.Keep(1);
        f.SetAll(QStringLiteral("TIPO_COBRANCA"), QString::fromLatin1(tipo));
        f.SetAll(QStringLiteral("VALOR"), QStringLiteral("0000000010000"));
        f.SetAll(QStringLiteral("VALOR_DESCONTO"), QStringLiteral("0000000001000"));
        f.SetAll(QStringLiteral("VALOR_ABATIMENTO"), QStringLiteral("0000000000500"));
        const auto lines = h.Run("ex_gera_remessa_cobranca_vale_cred", f);
        const QByteArray& d = lines[1];
        EXPECT_EQ(At(d, 63, 65), "237");
        EXPECT_EQ(At(d, 150, 150), "N");
        if (QByteArray(tipo) == "2") {
            // The discount and the rebate are already taken off the amount: 10000 - 1000 - 500 =
            // 8500. All of positions 174 to 218 is therefore zero, so that they are not given a
            // second time.
            EXPECT_EQ(At(d, 127, 139), "0000000008500");
            EXPECT_EQ(At(d, 174, 218), QByteArray(45, '0'));
        } else {
            EXPECT_EQ(At(d, 127, 139), "0000000010000");
            EXPECT_EQ(At(d, 180, 192), "0000000001000");
            EXPECT_EQ(At(d, 206, 218), "0000000000500");
        }
    }
    // Discount and rebate above the amount: the sign would be lost, so nothing is written.
    WriterHarness h;
    RemessaFixture f;
    f.Set(2, QStringLiteral("VALOR_DESCONTO"), QStringLiteral("0000000020000"));
    EXPECT_THROW(h.Run("ex_gera_remessa_cobranca_vale_cred", f), Error);
    // The first two titles are good, but the refusal of the third leaves no file at all, not even
    // a partial one.
    EXPECT_FALSE(QFile::exists(h.Path()));
}

TEST(BradescoWriters, KindAcceptanceAndDrawerChoices) {
    WriterHarness h;
    RemessaFixture f;
    f.Keep(1);
    // The small letters matter: these three writers compare the kind and the acceptance as they
    // are written, so "dm" falls to 99 and "s" to N.
    f.SetAll(QStringLiteral("ESPECIE_BOLETO"), QStringLiteral("dm"));
    f.SetAll(QStringLiteral("ACEITE_COBRANCA"), QStringLiteral("s"));
    // With this at 0 the drawer is not printed, and its 60 positions are blank rather than
    // missing, which keeps the record's length.
    f.SetAll(QStringLiteral("IMPRIME_SACADOR_AVALISTA"), 0.0);
    for (const char* writer : {"ex_gera_remessa_cobranca_bradesco_factoring", "ex_gera_remessa_cobranca_sulinvest",
                               "ex_gera_remessa_cobranca_bradesco"}) {
        const auto lines = h.Run(writer, f);
        EXPECT_EQ(At(lines[1], 148, 149), "99") << writer;
        EXPECT_EQ(At(lines[1], 150, 150), "N") << writer;
        EXPECT_EQ(At(lines[1], 335, 394), QByteArray(60, ' ')) << writer;
    }
    // This writer gives 01 for the same small-letter kind, so the choice of kind is not one rule
    // shared by all the writers.
    EXPECT_EQ(At(h.Run("ex_gera_remessa_cobranca_sifra_opiniao", f)[1], 148, 149), "01");
}

TEST(BradescoWriters, IdentificationComesFromTheFirstRow) {
    WriterHarness h;
    RemessaFixture f;
    f.Set(1, QStringLiteral("CARTEIRA_IMPRESSAO"), QStringLiteral("19"));
    f.Set(2, QStringLiteral("CONTA_CORRENTE"), QStringLiteral("99999"));
    const auto lines = h.Run("ex_gera_remessa_cobranca_bradesco_sacador", f);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(At(lines[std::size_t(i)], 21, 37), "00090123400567890");
}

TEST(BradescoWriters, InvoiceKeyOnlyByTheAccountsLayout) {
    WriterHarness h;
    RemessaFixture f;
    f.Set(0, QStringLiteral("LAYOUT_REMESSA"), 2.0);  // the column decides, row by row
    const auto lines = h.Run("ex_gera_remessa_cobranca_bradesco_sacador", f, 1);
    // The key takes 44 positions after the usual 400. Only the first title has its layout set to
    // 2, so the next detail keeps 400, as do the header and the trailer.
    EXPECT_EQ(lines[1].size(), 444);
    EXPECT_EQ(At(lines[1], 401, 444), "35240347381629000192550010000010011000010010");
    EXPECT_EQ(lines[2].size(), 400);
    EXPECT_EQ(lines[0].size(), 400);
    EXPECT_EQ(lines.back().size(), 400);

    // A key longer than 44 characters would lengthen the record: refused, naming it.
    RemessaFixture longer;
    longer.SetAll(QStringLiteral("LAYOUT_REMESSA"), 2.0);
    longer.Set(2, QStringLiteral("CHAVE_ACESSO_NFE"), QStringLiteral("352403473816290001925500100000100311000010036X"));
    try {
        h.Run("ex_gera_remessa_cobranca_bradesco_sacador", longer);
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("NF1003-2"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("CHAVE_ACESSO_NFE"))) << e.what();
    }
}

TEST(BradescoWriters, SifraInvoiceRecordsAndTheirNumbers) {
    WriterHarness h;
    RemessaFixture f;
    f.SetAll(QStringLiteral("LAYOUT_REMESSA"), 2.0);
    // All three titles now have the longer detail, which carries the invoice key itself, so the
    // file is only the header, three details and the trailer.
    auto lines = h.Run("ex_gera_remessa_cobranca_sifra_bradesco", f);
    ASSERT_EQ(lines.size(), 5u) << "no record 4 with the 444-character detail";
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_EQ(lines[i].size(), 444);

    RemessaFixture g;
    lines = h.Run("ex_gera_remessa_cobranca_sifra_bradesco", g);
    std::string types;
    for (const QByteArray& line : lines)
        types += line.at(0);
    // The first characters in order: header, a detail with its record 4, a second detail with its
    // own, a third detail without one, and the trailer. Record 4 comes right after the detail it
    // belongs to. The trailer's number is its place among all the lines, so the two extra records
    // bring it to 7.
    EXPECT_EQ(types, "0141149");
    EXPECT_EQ(At(lines.back(), 395, 400), "000007");
}

TEST(BradescoWriters, DrawerRecordNeedsAWholeAddress) {
    // Without an address row there is no record 7 at all.
    {
        WriterHarness h;
        RemessaFixture f;
        // The address lookup now finds nothing. The file still comes out whole, and the trailer's
        // number counts only the lines written, with no gap for the absent records.
        f.enderecos.clear();
        const auto lines = h.Run("ex_gera_remessa_cobranca_uy3", f);
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(At(lines.back(), 395, 400), "000005");
        // The parameter shows that the address was in fact asked for, by the drawer's CNPJ; the
        // record is absent because no row came back, not because the query was skipped.
        EXPECT_EQ(h.Form().Q_BradescoRegistro7.ParamValue(QStringLiteral("CNPJ")).toString(),
                  QStringLiteral("11222333000181"));
    }
    // A postal code of seven digits would shift the record: refused, naming the field.
    WriterHarness h;
    RemessaFixture f;
    // The addresses are kept by CNPJ, and item 1 of the row is the postal code.
    f.enderecos[QStringLiteral("11222333000181")][1] = QStringLiteral("1452000");
    try {
        h.Run("ex_gera_remessa_cobranca_finaxis", f);
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("cep"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("1452000"))) << e.what();
    }
    EXPECT_FALSE(QFile::exists(h.Path()));
}

TEST(BradescoWriters, EmptyRemittanceWritesHeaderAndTrailer) {
    WriterHarness h;
    RemessaFixture f;
    f.Keep(0);
    const auto lines = h.Run("ex_gera_remessa_cobranca_bradesco_sacador_registro7", f);
    ASSERT_EQ(lines.size(), 2u);
    // There is no first title to take these twenty positions from, so they are filled with zeros
    // and the header keeps its shape.
    EXPECT_EQ(At(lines[0], 27, 46), QByteArray(20, '0'));
    // The numbering still holds with no details: the trailer is the second line.
    EXPECT_EQ(At(lines[1], 395, 400), "000002");
}

} // namespace
} // namespace praxo::remessa

// The own rules of the Safra (v1-v3), second Sofisa series, Kobold, TrendBank, ZFAC, Fibra
// V3-V5, INTERCAP, Banco do Nordeste, AutBank correspondent, Industrial do Brasil V2/V3,
// Rendimento, Factoring NA, Credit Partners, BIC and Indusval writers, with the worked
// examples of their layouts.
#include "WriterHarness.h"

#include "platform/Errors.h"

#include <QFile>

namespace praxo::remessa {
namespace {

using test::At;
using test::RemessaFixture;
using test::WriterHarness;

// Gives a remittance fitted to the named writer and cut to count titles, and each test then
// changes the columns it is about. A count of 0 gives the empty remittance that two of the tests
// below need.
RemessaFixture titulos(const char* exportName, int count) {
    RemessaFixture f;
    f.ForWriter(QString::fromLatin1(exportName));
    f.Keep(count);
    return f;
}

// Joins the first byte of each line, so one comparison proves both the order and the number of
// records: "01619" is header, detail, record 6, detail, trailer.
QByteArray tipos(const std::vector<QByteArray>& lines) {
    QByteArray out;
    for (const QByteArray& l : lines)
        out += l.left(1);
    return out;
}

// Reads the six digits at positions 395-400; mid counts from 0, while At takes the layout's
// positions from 1 with both ends included. It does not suit details that number themselves in
// five digits at 396-400, since it would take in the byte at 395 as well.
QByteArray numeros(const std::vector<QByteArray>& lines) {
    QByteArray out;
    for (const QByteArray& l : lines)
        out += l.mid(394, 6) + ' ';
    return out.trimmed();
}

// A registration with an abatement moves it to record 6, numbered by the counter.
TEST(Safra, AbatementOfARegistrationGoesToRecord6) {
    for (const char* writer : {"ex_gera_remessa_cobranca_safrav2", "ex_gera_remessa_cobranca_safrav3"}) {
        // Code 1 is the registration; code 2 is the contrast, with the same abatement staying in
        // the detail and no record 6.
        for (double instrucao : {1.0, 2.0}) {
            RemessaFixture f = titulos(writer, 2);
            f.Set(0, QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), instrucao);
            f.Set(0, QStringLiteral("VALOR_ABATIMENTO"), QStringLiteral("0000000001500"));
            // The third version puts a fine's date and percentage in 206-218, the field checked
            // here for the abatement. Without this zero a fine in the fixture's data could change
            // what the field holds.
            f.Set(0, QStringLiteral("PORCENTAGEM_MULTA"), 0.0);
            WriterHarness h;
            const auto lines = h.Run(writer, f);
            if (instrucao == 1) {
                EXPECT_EQ(tipos(lines), "01619") << writer;
                // Record 6 takes 000003, so the second detail moves to 000004 and the trailer to
                // 000005. A number taken from the title's row instead of the counter would break
                // this sequence.
                EXPECT_EQ(numeros(lines), "000001 000002 000003 000004 000005") << writer;
                EXPECT_EQ(At(lines[1], 206, 218), "0000000000000") << writer;
                // The same amount goes from thirteen digits in the detail to fifteen in record 6,
                // padded with zeros on the left.
                EXPECT_EQ(At(lines[2], 87, 101), "000000000001500") << writer;
            } else {
                EXPECT_EQ(tipos(lines), "0119") << writer;
                EXPECT_EQ(At(lines[1], 206, 218), "0000000001500") << writer;
            }
        }
    }
}

TEST(Safra, WorkedAmounts) {
    // The fine's date and percentage in the abatement field of the third version.
    RemessaFixture f = titulos("ex_gera_remessa_cobranca_safrav3", 1);
    f.Set(0, QStringLiteral("PORCENTAGEM_MULTA"), 2.0);
    f.Set(0, QStringLiteral("DATA_MULTA"), QStringLiteral("150324"));
    WriterHarness h;
    // The thirteen positions hold the six digits of the date, 150324, then seven for the
    // percentage, where 2.0 reads 0200000.
    EXPECT_EQ(At(h.Run("ex_gera_remessa_cobranca_safrav3", f)[1], 206, 218), "1503240200000");

    // Discount and abatement as one amount in the first version.
    f = titulos("ex_gera_remessa_cobranca_safrav1", 1);
    f.Set(0, QStringLiteral("VALOR_DESCONTO"), QStringLiteral("1000"));
    f.Set(0, QStringLiteral("VALOR_ABATIMENTO"), QStringLiteral("500"));
    auto lines = h.Run("ex_gera_remessa_cobranca_safrav1", f);
    // 1000 + 500 = 1500 goes out as the discount, and the abatement's own field is zeroed so that
    // the 500 is not counted twice.
    EXPECT_EQ(At(lines[1], 180, 192), "0000000001500");
    EXPECT_EQ(At(lines[1], 206, 218), "0000000000000");

    // Interest: with the daily fine in the first two versions, alone in the third.
    const std::pair<const char*, const char*> juros[] = {{"ex_gera_remessa_cobranca_safrav1", "0000000000183"},
                                                         {"ex_gera_remessa_cobranca_safrav2", "0000000000183"},
                                                         {"ex_gera_remessa_cobranca_safrav3", "0000000000150"}};
    // The amounts are in cents: 1.50 + 0.33 = 1.83 gives 183 in versions one and two, and 1.50
    // alone gives 150 in version three. The trailer's total is scaled the same way, 1234.56
    // becoming 123456 in fifteen digits.
    for (const auto& [writer, expected] : juros) {
        f = titulos(writer, 1);
        f.Set(0, QStringLiteral("VALOR_MORA_DIARIA_S_FORMATO"), 1.5);
        f.Set(0, QStringLiteral("VALOR_MULTA_DIARIA"), 0.33);
        f.SetAll(QStringLiteral("VALOR_TOTAL_TITULOS"), 1234.56);
        lines = h.Run(writer, f);
        EXPECT_EQ(At(lines[1], 161, 173), expected) << writer;
        EXPECT_EQ(At(lines.back(), 377, 391), "000000000123456") << writer;
    }
}

// Positions 157-160 hold two codes of two digits, chosen from five columns together. Each case
// sets all five, so the result does not depend on the fixture's own values.
TEST(Safra, ThirdVersionInstructionPair) {
    struct Case {
        double instrucao, tipoCobranca, protesto, juros, multa;
        const char* pair;
    };
    // With instruction 1 and type 0, interest and fine together give 16, interest alone 01 and
    // fine alone 08, followed by the protest days: 10 days with both give "1610". Without days,
    // both give "0116" and a single one is followed by 00. Type 1 gives "0116" even with 10 days,
    // and instruction 2 gives zeros whatever the other columns hold.
    const Case cases[] = {
        {2, 0, 10, 0.05, 2, "0000"}, {1, 1, 10, 0.05, 2, "0116"}, {1, 1, 0, 0, 0, "0000"},
        {1, 0, 10, 0.05, 2, "1610"}, {1, 0, 10, 0.05, 0, "0110"}, {1, 0, 10, 0, 2, "0810"},
        {1, 0, 0, 0.05, 2, "0116"},  {1, 0, 0, 0.05, 0, "0100"},  {1, 0, 0, 0, 2, "0800"},
    };
    for (const Case& c : cases) {
        RemessaFixture f = titulos("ex_gera_remessa_cobranca_safrav3", 1);
        f.Set(0, QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), c.instrucao);
        // This column is text, unlike the other four; QString::number turns 1.0 into "1" with no
        // decimals.
        f.Set(0, QStringLiteral("TIPO_COBRANCA"), QString::number(c.tipoCobranca));
        f.Set(0, QStringLiteral("DIAS_PROTESTO"), c.protesto);
        f.Set(0, QStringLiteral("VALOR_MORA_DIARIA_S_FORMATO"), c.juros);
        f.Set(0, QStringLiteral("PORCENTAGEM_MULTA"), c.multa);
        WriterHarness h;
        EXPECT_EQ(At(h.Run("ex_gera_remessa_cobranca_safrav3", f)[1], 157, 160), c.pair)
            << c.instrucao << ' ' << c.tipoCobranca << ' ' << c.protesto << ' ' << c.juros << ' ' << c.multa;
    }
}

// The writers that number from the first row refuse an empty remittance before writing.
TEST(MidsizeBankWriters, EmptyRemittanceRefusedByWritersNumberingFromTheFirstRow) {
    // The second value is how the message names the bank. The correspondent's writer serves
    // several remittance banks, so its message speaks of the bank informed instead of a fixed
    // name.
    const std::pair<const char*, const char*> cases[] = {
        {"ex_gera_remessa_cobranca_safrav2", "o Banco Safra"},
        {"ex_gera_remessa_cobranca_safrav3", "o Banco Safra"},
        {"ex_gera_remessa_cobranca_correspondente_autbank", "o Banco informado"},
    };
    for (const auto& [writer, subject] : cases) {
        RemessaFixture f = titulos(writer, 0);
        WriterHarness h;
        EXPECT_THROW(h.Run(writer, f), Abort) << writer;
        // Exactly one message must have been shown before the Abort. The check is an ASSERT
        // because the next one reads the first message and would go past the end of an empty list.
        ASSERT_EQ(h.Shown().size(), 1u) << writer;
        EXPECT_EQ(h.Shown()[0].text,
                  QStringLiteral("A remessa não tem títulos: nenhum arquivo foi gerado para %1.").arg(QString::fromUtf8(subject)));
        // The refusal has to come before the output file is created; otherwise an empty or partial
        // file would be left at the path.
        EXPECT_FALSE(QFile::exists(h.Path())) << writer;
    }
}

// Without titles the other writers write header and trailer; the trailer's number is 2 by
// a counter and the empty TOTAL_LINHAS (zeros) by those that copy the query's.
TEST(MidsizeBankWriters, EmptyRemittanceGivesHeaderAndTrailer) {
    // Moving a writer from the query's number to a counter, or back, changes its value here:
    // 000000 is copied from the query, 000002 is counted.
    const std::pair<const char*, const char*> cases[] = {
        {"ex_gera_remessa_cobranca_safrav1", "000000"},          {"ex_gera_remessa_cobranca_sofisav2", "000002"},
        {"ex_gera_remessa_cobranca_kobold", "000000"},           {"ex_gera_remessa_cobranca_trend_bank", "000000"},
        {"ex_gera_remessa_cobranca_zfac", "000000"},             {"ex_gera_remessa_cobranca_fibra_v4", "000002"},
        {"ex_gera_remessa_cobranca_intercap", "000000"},         {"ex_gera_remessa_cobranca_banconordeste", "000000"},
        {"ex_gera_remessa_cobranca_industrial_brasilv2", "000002"}, {"ex_gera_remessa_cobranca_rendimento_v2", "000002"},
        {"ex_gera_remessa_cobranca_creditpartners", "000002"},   {"ex_gera_remessa_cobranca_bic", "000002"},
        {"ex_gera_remessa_cobranca_indusval", "000000"},
    };
    for (const auto& [writer, trailer] : cases) {
        RemessaFixture f = titulos(writer, 0);
        WriterHarness h;
        const auto lines = h.Run(writer, f);
        // Stops the test if the trailer is absent, since lines[1] is read next.
        ASSERT_EQ(lines.size(), 2u) << writer;
        EXPECT_EQ(At(lines[1], 395, 400), trailer) << writer;
    }
}

// The two titles differ in the flag alone. The first writer answers a flag of 1 with a record 5
// after that title's detail and another inscription number at 4-17. The second writer ignores it:
// no record 5, and the same number in both details.
TEST(SofisaV2, DrawerLineAndInscriptionPerWriter) {
    for (const char* writer : {"ex_gera_remessa_cobranca_sofisav2", "ex_gera_remessa_cobranca_sofisav2_sacador"}) {
        RemessaFixture f = titulos(writer, 2);
        f.Set(0, QStringLiteral("IMPRIME_SACADOR_AVALISTA"), 0.0);
        f.Set(1, QStringLiteral("IMPRIME_SACADOR_AVALISTA"), 1.0);
        WriterHarness h;
        const auto lines = h.Run(writer, f);
        // The other name ends in "_sacador", so this test of the ending is enough to tell the two
        // writers apart.
        const bool v2 = QByteArray(writer).endsWith("sofisav2");
        EXPECT_EQ(tipos(lines), v2 ? "01159" : "0119") << writer;
        EXPECT_EQ(At(lines.back(), 395, 400), v2 ? "000005" : "000004") << writer;
        EXPECT_EQ(At(lines[2], 4, 17), v2 ? "11222333000181" : "47381629000192") << writer;
        EXPECT_EQ(At(lines[1], 4, 17), "47381629000192") << writer;
    }
}

TEST(SofisaV2, FineBlockAndCorrespondentBankName) {
    RemessaFixture f = titulos("ex_gera_remessa_cobranca_sofisav3_sacador", 2);
    f.Set(1, QStringLiteral("PORCENTAGEM_MULTA"), 0.0);
    // With a null bank description the header still carries the bank's own code and name, which
    // fill the eighteen positions 77-94 exactly.
    f.Set(0, QStringLiteral("DESC_BANCO"), QVariant());
    WriterHarness h;
    auto lines = h.Run("ex_gera_remessa_cobranca_sofisav3_sacador", f);
    EXPECT_EQ(At(lines[0], 77, 94), "637BANCO SOFISA SA");
    // The fine block is sixteen characters and two blanks. A title whose percentage is zero keeps
    // the block's width but has zeros throughout, the leading 2 included.
    EXPECT_EQ(At(lines[1], 90, 107), "2000000002000001  ");
    EXPECT_EQ(At(lines[2], 90, 107), "0000000000000000  ");
    // The correspondent's description takes the place of the bank's own name in the header: its
    // thirteen characters are padded with five blanks to eighteen.
    f.SetAll(QStringLiteral("DESC_BANCO_CORRESPONDENTE"), QStringLiteral("341BANCO ITAU"));
    lines = h.Run("ex_gera_remessa_cobranca_sofisav3_sacador", f);
    EXPECT_EQ(At(lines[0], 77, 94), "341BANCO ITAU     ");
}

// The field at 63-72 holds the number followed by its check digit, zero-filled on the left to ten
// characters and cut on the right when longer. The test also proves when the digit is asked for,
// because each request is recorded.
TEST(Kobold, CheckDigitAskedPerTitleExceptForNoNumber) {
    struct Case {
        const char* numero;
        const char* campo;
        bool pergunta;
    };
    // "12345678" with digit 7 makes nine characters and gets one zero in front. "0" and "." mean
    // no number: they are padded as they stand, without a digit and without a request.
    const Case cases[] = {
        {"0", "0000000000", false},
        {".", "000000000.", false},
        {"12345678", "0123456787", true},
        {"12345678901", "1234567890", true},  // eleven digits: the digit is lost
    };
    for (const Case& c : cases) {
        RemessaFixture f = titulos("ex_gera_remessa_cobranca_kobold", 1);
        f.Set(0, QStringLiteral("NOSSO_NUMERO"), QString::fromLatin1(c.numero));
        f.SetAll(QStringLiteral("PREFIXO_AGENCIA"), QStringLiteral("123"));
        f.SetAll(QStringLiteral("CONTA_CORRENTE"), QStringLiteral("4567"));
        f.SetAll(QStringLiteral("CODIGO_CARTEIRA"), QStringLiteral("109"));
        // The list of requests is shared between runs, so it is emptied before each case;
        // otherwise the count below would include the requests of earlier cases.
        test::DigitosKoboldPedidos().clear();
        WriterHarness h;
        const auto lines = h.Run("ex_gera_remessa_cobranca_kobold", f);
        EXPECT_EQ(At(lines[1], 63, 72), c.campo) << c.numero;
        EXPECT_EQ(At(lines[1], 396, 400), "00002") << c.numero;
        // Checked for equality in both directions: a request for "0" or "." fails as surely as a
        // missing one. The ASSERT also guards the index used next, which expects prefix 123, the
        // account padded to 04567, portfolio 109 and then the number exactly as stored.
        ASSERT_EQ(test::DigitosKoboldPedidos().size(), c.pergunta ? 1u : 0u) << c.numero;
        if (c.pergunta)
            EXPECT_EQ(test::DigitosKoboldPedidos()[0], QStringLiteral("12304567109") + QString::fromLatin1(c.numero));
    }
}

TEST(FactoringCode, TrendBankNumberAndZfacTelephone) {
    // A dot, a zero and blanks alone all count as no number and fill the twelve positions with
    // zeros. A real one is upper-cased and padded with blanks on the right.
    const std::pair<const char*, const char*> numeros[] = {
        {".", "000000000000"}, {"0", "000000000000"}, {"   ", "000000000000"}, {"ab12c", "AB12C       "}};
    for (const auto& [numero, campo] : numeros) {
        RemessaFixture f = titulos("ex_gera_remessa_cobranca_trend_bank", 3);
        f.Set(0, QStringLiteral("NOSSO_NUMERO"), QString::fromLatin1(numero));
        WriterHarness h;
        const auto lines = h.Run("ex_gera_remessa_cobranca_trend_bank", f);
        EXPECT_EQ(At(lines[1], 71, 82), campo) << numero;
        // The third detail is the fourth line and shows five digits from 396, while the trailer
        // shows six from 395. The two must not be read with the same positions.
        EXPECT_EQ(At(lines[3], 396, 400), "00004");
        EXPECT_EQ(At(lines[4], 395, 400), "000005");
    }
    // A telephone longer than ten characters keeps its last ten, so the leading 55 goes; a shorter
    // one is padded with blanks on the right.
    const std::pair<const char*, const char*> fones[] = {
        {"551133334444", "1133334444"}, {"33334444", "33334444  "}, {"", "          "}};
    for (const auto& [fone, campo] : fones) {
        RemessaFixture f = titulos("ex_gera_remessa_cobranca_zfac", 1);
        f.Set(0, QStringLiteral("FONE_CLIENTE"), QString::fromLatin1(fone));
        // The detail is the second line of the file, yet 00123 is expected: the number comes from
        // this column, not from the line's place, and loses its first digit to fit five positions.
        f.Set(0, QStringLiteral("SEQUENCIAL_LINHA"), QStringLiteral("000123"));
        WriterHarness h;
        const auto lines = h.Run("ex_gera_remessa_cobranca_zfac", f);
        EXPECT_EQ(At(lines[1], 176, 185), campo) << fone;
        EXPECT_EQ(At(lines[1], 396, 400), "00123");
    }
}

// V4 and V5 number every line, record 4 included, with the writer's counter.
TEST(FibraV4V5, NumberFieldsAndEveryLineItsOwnNumber) {
    for (const char* writer : {"ex_gera_remessa_cobranca_fibra_v4", "ex_gera_remessa_cobranca_fibra_v5"}) {
        RemessaFixture f = titulos(writer, 2);
        WriterHarness h;
        const auto lines = h.Run(writer, f);
        // Of the two titles the first has a record 4 and the second has none, which shows that
        // numbering goes on correctly in both situations.
        EXPECT_EQ(tipos(lines), "01419") << writer;
        EXPECT_EQ(numeros(lines), "000001 000002 000003 000004 000005") << writer;
    }
    struct Case {
        const char* writer;
        const char* carteira;
        double banco;
        const char* primeiro;
        const char* segundo;
    };
    // The twelve-digit number feeds two fields. The first, eleven wide, takes its first eleven
    // digits for portfolio "6" in V4 and "D" in V5, and zeros otherwise. The second, thirteen
    // wide, takes the whole number with one zero in front for bank 237, and zeros for 224. "06" is
    // not treated as "6": the portfolio is compared as text.
    const Case cases[] = {
        {"ex_gera_remessa_cobranca_fibra_v4", "6", 237, "12345678901", "0123456789012"},
        {"ex_gera_remessa_cobranca_fibra_v4", "06", 237, "00000000000", "0123456789012"},
        {"ex_gera_remessa_cobranca_fibra_v5", "D", 224, "12345678901", "0000000000000"},
        {"ex_gera_remessa_cobranca_fibra_v5", "1", 237, "00000000000", "0123456789012"},
    };
    for (const Case& c : cases) {
        RemessaFixture f = titulos(c.writer, 1);
        f.Set(0, QStringLiteral("NOSSO_NUMERO"), QStringLiteral("123456789012"));
        f.Set(0, QStringLiteral("CARTEIRA_IMPRESSAO"), QString::fromLatin1(c.carteira));
        f.Set(0, QStringLiteral("CODIGO_BANCO"), c.banco);
        // Both fine columns are made null, so the sixteen positions 90-105 must come out as zeros,
        // not as blanks.
        f.Set(0, QStringLiteral("PORCENTAGEM_MULTA"), QVariant());
        f.Set(0, QStringLiteral("PORCENTAGEM_MULTA_4C"), QVariant());
        WriterHarness h;
        // A portfolio of two characters lengthens the line: only the number fields count here.
        try {
            const auto lines = h.Run(c.writer, f);
            EXPECT_EQ(At(lines[1], 63, 73), c.primeiro) << c.writer << ' ' << c.carteira;
            EXPECT_EQ(At(lines[1], 74, 86), c.segundo) << c.writer << ' ' << c.carteira;
            EXPECT_EQ(At(lines[1], 90, 105), "0000000000000000") << c.writer;
        } catch (const Error& e) {
            // An error is accepted for the two-character portfolio alone, and it must name the
            // column. One raised by any other case fails here, so the catch does not hide it.
            EXPECT_EQ(QByteArray(c.carteira).size(), 2) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("CARTEIRA_IMPRESSAO"))) << e.what();
        }
    }
    RemessaFixture f = titulos("ex_gera_remessa_cobranca_fibra_v3", 1);
    f.Set(0, QStringLiteral("CODIGO_BANCO"), 1.0);
    WriterHarness h;
    // The bank's code arrives as the number 1.0 and must leave as three digits, with zeros in
    // front and no decimal part.
    EXPECT_EQ(At(h.Run("ex_gera_remessa_cobranca_fibra_v3", f)[1], 140, 142), "001");
}

TEST(Intercap, SpeciesAcceptanceAndName) {
    // The species is compared with its case: "dm" is not "DM" and falls to 99, as does "DS", which
    // has no code of its own here.
    const std::pair<const char*, const char*> especies[] = {{"DM", "01"}, {"NP", "02"}, {"DS", "99"}, {"dm", "99"}};
    for (const auto& [especie, codigo] : especies) {
        RemessaFixture f = titulos("ex_gera_remessa_cobranca_intercap", 1);
        f.Set(0, QStringLiteral("ESPECIE_BOLETO"), QString::fromLatin1(especie));
        f.Set(0, QStringLiteral("ACEITE_COBRANCA"), QStringLiteral("s"));
        f.SetAll(QStringLiteral("NOME_EMPRESA"), QStringLiteral("   Distribuidora de Alimentos do Brasil"));
        WriterHarness h;
        const auto lines = h.Run("ex_gera_remessa_cobranca_intercap", f);
        // Species at 148-149 and acceptance at 150 are read together. The lower-case "s" set above
        // counts as not accepted and gives N.
        EXPECT_EQ(At(lines[1], 148, 150), QByteArray(codigo) + "N") << especie;
        // Leading blanks go before the name is cut to thirty characters. Cut first, it would lose
        // three more letters; the blank at the end is the one before "Brasil".
        EXPECT_EQ(At(lines[0], 47, 76), "DISTRIBUIDORA DE ALIMENTOS DO ");
        EXPECT_EQ(At(lines[1], 111, 120), "0000000001");
    }
}

TEST(BancoNordeste, FinePercentWholePartAndAcceptance) {
    // The percentage is truncated, not rounded, so 2.99 gives 02. The field is two characters wide
    // and 100 keeps its first two, giving the same text as 10.
    const std::pair<double, const char*> multas[] = {{2.5, "02"}, {2.99, "02"}, {10, "10"}, {100, "10"}};
    for (const auto& [multa, campo] : multas) {
        RemessaFixture f = titulos("ex_gera_remessa_cobranca_banconordeste", 1);
        f.Set(0, QStringLiteral("PORCENTAGEM_MULTA"), multa);
        f.Set(0, QStringLiteral("ACEITE_COBRANCA"), QString());
        f.SetAll(QStringLiteral("IDENTIFICACAO_EMPRESA_COBRANCA"), QStringLiteral("123456789012345678"));
        WriterHarness h;
        const auto lines = h.Run("ex_gera_remessa_cobranca_banconordeste", f);
        EXPECT_EQ(At(lines[1], 32, 33), campo) << multa;
        EXPECT_EQ(At(lines[1], 150, 150), "B");
        // The eighteen-character identification is cut to fourteen in both records; the header
        // then pads it with six blanks to fill its twenty positions.
        EXPECT_EQ(At(lines[1], 18, 31), "12345678901234");
        EXPECT_EQ(At(lines[0], 27, 46), "12345678901234      ");
        EXPECT_EQ(At(lines[0], 77, 94), "004B.DO NORDESTE  ");
        EXPECT_EQ(At(lines[1], 108, 108), "4");
    }
}

// The bank of the remittance, not the bank of the title, decides how positions 63-107 are laid out
// and which flags go to 108 and 394. Each case checks the block as a whole, so a field that shifts
// is caught.
TEST(AutBank, RemittanceBankChoosesBlockAndFlags) {
    struct Case {
        int banco;
        const char* carteira;
        double bancoTitulo;
        double multa;
        QByteArray bloco63a107;
        const char* posicao108;
        const char* posicao394;
    };
    // Sixteen blanks, a 2, 2% as thirteen digits, 01 and two blanks make 34 characters. With the
    // eleven of the number before them they fill the 45 positions of 63-107.
    const QByteArray multa = QByteArray(16, ' ') + "2" + "0000000020000" + "01" + "  ";
    // For 341 the number's first eight digits follow thirteen zeros; for 237 those eight come
    // first and the whole number after them. Neither shows the fine, although both cases set 2%.
    // For 623 portfolio "6" takes the first eleven digits, and any fine follows in the block.
    const Case cases[] = {
        {341, "9", 246, 2, "00000000" "0000012345678" + QByteArray(24, ' '), "A", "1"},
        {237, "6", 237, 2, "12345678" "0123456789012" + QByteArray(24, ' '), "6", "9"},
        {623, "9", 246, 0, "00000000000" + QByteArray(34, ' '), "9", "9"},
        {623, "6", 246, 2, "12345678901" + multa, "6", "9"},
        {623, "06", 246, 2, "00000000000" + multa, "06", "9"},
    };
    for (const Case& c : cases) {
        RemessaFixture f = titulos("ex_gera_remessa_cobranca_correspondente_autbank", 1);
        // The remittance's bank belongs to the fixture as a whole, while CODIGO_BANCO below
        // belongs to the title. The cases give them different values to show which one the writer
        // follows.
        f.codigoBancoRemessa = c.banco;
        f.Set(0, QStringLiteral("NOSSO_NUMERO"), QStringLiteral("123456789012"));
        f.Set(0, QStringLiteral("CARTEIRA_IMPRESSAO"), QString::fromLatin1(c.carteira));
        f.Set(0, QStringLiteral("CODIGO_BANCO"), c.bancoTitulo);
        f.Set(0, QStringLiteral("PORCENTAGEM_MULTA"), c.multa);
        WriterHarness h;
        try {
            const auto lines = h.Run("ex_gera_remessa_cobranca_correspondente_autbank", f);
            EXPECT_EQ(At(lines[1], 63, 107), c.bloco63a107) << c.banco << ' ' << c.carteira;
            // A single position is compared, so the "06" case could never match here: it passes by
            // being refused.
            EXPECT_EQ(At(lines[1], 108, 108), c.posicao108) << c.banco;
            EXPECT_EQ(At(lines[1], 394, 394), c.posicao394) << c.banco;
            if (c.banco == 341)
                EXPECT_EQ(At(lines[0], 77, 94), QByteArray(18, ' '));  // no correspondent's name
        } catch (const Error& e) {
            // A portfolio of two characters would lengthen the line: refused, naming it.
            EXPECT_EQ(QByteArray(c.carteira).size(), 2) << e.what();
        }
    }
    RemessaFixture f = titulos("ex_gera_remessa_cobranca_correspondente_autbank", 2);
    // With bank 212 each detail is followed by a record 2 that takes a number of its own, so two
    // titles make six lines.
    f.codigoBancoRemessa = 212;
    WriterHarness h;
    const auto lines = h.Run("ex_gera_remessa_cobranca_correspondente_autbank", f);
    EXPECT_EQ(tipos(lines), "012129");
    EXPECT_EQ(numeros(lines), "000001 000002 000003 000004 000005 000006");
    // The same value stands in the header at 27-46 and in each detail at 18-37, padded with blanks
    // to twenty; the first detail is checked as well so that the two cannot drift apart.
    EXPECT_EQ(At(lines[0], 27, 46), "QI0012345           ");
    EXPECT_EQ(At(lines[1], 18, 37), "QI0012345           ");
    EXPECT_EQ(At(lines[2], 3, 38), "Credito cedido ao Banco Original S/A");
}

TEST(IndustrialBrasilV2V3, InscriptionTypeAndRecordOrder) {
    struct Case {
        const char* cnpjRemessa;
        const char* tipoEmpresa;
        const char* v2;
        const char* v3;
        const char* numero;
    };
    // With exactly "E" the inscription number and name are the company's, and V2 adds two to the
    // type: 01 becomes 03 and 02 becomes 04, while V3 leaves it alone. An empty value, "A" and the
    // lower-case "e" all give the other number and name, with type 02.
    const Case cases[] = {
        {"E", "02", "04", "02", "47381629000192"}, {"E", "01", "03", "01", "47381629000192"},
        {"", "02", "02", "02", "60746948000112"},  {"e", "02", "02", "02", "60746948000112"},
        {"A", "02", "02", "02", "60746948000112"},
    };
    for (const Case& c : cases)
        for (const char* writer : {"ex_gera_remessa_cobranca_industrial_brasilv2", "ex_gera_remessa_cobranca_industrial_brasilv3"}) {
            RemessaFixture f = titulos(writer, 1);
            f.SetAll(QStringLiteral("TIPO_CNPJ_REMESSA"), QString::fromLatin1(c.cnpjRemessa));
            f.SetAll(QStringLiteral("TIPO_INSCRICAO_EMPRESA"), QString::fromLatin1(c.tipoEmpresa));
            WriterHarness h;
            const auto lines = h.Run(writer, f);
            const bool v2 = QByteArray(writer).endsWith("v2");
            EXPECT_EQ(At(lines[1], 2, 3), v2 ? c.v2 : c.v3) << writer << " '" << c.cnpjRemessa << "' " << c.tipoEmpresa;
            EXPECT_EQ(At(lines[1], 4, 17), c.numero) << writer;
            // Upper-cased before normalised: the accented letter comes out in lower case.
            EXPECT_EQ(At(lines[0], 47, 51), QByteArray(QByteArray(c.cnpjRemessa) == "E" ? "COMeR" : "BANCO")) << writer;
        }
    // A guarantor and an invoice: detail, record 5, record 4; portfolio "4" drops record 5;
    // no invoice number, no record 4 even with a key.
    const std::pair<const char*, const char*> ordens[] = {{"1", "01549"}, {"4", "0149"}};
    for (const auto& [carteira, ordem] : ordens) {
        RemessaFixture f = titulos("ex_gera_remessa_cobranca_industrial_brasilv2", 1);
        f.Set(0, QStringLiteral("CARTEIRA_IMPRESSAO"), QString::fromLatin1(carteira));
        WriterHarness h;
        const auto lines = h.Run("ex_gera_remessa_cobranca_industrial_brasilv2", f);
        EXPECT_EQ(tipos(lines), ordem) << carteira;
        // The trailer's number must equal the count of lines, which holds only if records 5 and 4
        // also advance the counter.
        EXPECT_EQ(At(lines.back(), 395, 400), QByteArray::number(qulonglong(lines.size())).rightJustified(6, '0'));
    }
    RemessaFixture f = titulos("ex_gera_remessa_cobranca_industrial_brasilv3", 1);
    // The invoice number alone is removed: record 4 goes, but record 5 does not depend on it and
    // stays.
    f.Set(0, QStringLiteral("NOTA_SAIDA"), QVariant());
    WriterHarness h;
    EXPECT_EQ(tipos(h.Run("ex_gera_remessa_cobranca_industrial_brasilv3", f)), "0159");
}

TEST(Rendimento, SpeciesCurrencyAndNumbering) {
    // An empty species falls to 99 like an unknown one, and lower case is not recognised.
    const std::pair<const char*, const char*> especies[] = {{"DM", "01"}, {"NP", "02"}, {"dm", "99"}, {"", "99"}};
    for (const auto& [especie, codigo] : especies) {
        RemessaFixture f = titulos("ex_gera_remessa_cobranca_rendimento", 1);
        f.Set(0, QStringLiteral("ESPECIE_BOLETO"), QString::fromLatin1(especie));
        WriterHarness h;
        EXPECT_EQ(At(h.Run("ex_gera_remessa_cobranca_rendimento", f)[1], 148, 149), codigo) << especie;
    }
    // Currency 9 gives 1; the other values tried, 0 among them, give 2.
    const std::pair<double, const char*> moedas[] = {{9, "1"}, {0, "2"}, {1, "2"}};
    for (const auto& [moeda, codigo] : moedas) {
        RemessaFixture f = titulos("ex_gera_remessa_cobranca_rendimento_v2", 1);
        f.SetAll(QStringLiteral("MOEDA"), moeda);
        f.Set(0, QStringLiteral("CODIGO_BANCO"), 237.0);
        WriterHarness h;
        const auto lines = h.Run("ex_gera_remessa_cobranca_rendimento_v2", f);
        EXPECT_EQ(At(lines[1], 394, 394), codigo) << moeda;
        EXPECT_EQ(At(lines[1], 74, 86), "0000000000101");  // Bradesco's form of the number
        EXPECT_EQ(At(lines[1], 90, 105), "2000000002000001");
        EXPECT_EQ(tipos(lines), "01549");
        EXPECT_EQ(numeros(lines), "000001 000002 000003 000004 000005");
    }
}

TEST(Faturizacao, CreditPartnersNumberAndRecords) {
    struct Case {
        double imprime;
        const char* numero;
        const char* campo;
        const char* emissao;
    };
    // An eight-digit number gains its check digit, here 5, and a shorter one is first zero-filled
    // to eight: "1234" becomes 00001234 and then 000012345. Nine digits go unchanged. When the
    // flag is 0 the number is not sent, the field being 00 and blanks, and position 83 is 1; flags
    // 1 and 2 both give 2.
    const Case cases[] = {
        {1, "12345678", "123456785        ", "2"},
        {1, "123456789", "123456789        ", "2"},
        {0, "12345678", "00               ", "1"},
        {2, "1234", "000012345        ", "2"},
    };
    for (const Case& c : cases) {
        RemessaFixture f = titulos("ex_gera_remessa_cobranca_creditpartners", 1);
        f.Set(0, QStringLiteral("IMPRIME_BOLETO"), c.imprime);
        f.Set(0, QStringLiteral("NOSSO_NUMERO"), QString::fromLatin1(c.numero));
        WriterHarness h;
        const auto lines = h.Run("ex_gera_remessa_cobranca_creditpartners", f);
        EXPECT_EQ(At(lines[1], 63, 79), c.campo) << c.numero << ' ' << c.imprime;
        EXPECT_EQ(At(lines[1], 83, 83), c.emissao) << c.imprime;
        EXPECT_EQ(tipos(lines), "01439");
        EXPECT_EQ(numeros(lines), "000001 000002 000003 000004 000005");
        EXPECT_EQ(At(lines[1], 2, 3), "01");      // a firm goes as 01
        EXPECT_EQ(At(lines[1], 219, 220), "02");  // a person as 02
    }
}

TEST(Faturizacao, FactoringNADiscountAndNumber) {
    struct Case {
        const char* tipoCobranca;
        const char* desconto;
        const char* abatimento;
    };
    // Type 2 joins the two amounts, 1000 + 250 = 1250, and zeroes the abatement; type 1 keeps each
    // in its own field.
    const Case cases[] = {{"2", "0000000001250", "0000000000000"}, {"1", "0000000001000", "0000000000250"}};
    for (const Case& c : cases) {
        RemessaFixture f = titulos("ex_gera_remessa_cobranca_factoring_na", 1);
        f.Set(0, QStringLiteral("TIPO_COBRANCA"), QString::fromLatin1(c.tipoCobranca));
        f.Set(0, QStringLiteral("VALOR_DESCONTO"), QStringLiteral("1000"));
        f.Set(0, QStringLiteral("VALOR_ABATIMENTO"), QStringLiteral("250"));
        // The blanks around the number are removed before it is upper-cased and padded to
        // seventeen; otherwise it would start two positions late.
        f.Set(0, QStringLiteral("NOSSO_NUMERO"), QStringLiteral("  ab12 "));
        WriterHarness h;
        const auto lines = h.Run("ex_gera_remessa_cobranca_factoring_na", f);
        EXPECT_EQ(At(lines[1], 180, 192), c.desconto) << c.tipoCobranca;
        EXPECT_EQ(At(lines[1], 206, 218), c.abatimento) << c.tipoCobranca;
        EXPECT_EQ(At(lines[1], 63, 79), "AB12             ");
    }
    RemessaFixture f = titulos("ex_gera_remessa_cobranca_factoring_na", 1);
    // An amount with a decimal comma must raise an error that names its column, instead of being
    // written as zero or cut at the comma.
    f.Set(0, QStringLiteral("VALOR_DESCONTO"), QStringLiteral("12,50"));
    WriterHarness h;
    try {
        h.Run("ex_gera_remessa_cobranca_factoring_na", f);
        FAIL() << "a discount that is not a number was written";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("VALOR_DESCONTO"))) << e.what();
    }
}

TEST(Bic, DailyFineAndPortfolio09) {
    // The daily amount is the fine divided by 30 and rounded to cents: 20 / 30 = 0.67, 370 / 30 =
    // 12.33 and 45000 / 30 = 1500.00. A fine of zero does not give zeros but five cents.
    const std::pair<double, const char*> multas[] = {
        {20, "0000000000067"}, {370, "0000000001233"}, {45000, "0000000150000"}, {0, "0000000000005"}};
    for (const auto& [multa, campo] : multas) {
        RemessaFixture f = titulos("ex_gera_remessa_cobranca_bic", 2);
        f.Set(0, QStringLiteral("VALOR_MULTA"), multa);
        f.Set(0, QStringLiteral("CARTEIRA_IMPRESSAO"), QStringLiteral("09"));
        f.Set(0, QStringLiteral("ESPECIE_BOLETO"), QVariant());
        f.Set(1, QStringLiteral("ESPECIE_BOLETO"), QStringLiteral("DMI"));
        WriterHarness h;
        const auto lines = h.Run("ex_gera_remessa_cobranca_bic", f);
        EXPECT_EQ(At(lines[1], 161, 173), campo) << multa;
        // The first title, with portfolio 09 and no species, gives 00900 and then 01. The second
        // gives zeros and the first two letters of "DMI". Its detail is lines[3] because a record
        // 2 stands between the two.
        EXPECT_EQ(At(lines[1], 143, 149), "0090001");
        EXPECT_EQ(At(lines[3], 143, 149), "00000DM");
        EXPECT_EQ(At(lines[3], 353, 372), "30000000000000000000");  // no fine percentage
        EXPECT_EQ(tipos(lines), "012129");
        EXPECT_EQ(numeros(lines), "000001 000002 000003 000004 000005 000006");
    }
}

TEST(Indusval, FixedCodesAndGuarantor) {
    RemessaFixture f = titulos("ex_gera_remessa_cobranca_indusval", 2);
    // The two titles differ on purpose: this one has another instruction code and a guarantor too
    // long for its field, the next an abatement and a guarantor that is not to be printed.
    f.Set(0, QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), 9.0);
    f.Set(1, QStringLiteral("VALOR_ABATIMENTO"), QStringLiteral("0000000000700"));
    f.Set(0, QStringLiteral("SACADOR_AVALISTA"), QString(50, u'x'));
    f.Set(1, QStringLiteral("IMPRIME_SACADOR_AVALISTA"), 0.0);
    f.SetAll(QStringLiteral("SEQUENCIAL_LINHA"), QStringLiteral("000007"));
    WriterHarness h;
    const auto lines = h.Run("ex_gera_remessa_cobranca_indusval", f);
    EXPECT_EQ(At(lines[0], 77, 94), "653BANCO INDUSVAL ");
    EXPECT_EQ(At(lines[1], 93, 93) + At(lines[1], 108, 110), "2501");
    EXPECT_EQ(At(lines[1], 157, 160), "0000");
    // The abatement alone turns 157-160 from 0000 into 0700, and its amount still goes to 206-218.
    // Instruction code 9 on the first title leaves those four positions at zero.
    EXPECT_EQ(At(lines[2], 157, 160), "0700");
    EXPECT_EQ(At(lines[2], 206, 218), "0000000000700");
    // The fifty letters are upper-cased and cut to the forty positions of the field; with the
    // print flag at 0 the same field stays blank in the second detail.
    EXPECT_EQ(At(lines[1], 352, 391), QByteArray(40, 'X'));
    EXPECT_EQ(At(lines[2], 352, 391), QByteArray(40, ' '));
    EXPECT_EQ(At(lines[1], 395, 400), "000007");  // the query's numbers, whatever was written
}

} // namespace
} // namespace praxo::remessa

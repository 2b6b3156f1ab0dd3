// Banco do Brasil's own rules: the seven-digit agreement, the coded first instruction and
// the protest days, the fine record after each registration.
#include "WriterHarness.h"

#include "platform/Errors.h"

namespace praxo::remessa {
namespace {

using test::At;
using test::RemessaFixture;
using test::WriterHarness;

constexpr const char* kBrasil = "ex_gera_remessa_cobranca_brasil";

// Fixture with the rows set up for Banco do Brasil. Every test takes a fresh one and applies its
// overrides to it before the run.
RemessaFixture bb() {
    RemessaFixture f;
    f.ForBancoDoBrasil();
    return f;
}

TEST(BrasilWriter, RefusesAgreementsThatAreNotSevenCharacters) {
    struct Case {
        QString code;
        QString message;
    };
    // Six digits has a message of its own; other lengths share one that gives the length and
    // repeats the agreement after a carriage return.
    const Case cases[] = {
        {QStringLiteral("123456"),
         QStringLiteral("Layout \"CNAB400\" não disponível para convênios de 6 dígitos do Banco do Brasil.")},
        {QStringLiteral("12345678"),
         QStringLiteral("Layout \"CNAB400\" para convênios de 8 dígitos não disponível para o Banco do Brasil.\r"
                        "Convênio informado: 12345678")},
    };
    for (const Case& c : cases) {
        WriterHarness h;
        RemessaFixture f = bb();
        f.SetAll(QStringLiteral("CODIGO_EMPRESA_BANCO"), c.code);
        EXPECT_THROW(h.Run(kBrasil, f), Abort);
        ASSERT_EQ(h.Shown().size(), 1u);
        EXPECT_EQ(h.Shown()[0].text, c.message);
        EXPECT_FALSE(QFile::exists(h.Path()));
    }
    // An empty remittance reads an empty agreement.
    WriterHarness h;
    RemessaFixture f = bb();
    // With no rows left the agreement reads as empty whatever the fixture holds, so the length
    // reported is 0 and no file of just a header and trailer comes out.
    f.Keep(0);
    EXPECT_THROW(h.Run(kBrasil, f), Abort);
    ASSERT_EQ(h.Shown().size(), 1u);
    EXPECT_TRUE(h.Shown()[0].text.startsWith(QStringLiteral("Layout \"CNAB400\" para convênios de 0 dígitos")));
}

TEST(BrasilWriter, FirstInstructionAndProtestDays) {
    // fine tells whether a fine record is expected after the registration, which changes the
    // number of lines and the trailer's sequence.
    struct Case {
        double instrucao;
        double dias;
        const char* instrucao1;
        const char* at157;
        const char* at392;
        bool fine;
    };
    // Days 10, 30 and 45 are sent as their own code at 157, but only 10 is repeated at 392. Days
    // 12 and 35 go as 06 with the count at 392, and 0 goes as 07 with blanks. Portfolio
    // instruction "01" gives 00 and no days. The CBR641 export differs, since it repeats 30 at 392
    // as well, so the two tables of cases cannot be merged.
    const Case cases[] = {
        {1, 10, "06", "10", "10", true},
        {1, 12, "06", "06", "12", true},
        {1, 12, "6", "06", "12", true},   // the portfolio instruction is compared zero-padded
        {1, 12, "01", "00", "  ", true},
        {1, 35, "06", "06", "35", true},
        {1, 0, "06", "07", "  ", true},
        {1, 30, "06", "30", "  ", true},  // days the code itself carries are not refused
        {1, 45, "06", "45", "  ", true},
        {2, 10, "06", "00", "  ", false},
        {9, 12, "06", "00", "  ", false},
    };
    for (const Case& c : cases) {
        WriterHarness h;
        RemessaFixture f = bb();
        f.Keep(1);
        f.SetAll(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), c.instrucao);
        f.SetAll(QStringLiteral("DIAS_PROTESTO"), c.dias);
        f.SetAll(QStringLiteral("INSTRUCAO_1"), QString::fromLatin1(c.instrucao1));
        const auto lines = h.Run(kBrasil, f);
        SCOPED_TRACE(testing::Message() << c.instrucao << " " << c.dias << " " << c.instrucao1);
        // Header, registration, fine and trailer make four lines. Collection instructions 2 and 9
        // send no fine record, which leaves three.
        ASSERT_EQ(lines.size(), c.fine ? 4u : 3u);
        EXPECT_EQ(At(lines[1], 157, 158), c.at157);
        EXPECT_EQ(At(lines[1], 392, 393), c.at392);
        EXPECT_EQ(At(lines[1], 395, 400), "000002");
        // The fine record takes a sequence number of its own, so the trailer moves from 3 to 4
        // when there is one.
        EXPECT_EQ(At(lines.back(), 395, 400), c.fine ? "000004" : "000003");
    }
}

TEST(BrasilWriter, InvalidProtestDaysStopWithTheMessage) {
    WriterHarness h;
    RemessaFixture f = bb();
    // Only the second title is made invalid, so a good one has already passed when the run stops,
    // and still no file may remain.
    f.Set(1, QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), 1.0);
    f.Set(1, QStringLiteral("DIAS_PROTESTO"), 50.0);
    EXPECT_THROW(h.Run(kBrasil, f), Abort);
    ASSERT_EQ(h.Shown().size(), 1u);
    EXPECT_EQ(h.Shown()[0].caption, QStringLiteral(".:: Erro ::."));
    EXPECT_EQ(h.Shown()[0].text, QStringLiteral("Dias de Protesto Inválido para a Instrução 01 - Registro de titulos\r"
                                                "Título: NF1002-1  \r"
                                                "Dias Protesto informado: 50\r"
                                                "Dias Protesto Permitido: 0,3,4,5,6 a 30,35,40 e 45"));
    EXPECT_FALSE(QFile::exists(h.Path()));
}

TEST(BrasilWriter, FineRecordAndAcceptance) {
    struct Case {
        QVariant percentual;
        const char* codigo;
        const char* data;
        const char* valor;
    };
    // The percentage only decides whether the fine is sent: 2.0 and 0.5 both give the same value
    // at 11-22, so that value does not come from this column. 0.4 and null are both treated as no
    // fine. The record is written all the same, with code 9 and zeros for date and value.
    const Case cases[] = {
        {2.0, "2", "010524", "000000000200"},
        {0.5, "2", "010524", "000000000200"},  // a fine of half a percent is sent
        {0.4, "9", "000000", "000000000000"},
        {QVariant(), "9", "000000", "000000000000"},
    };
    for (const Case& c : cases) {
        WriterHarness h;
        RemessaFixture f = bb();
        f.Keep(1);
        f.SetAll(QStringLiteral("PORCENTAGEM_MULTA"), c.percentual);
        f.SetAll(QStringLiteral("ACEITE_COBRANCA"), QStringLiteral("s"));
        const auto lines = h.Run(kBrasil, f);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(At(lines[1], 150, 150), "A");  // the first character, upper-cased
        EXPECT_EQ(At(lines[2], 1, 3), "599");
        EXPECT_EQ(At(lines[2], 4, 4), c.codigo) << c.percentual.toString().toStdString();
        EXPECT_EQ(At(lines[2], 5, 10), c.data);
        EXPECT_EQ(At(lines[2], 11, 22), c.valor);
        // These three columns stay at 030 even when there is no fine, unlike the date and value
        // before them.
        EXPECT_EQ(At(lines[2], 23, 25), "030");
    }
}

TEST(BrasilWriter, RegistrationsTakeTwoLinesEach) {
    WriterHarness h;
    RemessaFixture f = bb();
    f.SetAll(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), 1.0);
    f.SetAll(QStringLiteral("DIAS_PROTESTO"), 10.0);
    const auto lines = h.Run(kBrasil, f);
    ASSERT_EQ(lines.size(), 1u + 2 * 3 + 1);
    // Odd lines are registrations and even ones their fines, so a fine record always follows its
    // own title. The bound i + 1 leaves out the trailer.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].left(1), i % 2 ? "7" : "5");
}

TEST(BrasilWriter, PortfolioThatIsNotANumberNamesTheTitle) {
    WriterHarness h;
    RemessaFixture f = bb();
    // The third row is changed, so the error has to find the right title, not just the first one,
    // and two titles have already been handled when the run fails.
    f.Set(2, QStringLiteral("CARTEIRA_IMPRESSAO"), QStringLiteral("1A"));
    try {
        h.Run(kBrasil, f);
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("NF1003-2"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("CARTEIRA_IMPRESSAO"))) << e.what();
    }
    EXPECT_FALSE(QFile::exists(h.Path()));
}

} // namespace
} // namespace praxo::remessa

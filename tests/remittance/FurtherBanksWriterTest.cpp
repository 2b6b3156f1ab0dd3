// The own rules of the Daycoval, Banestes, Banco Paulista, Fibra, Sofisa, Cruzeiro do Sul,
// Votorantim, Itaú January-2000, UBS Pactual, Industrial do Brasil, Santander and Bocom BBM
// writers, field by field.
#include "WriterHarness.h"

#include "collection/remittance/writers/PaulistaMensagem.h"
#include "collection/remittance/writers/SofisaLayouts.h"

#include "database/DatabaseError.h"
#include "platform/Errors.h"

#include <QFile>

namespace praxo::remessa {
namespace {

using test::At;
using test::RemessaFixture;
using test::WriterHarness;

// Runs remittance writers over a few fixture titles and checks the written lines by position. In
// most tests a fixture is set up for one writer, the columns under test are overwritten, and the
// harness returns the lines of the file, header first and trailer last. Positions are counted from
// 1 and include both ends, so 395-400 is a field of six characters. Overwriting has to follow the
// setup for the writer, which supplies the values the test leaves alone. A few tests call the
// message splitter or the address filter directly, or run a writer on a form to see which error
// comes out.
const QString kInstrucao = QStringLiteral("CODIGO_INSTRUCAO_COBRANCA");

// One title of the fixture, with the values the writer needs.
RemessaFixture umTitulo(const char* exportName) {
    RemessaFixture f;
    f.ForWriter(QString::fromLatin1(exportName));
    // With a single title its detail record is lines[1]. A further record for the title, where the
    // writer adds one, is lines[2] and moves the trailer to lines[3]; the tests below index the
    // lines on that basis.
    f.Keep(1);
    return f;
}

// An empty remittance: the header from an empty row and the trailer, numbered 2 by the
// writers that count their lines and with the empty TOTAL_LINHAS by those that copy it.
TEST(FurtherBanks, EmptyRemittanceGivesHeaderAndTrailer) {
    // The second value is what positions 395-400 of the trailer must hold. Writers that count give
    // 000002, since header and trailer are the only lines; those that copy the total give 000000
    // because there is no row to read it from.
    const std::pair<const char*, const char*> cases[] = {
        {"ex_gera_remessa_cobranca_daycoval", "000002"},     {"ex_gera_remessa_cobranca_daycoval_102018", "000002"},
        {"ex_gera_remessa_cobranca_daycovalv2", "000002"},   {"ex_gera_remessa_cobranca_banestes", "000002"},
        {"ex_gera_remessa_cobranca_paulista", "000002"},     {"ex_gera_remessa_cobranca_fibra", "000000"},
        {"ex_gera_remessa_cobranca_sofisa", "000002"},       {"ex_gera_remessa_cobranca_cruzeirodosul", "000000"},
        {"ex_gera_remessa_cobranca_votorantim", "000000"},   {"ex_gera_remessa_cobranca_itau_jan00", "000000"},
        {"ex_gera_remessa_cobranca_ubspactual", "000000"},   {"ex_gera_remessa_cobranca_industrial_brasil", "000002"},
        {"ex_gera_remessa_cobranca_santander", "000000"},    {"ex_gera_remessa_cobranca_bocombbm", "000002"},
    };
    for (const auto& [writer, trailer] : cases) {
        WriterHarness h;
        RemessaFixture f = umTitulo(writer);
        // Replaces the single title kept by umTitulo with none, after the fixture has been
        // prepared for the writer.
        f.Keep(0);
        const auto lines = h.Run(writer, f);
        // The assertion ends the test before lines[1] is read from a file that is too short. It
        // also leaves the loop, so writers later in the table are not run after such a failure.
        ASSERT_EQ(lines.size(), 2u) << writer;
        EXPECT_EQ(At(lines[0], 1, 1), "0") << writer;
        EXPECT_EQ(At(lines[0], 395, 400), "000001") << writer;
        EXPECT_EQ(At(lines[1], 395, 400), trailer) << writer;
    }
}

// The code can arrive as a number or as text, so 1.0, "1" and "01" have to select the same branch,
// and 4.0 and "04" the other one. Code 2 selects neither and shows what the two areas hold by
// default: blanks at 71-107 and zeros at 206-218.
TEST(Daycoval, InstructionCodeComparedZeroFilledInBothPlaces) {
    struct Case {
        QVariant codigo;
        bool registro;    // the other bank's number and use text at 71-107
        bool abatimento;  // the rebate at 206-218
    };
    const Case cases[] = {{1.0, true, false}, {QStringLiteral("01"), true, false}, {QStringLiteral("1"), true, false},
                          {4.0, false, true}, {QStringLiteral("04"), false, true}, {2.0, false, false}};
    for (const char* writer : {"ex_gera_remessa_cobranca_daycoval_102018", "ex_gera_remessa_cobranca_daycovalv2"})
        for (const Case& c : cases) {
            WriterHarness h;
            RemessaFixture f = umTitulo(writer);
            f.SetAll(kInstrucao, c.codigo);
            // The rebate is filled for each code, so zeros at 206-218 can only come from the
            // decision on the instruction code and not from a missing amount.
            f.SetAll(QStringLiteral("VALOR_ABATIMENTO"), QStringLiteral("0000000000500"));
            const QByteArray detail = h.Run(writer, f)[1];
            // A QVariant holding 1.0 prints as "1", so in a failure message the number 1.0 and the
            // text "1" look the same; the text "01" can be told apart.
            const std::string what = std::string(writer) + " " + c.codigo.toString().toStdString();
            EXPECT_EQ(At(detail, 71, 83), c.registro ? "0012345678901" : "             ") << what;
            EXPECT_EQ(At(detail, 84, 107), c.registro ? QByteArray("7").leftJustified(24) : QByteArray(24, ' ')) << what;
            EXPECT_EQ(At(detail, 206, 218), c.abatimento ? "0000000000500" : "0000000000000") << what;
        }
}

// With bank code 707 the number goes to 63-70, filled with zeros on the left: the seven digits
// 1234567 become 01234567. The 37 positions from 71 to 107, which hold another bank's number and
// use text in the test above, must then be blank.
TEST(Daycoval, DaycovalsOwnTitlesCarryTheirNumberAndNothingAfter) {
    WriterHarness h;
    RemessaFixture f = umTitulo("ex_gera_remessa_cobranca_daycoval_102018");
    f.SetAll(QStringLiteral("CODIGO_BANCO"), 707.0);
    f.SetAll(QStringLiteral("NOSSO_NUMERO"), QStringLiteral("1234567"));
    const QByteArray detail = h.Run("ex_gera_remessa_cobranca_daycoval_102018", f)[1];
    EXPECT_EQ(At(detail, 63, 70), "01234567");
    EXPECT_EQ(At(detail, 71, 107), QByteArray(37, ' '));
}

// The portfolio is compared as exact text, unlike the instruction code above. "04" and " 4" do not
// count as 4 and leave 71-83 blank, so trimming or zero-filling the column before the comparison
// would change the file.
TEST(Daycoval, FirstVersionSendsTheBankNumberOnlyForPortfolio4) {
    for (const char* carteira : {"4", "04", " 4", ""}) {
        WriterHarness h;
        RemessaFixture f = umTitulo("ex_gera_remessa_cobranca_daycoval");
        f.SetAll(QStringLiteral("CARTEIRA_REMESSA"), QString::fromLatin1(carteira));
        const QByteArray detail = h.Run("ex_gera_remessa_cobranca_daycoval", f)[1];
        const bool quatro = QByteArray(carteira) == "4";
        EXPECT_EQ(At(detail, 71, 83), quatro ? "0012345678901" : "             ") << '"' << carteira << '"';
    }
}

// This version adds the rebate to the discount and sends the sum as the discount: 150 + 50 gives
// 200 at 180-192. The date at 174-179 is the discount's own if there is one and otherwise the due
// date. The last case limits that fallback: with a sum of zero the date stays 000000.
TEST(Daycoval, V2SendsDiscountAndRebateTogether) {
    struct Case {
        const char *desconto, *abatimento, *data, *expectedDate, *expectedAmount;
    };
    const Case cases[] = {
        {"0000000000150", "0000000000050", "000000", "300424", "0000000000200"},  // no date: the due date
        {"0000000000150", "0000000000050", "200424", "200424", "0000000000200"},
        {"0000000000000", "0000000000000", "000000", "000000", "0000000000000"},
    };
    for (const Case& c : cases) {
        WriterHarness h;
        RemessaFixture f = umTitulo("ex_gera_remessa_cobranca_daycovalv2");
        f.SetAll(QStringLiteral("VALOR_DESCONTO"), QString::fromLatin1(c.desconto));
        f.SetAll(QStringLiteral("VALOR_ABATIMENTO"), QString::fromLatin1(c.abatimento));
        f.SetAll(QStringLiteral("DATA_DESCONTO"), QString::fromLatin1(c.data));
        const QByteArray detail = h.Run("ex_gera_remessa_cobranca_daycovalv2", f)[1];
        EXPECT_EQ(At(detail, 174, 179), c.expectedDate) << c.desconto << " " << c.data;
        EXPECT_EQ(At(detail, 180, 192), c.expectedAmount) << c.desconto << " " << c.data;
    }
}

// An amount that cannot be read as a number has to stop the run instead of going out as zero. The
// message must name both the column and the offending text, so that the user can find the value.
TEST(Daycoval, V2RefusesANonNumericAmountWithoutAFile) {
    WriterHarness h;
    RemessaFixture f = umTitulo("ex_gera_remessa_cobranca_daycovalv2");
    f.SetAll(QStringLiteral("VALOR_DESCONTO"), QStringLiteral("12,5x"));
    try {
        h.Run("ex_gera_remessa_cobranca_daycovalv2", f);
        // FAIL records the failure and returns from the test without throwing, so the handler
        // below does not catch it and the check on the file is skipped.
        FAIL() << "a discount that is no number was accepted";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("VALOR_DESCONTO"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("12,5x"))) << e.what();
    }
    // The error is raised while the detail is being built, so this makes sure that no partial file
    // stays at the output path.
    EXPECT_FALSE(QFile::exists(h.Path()));
}

// Only the capital E selects the company. An empty value and a small e both give the bank's name
// and inscription, so the comparison must stay case-sensitive. The name is padded to the 30
// positions of 47-76, and 2-17 holds two leading digits followed by the 14 digits of the
// inscription.
TEST(Banestes, CompanyOrCorrespondentIdentifiesTheFile) {
    struct Case {
        const char* tipo;
        const char* nome;      // header 47-76
        const char* inscricao; // detail 2-17
    };
    const Case cases[] = {
        {"E", "COMeRCIO D AGUA LTDA          ", "0447381629000192"},
        {"", "BANCO BRADESCO S.A.           ", "0260746948000112"},
        {"e", "BANCO BRADESCO S.A.           ", "0260746948000112"},
    };
    for (const Case& c : cases) {
        WriterHarness h;
        RemessaFixture f = umTitulo("ex_gera_remessa_cobranca_banestes");
        f.SetAll(QStringLiteral("TIPO_CNPJ_REMESSA"), QString::fromLatin1(c.tipo));
        const auto lines = h.Run("ex_gera_remessa_cobranca_banestes", f);
        EXPECT_EQ(At(lines[0], 47, 76), c.nome) << '"' << c.tipo << '"';
        EXPECT_EQ(At(lines[1], 2, 17), c.inscricao) << '"' << c.tipo << '"';
        // The company's inscription as drawer, whatever identifies the file.
        EXPECT_EQ(At(lines[1], 93, 107), "047381629000192");
    }
}

// With instruction code 24 the title takes two records, so the file has four lines. The detail
// sends zeros at 73-82 because the percentage is 0, while the drawer record still has 300 there.
// Acceptance is read loosely: "sim" gives A, and empty, "N" and "x" give N.
TEST(Banestes, FineAndAcceptance) {
    WriterHarness h;
    RemessaFixture f = umTitulo("ex_gera_remessa_cobranca_banestes");
    f.SetAll(kInstrucao, 24.0);
    f.SetAll(QStringLiteral("PORCENTAGEM_MULTA"), 0.0);
    f.SetAll(QStringLiteral("ACEITE_COBRANCA"), QStringLiteral("sim"));
    const auto lines = h.Run("ex_gera_remessa_cobranca_banestes", f);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(At(lines[1], 73, 82), "0000000000");
    EXPECT_EQ(At(lines[1], 150, 150), "A");
    // The drawer record always carries the fine's amount.
    EXPECT_EQ(At(lines[2], 1, 1), "1");
    EXPECT_EQ(At(lines[2], 73, 82), "0000000300");
    EXPECT_EQ(At(lines[2], 395, 400), "000003");
    EXPECT_EQ(At(lines[3], 395, 400), "000004");

    for (const char* aceite : {"", "N", "x"}) {
        // A new fixture for each value keeps the instruction code and the zero percentage of the
        // first part out of these runs.
        RemessaFixture g = umTitulo("ex_gera_remessa_cobranca_banestes");
        g.SetAll(QStringLiteral("ACEITE_COBRANCA"), QString::fromLatin1(aceite));
        EXPECT_EQ(At(h.Run("ex_gera_remessa_cobranca_banestes", g)[1], 150, 150), "N") << aceite;
    }
}

// The splitter cuts at carriage returns, line feeds and asterisks and drops empty pieces, so
// "\r\n" and "***" each act as one break. It fills at most eight lines.
TEST(Paulista, MessageSplitIntoInstructionLines) {
    struct Case {
        const char* mensagem;
        // Only the filled lines are listed; the remaining ones are expected to be empty.
        std::vector<const char*> linhas;
    };
    const Case cases[] = {
        {"Linha um\r\nLinha dois", {"Linha um", "Linha dois"}},
        {"Um\r\n\r\nDois", {"Um", "Dois"}},  // a blank line leaves no gap
        {"Só uma", {"Só uma"}},
        {"", {}},
        {"  A  \nB\rC", {"A  ", "B", "C"}},  // trimmed with its separator, so blanks before it stay
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10", {"1", "2", "3", "4", "5", "6", "7", "8"}},  // the ninth on is dropped
        {"a***b", {"a", "b"}},
    };
    for (const Case& c : cases) {
        paulista::LinhasInstrucao linhas;
        paulista::SeparaLinhasInstrucao(QString::fromUtf8(c.mensagem), linhas);
        // The loop runs over the result and not over the expected list, so text left in an unused
        // line is also found. A null QString equals an empty one, so either passes for an unused
        // line.
        for (std::size_t i = 0; i < linhas.size(); ++i)
            EXPECT_EQ(linhas[i], i < c.linhas.size() ? QString::fromUtf8(c.linhas[i]) : QString())
                << c.mensagem << " line " << i + 1;
    }
}

// Five blocks of 70 characters fill 38-387, each with 69 characters of text and a closing "3". The
// first line has 80 characters and is cut to 69; the fifth starts at 38 + 4 * 70 = 318. The sixth
// message line has no block and is left out, although the splitter itself would return it.
TEST(Paulista, RecordTwoCarriesFiveLinesCutTo69) {
    WriterHarness h;
    RemessaFixture f = umTitulo("ex_gera_remessa_cobranca_paulista");
    // The messages are stored under the title's key, which is 101 for this title.
    f.mensagens[101] = QStringLiteral("%1\r\n2\r\n3\r\n4\r\n5\r\n6").arg(QString(80, u'x'));
    const auto lines = h.Run("ex_gera_remessa_cobranca_paulista", f);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(At(lines[2], 38, 107), QByteArray(69, 'x') + "3");
    EXPECT_EQ(At(lines[2], 318, 387), QByteArray("5").leftJustified(69) + "3");
    EXPECT_EQ(At(lines[2], 395, 400), "000003");
}

// A key of 0 means that there is no message to look for. The text stored under 0 is a trap: if the
// writer asked for it, a record 2 would follow and the file would have four lines instead of
// three.
TEST(Paulista, TitleWithoutKeyIsNotLookedUp) {
    WriterHarness h;
    RemessaFixture f = umTitulo("ex_gera_remessa_cobranca_paulista");
    f.SetAll(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 0.0);
    f.mensagens[0] = QStringLiteral("never read");
    EXPECT_EQ(h.Run("ex_gera_remessa_cobranca_paulista", f).size(), 3u);
}

// A message that cannot be read must not be treated as a title without a message, since the file
// would then go out without its instructions. Both ways of failing are tried on the same form: a
// source that throws, and no source at all.
TEST(Paulista, UnreadableMessageStopsTheFile) {
    WriterHarness h;
    RemessaFixture f = umTitulo("ex_gera_remessa_cobranca_paulista");
    auto form = f.Form(h.Path(), 1);
    // The return type has to be written out, because a lambda whose body only throws would
    // otherwise be deduced to return void.
    paulista::SetFonteMensagens([](double) -> std::optional<QString> {
        throw DatabaseError(QStringLiteral("conexão perdida"));
    });
    // The exception must reach the caller with its own type; EXPECT_THROW also fails when a
    // different type is thrown.
    EXPECT_THROW(RunWriter(*FindWriter(QStringLiteral("ex_gera_remessa_cobranca_paulista")), *form), DatabaseError);
    EXPECT_FALSE(QFile::exists(h.Path()));

    // Outside Tolvane_2 there is no library connection: a clear error, no file.
    paulista::SetFonteMensagens({});
    try {
        RunWriter(*FindWriter(QStringLiteral("ex_gera_remessa_cobranca_paulista")), *form);
        FAIL() << "the message was read without a connection";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("banco de dados"))) << e.what();
    }
    EXPECT_FALSE(QFile::exists(h.Path()));
}

// The 25 characters of SEU_NUMERO are shortened to 21 in two parts: the first ten lose their first
// two, leaving 34567890, and the other fifteen lose AB, leaving CDEFGHIJKLMNO. A number too large
// for the interest field loses its leading digit, so 9000000000123 goes out as 0000000000123. The
// title number is zero-filled on the left even when it is not numeric, and its letters keep their
// case.
TEST(Paulista, ShortOwnNumberAndInterest) {
    WriterHarness h;
    RemessaFixture f = umTitulo("ex_gera_remessa_cobranca_paulista");
    f.SetAll(QStringLiteral("SEU_NUMERO"), QStringLiteral("1234567890ABCDEFGHIJKLMNO"));
    f.SetAll(QStringLiteral("VALOR_MORA_DIARIA"), QStringLiteral("9000000000123"));
    f.SetAll(QStringLiteral("NUMERO_TITULO"), QStringLiteral("abc"));
    f.SetAll(QStringLiteral("TIPO_CNPJ_REMESSA"), QStringLiteral("e"));
    const auto lines = h.Run("ex_gera_remessa_cobranca_paulista", f);
    // As for Banestes, a small e does not select the company, so the header carries the bank's
    // name.
    EXPECT_EQ(At(lines[0], 47, 76), "BANCO BRADESCO S.A.           ");
    EXPECT_EQ(At(lines[0], 80, 94), "Banco Paulista ");
    EXPECT_EQ(At(lines[1], 38, 58), "34567890CDEFGHIJKLMNO");
    EXPECT_EQ(At(lines[1], 111, 120), "0000000abc");
    EXPECT_EQ(At(lines[1], 161, 173), "0000000000123");
}

// These two writers take nothing but a capital S as acceptance. "s" and "Sim" give N here, while
// Banestes takes "sim" as accepted, so the rule cannot be shared between the writers.
TEST(FibraSofisa, OnlyAnExactSAccepts) {
    for (const char* writer : {"ex_gera_remessa_cobranca_fibra", "ex_gera_remessa_cobranca_sofisa"})
        for (const char* aceite : {"S", "s", "Sim", "", "N"}) {
            WriterHarness h;
            RemessaFixture f = umTitulo(writer);
            f.SetAll(QStringLiteral("ACEITE_COBRANCA"), QString::fromLatin1(aceite));
            EXPECT_EQ(At(h.Run(writer, f)[1], 150, 150), QByteArray(aceite) == "S" ? "A" : "N") << writer << " " << aceite;
        }
}

// Each character that is not an unaccented letter or a digit becomes one blank, so the length does
// not change. In "Av. 7/B,12-A" the point and the blank after it give two blanks in a row.
// Accented letters are not folded to plain ones: "ção" followed by a tab becomes two blanks, "o"
// and a blank.
TEST(Sofisa, AddressKeepsOnlyLettersAndDigits) {
    EXPECT_EQ(sofisa::SomenteAlfanumericos(QString::fromUtf8("Av. 7/B,12-A")), QStringLiteral("Av  7 B 12 A"));
    EXPECT_EQ(sofisa::SomenteAlfanumericos(QString::fromUtf8("ção\t")), QStringLiteral("  o "));
    EXPECT_EQ(sofisa::SomenteAlfanumericos(QString()), QString());

    WriterHarness h;
    RemessaFixture f = umTitulo("ex_gera_remessa_cobranca_sofisa");
    f.SetAll(QStringLiteral("ENDERECO_CLIENTE"), QStringLiteral("Av. 7/B,12-A"));
    f.SetAll(QStringLiteral("ACEITE_COBRANCA"), QStringLiteral("s"));
    const QByteArray detail = h.Run("ex_gera_remessa_cobranca_sofisa", f)[1];
    // The filter keeps the case, and the capitals appear only in the record: the filtered address
    // goes out as "AV  7 B 12 A", padded to the 40 positions of 275-314.
    EXPECT_EQ(At(detail, 275, 314), QByteArray("AV  7 B 12 A").leftJustified(40));
    EXPECT_EQ(At(detail, 150, 150), "N");
}

// With " 341 " in NOSSO_NUMERO, blanks included, 63-70 is zeros and the number 12345 goes to
// 71-83, zero-filled to 13 digits. The correspondent's number is set to null, so 12345 cannot have
// come from that column.
TEST(Sofisa, ItauTitlesSendTheStoredNumber) {
    WriterHarness h;
    RemessaFixture f = umTitulo("ex_gera_remessa_cobranca_sofisa");
    f.SetAll(QStringLiteral("NOSSO_NUMERO"), QStringLiteral(" 341 "));
    f.SetAll(QStringLiteral("NOSSO_NUMERO_BCOCORRESPONDENTE"), QVariant());
    const QByteArray detail = h.Run("ex_gera_remessa_cobranca_sofisa", f)[1];
    EXPECT_EQ(At(detail, 63, 70), "00000000");
    EXPECT_EQ(At(detail, 71, 83), "0000000012345");
}

// This writer leaves 2-26 and 77-94 of the header blank. A species of one letter is filled to two
// positions with a zero, so D becomes 0D, and 352-381 stays blank when the drawer is not to be
// printed.
TEST(CruzeiroDoSul, AmountsGoOutInTheQuerysCentsAndTheHeaderIsBare) {
    WriterHarness h;
    RemessaFixture f = umTitulo("ex_gera_remessa_cobranca_cruzeirodosul");
    f.SetAll(QStringLiteral("ESPECIE_BOLETO"), QStringLiteral("D"));
    f.SetAll(QStringLiteral("IMPRIME_SACADOR_AVALISTA"), 0.0);
    const auto lines = h.Run("ex_gera_remessa_cobranca_cruzeirodosul", f);
    EXPECT_EQ(At(lines[0], 1, 26), "0" + QByteArray(25, ' '));
    EXPECT_EQ(At(lines[0], 77, 94), QByteArray(18, ' '));
    EXPECT_EQ(At(lines[1], 148, 149), "0D");
    EXPECT_EQ(At(lines[1], 111, 120), "101       ");
    EXPECT_EQ(At(lines[1], 352, 381), QByteArray(30, ' '));
    EXPECT_EQ(At(lines[1], 386, 391), "300424");
}

// The query already gives interest, discount and rebate in cents: account 4108's 0,60 a day
// on 1.850,00, 21,02 off 420,50 and a rebate of 50,00 go out as 60, 2102 and 5000 cents.
TEST(CruzeiroDoSul, InterestDiscountAndRebateKeepTheTitlesScale) {
    struct Case {
        const char* column;
        // Both ends belong to the field; the three fields tested are 13 positions wide, the same
        // as the text given.
        int from, to;
        QVariant value;
        const char* expected;
    };
    const Case cases[] = {
        {"VALOR_MORA_DIARIA", 161, 173, QStringLiteral("0000000000060"), "0000000000060"},
        {"VALOR_DESCONTO", 180, 192, QStringLiteral("0000000002102"), "0000000002102"},
        {"VALOR_ABATIMENTO", 206, 218, QStringLiteral("0000000005000"), "0000000005000"},
        {"VALOR_DESCONTO", 180, 192, QStringLiteral("0000000000000"), "0000000000000"},
    };
    for (const Case& c : cases) {
        WriterHarness h;
        RemessaFixture f = umTitulo("ex_gera_remessa_cobranca_cruzeirodosul");
        // One column is changed per case, so a wrong scale can be traced to that amount alone.
        // Dividing or multiplying by 100 would move the digits of the first three cases.
        f.SetAll(QString::fromLatin1(c.column), c.value);
        const QByteArray detail = h.Run("ex_gera_remessa_cobranca_cruzeirodosul", f)[1];
        EXPECT_EQ(At(detail, c.from, c.to), c.expected) << c.column << " " << c.value.toString().toStdString();
    }
}

// The four characters at 124-127 are 0581 when there are days before protest and 0505 when there
// are none. Zero, an empty text and a null all count as no days, and 375-376 then holds 00; five
// days give 05.
TEST(Votorantim, ProtestInstructionFollowsTheProtestDays) {
    const std::pair<QVariant, const char*> cases[] = {
        {5.0, "0581"}, {0.0, "0505"}, {QString(), "0505"}, {QVariant(), "0505"}};
    for (const auto& [dias, expected] : cases) {
        WriterHarness h;
        RemessaFixture f = umTitulo("ex_gera_remessa_cobranca_votorantim");
        f.SetAll(QStringLiteral("DIAS_PROTESTO"), dias);
        const QByteArray detail = h.Run("ex_gera_remessa_cobranca_votorantim", f)[1];
        EXPECT_EQ(At(detail, 124, 127), expected) << dias.toString().toStdString();
        EXPECT_EQ(At(detail, 375, 376), dias.toDouble() > 0 ? "05" : "00") << dias.toString().toStdString();
    }
}

// The 29 positions of 77-105 are the three digits 655, the 20 characters of the bank's name and a
// date of six, with no filler in between, so a name of another length would shift the date. An
// inscription of 11 digits is left-aligned in 4-17 and padded with blanks, not with zeros.
TEST(Votorantim, HeaderAndCompactDetail) {
    WriterHarness h;
    RemessaFixture f = umTitulo("ex_gera_remessa_cobranca_votorantim");
    f.SetAll(QStringLiteral("INSCRICAO_EMPRESA"), QStringLiteral("12345678909"));
    f.SetAll(QStringLiteral("ACEITE_COBRANCA"), QStringLiteral("n"));
    const auto lines = h.Run("ex_gera_remessa_cobranca_votorantim", f);
    EXPECT_EQ(At(lines[0], 27, 46), QByteArray(20, ' '));
    EXPECT_EQ(At(lines[0], 77, 105), "655BANCO VOTORANTIM S/A150324");
    EXPECT_EQ(At(lines[0], 390, 400), "CL001000001");
    EXPECT_EQ(At(lines[1], 4, 17), "12345678909   ");
    EXPECT_EQ(At(lines[1], 117, 117), "N");
    EXPECT_EQ(At(lines[1], 377, 377), "9");
}

// Of a title number longer than ten characters the last ten go out: ABCDE1234567890 gives
// 1234567890. A shorter one is left-aligned and padded with blanks. The interest is rounded and
// not cut, so 2.6 becomes 3. The case for ubspactual holds that writer to the same rules.
TEST(ItauJan00, TitleNumberInterestAndDrawer) {
    struct Case {
        const char* writer;
        const char* numero;
        const char* expected;
    };
    const Case cases[] = {
        {"ex_gera_remessa_cobranca_itau_jan00", "ABCDE1234567890", "1234567890"},
        {"ex_gera_remessa_cobranca_itau_jan00", "NF12345", "NF12345   "},
        {"ex_gera_remessa_cobranca_ubspactual", "NF12345", "NF12345   "},
    };
    for (const Case& c : cases) {
        WriterHarness h;
        RemessaFixture f = umTitulo(c.writer);
        f.SetAll(QStringLiteral("NUMERO_TITULO"), QString::fromLatin1(c.numero));
        f.SetAll(QStringLiteral("VALOR_MORA_DIARIA"), QStringLiteral("2.6"));
        f.SetAll(QStringLiteral("IMPRIME_SACADOR_AVALISTA"), 0.0);
        const QByteArray detail = h.Run(c.writer, f)[1];
        EXPECT_EQ(At(detail, 111, 120), c.expected) << c.writer << " " << c.numero;
        EXPECT_EQ(At(detail, 161, 173), "0000000000003") << c.writer;
        EXPECT_EQ(At(detail, 352, 381), QByteArray(30, ' ')) << c.writer;
    }
}

TEST(ItauJan00, Layout444NamesTheRemittanceNumber) {
    WriterHarness h;
    RemessaFixture f = umTitulo("ex_gera_remessa_cobranca_itau_jan00");
    f.SetAll(QStringLiteral("NUMERO_REMESSA"), 42.0);
    // The last argument is the layout index chosen on the form. For this writer it is enough to
    // give lines of 444 characters; LAYOUT_REMESSA is not changed here.
    const auto lines = h.Run("ex_gera_remessa_cobranca_itau_jan00", f, 2);
    ASSERT_EQ(lines.size(), 3u);
    for (const QByteArray& line : lines)
        EXPECT_EQ(line.size(), 444);
    EXPECT_EQ(At(lines[0], 109, 117), "MX0000042");
    // In the long layout 44 more characters come first, at 395-438, and the line number moves from
    // 395-400 to 439-444. Here the number is 000002.
    EXPECT_EQ(At(lines[1], 395, 444), "35240347381629000192550010000010011000010010000002");
    EXPECT_EQ(At(lines[2], 439, 444), "000003");
}

// The portfolio is trimmed and an empty one leaves a blank. Acceptance takes "s" as well as "Sim",
// and an empty value gives N. The bank number is put in capitals and zero-filled to eight, so "ab"
// becomes 000000AB.
TEST(IndustrialBrasil, PortfolioAcceptanceAndNumber) {
    struct Case {
        const char *carteira, *aceite, *nosso;
        const char *expectedCarteira, *expectedAceite, *expectedNosso;
    };
    const Case cases[] = {
        {" 1 ", "s", "ab", "1", "A", "000000AB"},
        {"", "Sim", "1234", " ", "A", "00001234"},
        {"2", "n", "12345678", "2", "N", "12345678"},
        {"3", "", "1", "3", "N", "00000001"},
    };
    for (const Case& c : cases) {
        WriterHarness h;
        RemessaFixture f = umTitulo("ex_gera_remessa_cobranca_industrial_brasil");
        f.SetAll(QStringLiteral("CARTEIRA_IMPRESSAO"), QString::fromLatin1(c.carteira));
        f.SetAll(QStringLiteral("ACEITE_COBRANCA"), QString::fromLatin1(c.aceite));
        f.SetAll(QStringLiteral("NOSSO_NUMERO"), QString::fromLatin1(c.nosso));
        const auto lines = h.Run("ex_gera_remessa_cobranca_industrial_brasil", f);
        ASSERT_EQ(lines.size(), 4u);  // with the drawer's record 5
        EXPECT_EQ(At(lines[1], 108, 108), c.expectedCarteira) << '"' << c.carteira << '"';
        EXPECT_EQ(At(lines[1], 150, 150), c.expectedAceite) << '"' << c.aceite << '"';
        EXPECT_EQ(At(lines[1], 63, 70), c.expectedNosso) << c.nosso;
        EXPECT_EQ(At(lines[2], 1, 1), "5");
        EXPECT_EQ(At(lines[2], 190, 197), "01310100");
    }
}

// The fine's amount only decides whether a fine is sent; the rate comes from the percentage, so
// 2.5 gives 4 followed by 0250 whatever the amount. A zero or null amount gives five zeros. The
// agency goes out only when the slip is printed. Of a longer bank number the last eight digits
// remain, so 0012345678 becomes 12345678. An account of eight digits gives a complement of I, its
// last digit and the check digit in capitals (I8X), while one of seven, counted without
// surrounding blanks, leaves it blank.
TEST(Santander, FineAgencyNumberAndAccountComplement) {
    struct Case {
        QVariant valorMulta;
        QVariant imprimeBoleto;
        const char *nosso, *conta, *digito;
        const char *multa, *agencia, *expectedNosso, *complemento;
    };
    const Case cases[] = {
        {3.0, 1.0, "0012345678", "12345678", "x", "40250", "1234p", "12345678", "I8X"},
        {0.0, 0.0, "7", "1234567", "1", "00000", "00000", "00000007", "   "},
        {QVariant(), 1.0, "45", " 1234567 ", " 1 ", "00000", "1234p", "00000045", "   "},
    };
    for (const Case& c : cases) {
        WriterHarness h;
        RemessaFixture f = umTitulo("ex_gera_remessa_cobranca_santander");
        f.SetAll(QStringLiteral("VALOR_MULTA"), c.valorMulta);
        f.SetAll(QStringLiteral("PORCENTAGEM_MULTA"), 2.5);
        f.SetAll(QStringLiteral("IMPRIME_BOLETO"), c.imprimeBoleto);
        f.SetAll(QStringLiteral("NOSSO_NUMERO"), QString::fromLatin1(c.nosso));
        f.SetAll(QStringLiteral("CONTA_CORRENTE"), QString::fromLatin1(c.conta));
        f.SetAll(QStringLiteral("DIGITO_CONTA_CORRENTE"), QString::fromLatin1(c.digito));
        const QByteArray detail = h.Run("ex_gera_remessa_cobranca_santander", f)[1];
        EXPECT_EQ(At(detail, 78, 82), c.multa) << c.nosso;
        EXPECT_EQ(At(detail, 143, 147), c.agencia) << c.nosso;
        EXPECT_EQ(At(detail, 63, 70), c.expectedNosso) << c.nosso;
        EXPECT_EQ(At(detail, 383, 385), c.complemento) << c.conta;
    }
}

TEST(Santander, TrailerCountsLinesTwiceAndTotalsTheTitles) {
    WriterHarness h;
    // All the fixture's titles are used here, without umTitulo, because a total over one title
    // would not show that the amounts are added up.
    RemessaFixture f;
    f.ForWriter(QStringLiteral("ex_gera_remessa_cobranca_santander"));
    const QByteArray trailer = h.Run("ex_gera_remessa_cobranca_santander", f).back();
    // The parts are the record type 9, the line count 000005 and the 13 digits of the total,
    // 145050. The count includes header and trailer around three titles and appears again at
    // 395-400.
    EXPECT_EQ(At(trailer, 1, 20), "90000050000000145050");
    EXPECT_EQ(At(trailer, 395, 400), "000005");
}

// A lone point counts as no number, and this writer refuses the title and leaves no file. The
// Bocom BBM writer below sends zeros for the same value.
TEST(Santander, TitleWithoutANumberStops) {
    WriterHarness h;
    RemessaFixture f = umTitulo("ex_gera_remessa_cobranca_santander");
    f.SetAll(QStringLiteral("NOSSO_NUMERO"), QStringLiteral("."));
    EXPECT_THROW(h.Run("ex_gera_remessa_cobranca_santander", f), Error);
    EXPECT_FALSE(QFile::exists(h.Path()));
}

// The species is matched with its case: DM, NP, RC and DS have codes of their own, and "dm" falls
// to 99. A number that is a point or empty gives twelve zeros, and " 12a " is trimmed, put in
// capitals and filled. One of 13 digits keeps its first twelve, whereas Santander keeps the last
// digits. A fine above zero sends 2 and the percentage, 0250 for 2.5, whatever its amount.
TEST(BocomBBM, SpeciesFineAndBankNumber) {
    struct Case {
        const char *especie, *nosso;
        QVariant valorMulta;
        const char *expectedEspecie, *expectedNosso, *expectedMulta;
    };
    const Case cases[] = {
        {"DM", ".", 3.0, "01", "000000000000", "20250"}, {"NP", "0", 0.0, "02", "000000000000", "00000"},
        {"RC", " 12a ", 1.0, "05", "00000000012A", "20250"}, {"DS", "", QVariant(), "12", "000000000000", "00000"},
        {"dm", "1234567890123", 0.0, "99", "123456789012", "00000"},
    };
    for (const Case& c : cases) {
        WriterHarness h;
        RemessaFixture f = umTitulo("ex_gera_remessa_cobranca_bocombbm");
        f.SetAll(QStringLiteral("ESPECIE_BOLETO"), QString::fromLatin1(c.especie));
        f.SetAll(QStringLiteral("NOSSO_NUMERO"), QString::fromLatin1(c.nosso));
        f.SetAll(QStringLiteral("VALOR_MULTA"), c.valorMulta);
        f.SetAll(QStringLiteral("PORCENTAGEM_MULTA"), 2.5);
        const auto lines = h.Run("ex_gera_remessa_cobranca_bocombbm", f);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(At(lines[1], 148, 149), c.expectedEspecie) << c.especie;
        EXPECT_EQ(At(lines[1], 71, 82), c.expectedNosso) << c.nosso;
        EXPECT_EQ(At(lines[2], 383, 394), c.expectedNosso) << c.nosso;  // record 7 repeats it
        EXPECT_EQ(At(lines[1], 66, 70), c.expectedMulta) << c.especie;
    }
}

// With the flag at 0 the discount of 1000 and the rebate of 500 go out as one discount of 1500,
// and the rebate field must be zero so that the bank does not take it off twice. With the flag at
// 1 the two stay in their own fields.
TEST(BocomBBM, DiscountedTitleSendsDiscountPlusRebate) {
    for (double apenasAbatimento : {0.0, 1.0}) {
        WriterHarness h;
        RemessaFixture f;
        f.ForWriter(QStringLiteral("ex_gera_remessa_cobranca_bocombbm"));
        f.Set(2, QStringLiteral("POSSUE_APENAS_INST_ABATIMENTO"), apenasAbatimento);
        const QByteArray detail = h.Run("ex_gera_remessa_cobranca_bocombbm", f)[5];  // third title, after records 7
        EXPECT_EQ(At(detail, 180, 192), apenasAbatimento == 0 ? "0000000001500" : "0000000001000");
        EXPECT_EQ(At(detail, 206, 218), apenasAbatimento == 0 ? "0000000000000" : "0000000000500");
    }
}

// The identification at 21-37 is built once from the first row, so the second row's portfolio 112
// must not show in its detail. The layout is read for each row instead: only the first row has
// layout 2, so its detail has 444 characters and the second one's has 400, within the same file.
TEST(BocomBBM, CompanyIdentificationFromTheFirstRowAndKeyPerRow) {
    WriterHarness h;
    RemessaFixture f;
    f.ForWriter(QStringLiteral("ex_gera_remessa_cobranca_bocombbm"));
    f.Set(1, QStringLiteral("CARTEIRA_IMPRESSAO"), QStringLiteral("112"));
    f.Set(0, QStringLiteral("LAYOUT_REMESSA"), 2.0);
    const auto lines = h.Run("ex_gera_remessa_cobranca_bocombbm", f);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[1].size(), 444);
    EXPECT_EQ(lines[3].size(), 400);
    for (std::size_t i : {1u, 3u, 5u})
        EXPECT_EQ(At(lines[i], 21, 37), "00090123400567890") << "line " << i + 1;
    // Record 7 repeats the identification without its leading zero, 16 characters instead of 17.
    EXPECT_EQ(At(lines[2], 367, 382), "0090123400567890");
}

} // namespace
} // namespace praxo::remessa

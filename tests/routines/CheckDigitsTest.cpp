// Check digits of the FEBRABAN barcode and typeable line, modulo 10 and 11.
#include "routines/text/CheckDigits.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

using namespace praxo;

namespace {

// A boleto of Banco do Brasil: barcode and its typeable line.
const QString kBarcode = QStringLiteral("00193373700000001000500940144816060680935031");
// The line carries the barcode's digits regrouped: three fields ending in their own check digits
// at positions 10, 21 and 32, then the barcode's general digit 3 at position 33, then its 14
// digits of due factor and amount.
const QString kLine = QStringLiteral("00190500954014481606906809350314337370000000100");

// Weights run from the right. For 261533, modulo 10 doubles every second digit and adds the digits
// of each product: 6+3+1+1+3+2 = 16, so 4 is missing to 20. Modulo 11 uses weights 2, 3, 4 and up:
// the sum is 90, the remainder 2, and 11 - 2 gives 9.
TEST(CheckDigits, ModuloTenAndEleven) {
    struct { const char* text; int mod10; int mod11; } cases[] = {
        {"", 0, 0},
        {"abc", 0, 0},           // only non-digits: 0 for both
        {"1", 8, 9},
        {"261533", 4, 9},
        {"2615-33", 4, 9},       // a dash takes no weight
        {"01230067896", 3, 0},   // modulo 11 remainder 1 gives 0
        {"12345678", 2, 9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DigitoModulo(c.text, 10), c.mod10) << c.text;
        EXPECT_EQ(DigitoModulo(c.text, 11), c.mod11) << c.text;
    }
    // A modulus of 9 is refused with an exception, so a wrong argument can't pass for a check
    // digit.
    EXPECT_THROW(DigitoModulo("123", 9), Error);
}

// Short numbers count as if filled with zeros on the left. The results fit weights 2, 7, 6, 5, 4,
// 3, 2 from left to right: 1234567 sums to 106, remainder 7, and 11 - 7 gives 4.
TEST(CheckDigits, SevenDigitNumbers) {
    struct { const char* text; const char* digit; } cases[] = {
        {"1", "9"},  // 0000001: sum 2, remainder 2
        {"0", "0"}, {"1234567", "4"}, {"237", "2"}, {"0001", "9"}, {"9999999", "3"}, {"1000000", "9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DigitoVerificador7(c.text), c.digit) << c.text;
}

TEST(CheckDigits, BarcodeDigitIsNeverZero) {
    // One barcode per remainder of the sum: 0, 1 and 10 all give 1.
    struct { const char* code; int remainder; int digit; } cases[] = {
        {"71463086871698996057034081485898486886994742", 0, 1},
        {"12336480484847261518588890947221923755422676", 1, 1},
        {"62246390765682808141412917366625729731698614", 2, 9},
        {"22830388368595748906828836075983867565088995", 6, 5},
        {"87831012228345984555143972981506162251996198", 9, 2},
        {"68124158683449786907366258517812865707049996", 10, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DigitoCodigoBarras(c.code), c.digit) << "remainder " << c.remainder;

    // Position 5, which holds the digit itself, stays out of the sum. The other 43 digits, with
    // weights 2 to 9 repeating from the right, add up to 712; the remainder is 8 and 11 - 8 gives
    // 3.
    EXPECT_EQ(DigitoCodigoBarras(kBarcode), 3);
    // Trimmed, then 43 digits get a "0" at the end; a letter counts as 0.
    EXPECT_EQ(DigitoCodigoBarras("  " + kBarcode.left(43) + "  "), DigitoCodigoBarras(kBarcode.left(43) + "0"));
    EXPECT_EQ(DigitoCodigoBarras(kBarcode.left(43) + "X"), DigitoCodigoBarras(kBarcode.left(43) + "0"));
}

TEST(CheckDigits, BarcodeValidation) {
    EXPECT_TRUE(ValidaCodigoBarras(kBarcode));
    QString wrong = kBarcode;
    // Index 4 is position 5, the general check digit; the correct value is 3.
    wrong[4] = u'4';
    EXPECT_FALSE(ValidaCodigoBarras(wrong));
    // Missing trailing digits count as 0.
    const QString short43 = kBarcode.left(43);
    // Only the equality of the two calls is tested, since the added 0 replaces a final 1 and so
    // changes the sum.
    EXPECT_EQ(ValidaCodigoBarras(short43), ValidaCodigoBarras(short43 + "0"));
}

TEST(CheckDigits, TypeableLineTestsOnlyTheThreeFieldDigits) {
    EXPECT_TRUE(ValidaLinhaDigitavel(kLine));
    QString generalDigitWrong = kLine;
    generalDigitWrong[32] = u'9';  // position 33: the barcode's digit, not tested here
    EXPECT_TRUE(ValidaLinhaDigitavel(generalDigitWrong));
    for (int position : {10, 21, 32}) {
        QString wrong = kLine;
        // Zero turns into 1 and anything else into 0, so the digit is sure to differ from the
        // right one. Here 5, 9 and 4 all become 0.
        wrong[position - 1] = wrong[position - 1] == u'0' ? u'1' : u'0';
        EXPECT_FALSE(ValidaLinhaDigitavel(wrong)) << "position " << position;
    }
}

// The replacements keep the length, so the character itself has to cause the error.
// ValidaCodigoBarras is stricter here than DigitoCodigoBarras, which counts a letter as 0, and
// DigitoVerificador7 refuses the dash that DigitoModulo skips.
TEST(CheckDigits, ANonDigitIsAClearErrorNamingTheText) {
    const QString line = kLine.left(20) + "X" + kLine.mid(21);
    const QString code = kBarcode.left(10) + "." + kBarcode.mid(11);
    struct { const char* name; std::function<void()> call; QString text; } cases[] = {
        {"line", [&] { ValidaLinhaDigitavel(line); }, line},
        {"barcode", [&] { ValidaCodigoBarras(code); }, code},
        {"seven digits", [] { DigitoVerificador7("12-3"); }, QStringLiteral("12-3")},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(c.text)) << c.name << ": " << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8("não é um dígito"))) << e.what();
        }
    }
    EXPECT_THROW(DigitoVerificador7("12345678"), Error);  // the weights cover 7 digits only
    EXPECT_THROW(ValidaCodigoBarras(kBarcode + "1"), Error);
}

} // namespace

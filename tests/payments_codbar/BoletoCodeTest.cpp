// Boleto barcodes and typeable lines: which codes pass, the line turned into the barcode
// and back, the fields of the barcode and the day a due-date factor stands for.
#include "payments/codbar/BoletoCode.h"

#include <gtest/gtest.h>

using namespace praxo::codbar;

namespace {

// Itaú, factor 1000, 100.00, free field 1234567890123456789012345.
const QString kBarcode = QStringLiteral("34198100000000100001234567890123456789012345");
// The code of kBarcode as typed: 341912345 with its digit 4, 6789012345 with 7, 6789012345 with 7,
// then the barcode's general digit 8 at position 33, the factor at 34-37 and the amount at 38-47.
const QString kLine = QStringLiteral("34191234546789012345767890123457810000000010000");

// Positions count from 1, as Check::position does, hence the minus one. The text is taken by
// value, so the shared constants stay unchanged.
QString replaced(QString text, int position, QChar c) {
    text[position - 1] = c;
    return text;
}

// The kind comes from the shape alone: 44 digits are a barcode and a leading 8 makes it a
// collection, 47 are a boleto line, 48 eights a collection line. The 43 and 49 digits used here
// fit no kind.
TEST(CodeKind, ByLengthAndFirstDigit) {
    struct { QString code; CodeKind kind; } cases[] = {
        {kBarcode, CodeKind::Boleto},
        {QStringLiteral("83640000001234500002024031500000000000000000"), CodeKind::Collection},
        {kLine, CodeKind::BoletoLine},
        {QString(48, u'8'), CodeKind::CollectionLine},
        {kBarcode.left(43), CodeKind::Unknown},
        {kLine + u'0' + u'0', CodeKind::Unknown},
        {QString(), CodeKind::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(KindOf(c.code), c.kind) << c.code.toStdString();
}

TEST(BoletoCode, ChecksOfBarcodeAndLine) {
    // The barcode's digit at 5 is modulus 11 over the other 43: weights 2 to 9 from the right sum
    // to 630, 630 mod 11 is 3, and 11 - 3 = 8. Turning the last digit into 6 adds 2 and would need
    // digit 6. The fault is reported at 5, where the check digit stands, not at 44, where the typo
    // is.
    struct { QString code; bool line; Fault fault; int position; } cases[] = {
        {kBarcode, false, Fault::None, 0},
        {kBarcode.left(43), false, Fault::Length, 0},            // short codes are not zero-filled
        {kBarcode + u'0', false, Fault::Length, 0},              // 45 refused
        {replaced(kBarcode, 5, u'7'), false, Fault::CheckDigit, 5},
        {replaced(kBarcode, 44, u'6'), false, Fault::CheckDigit, 5},
        {replaced(kBarcode, 12, u'x'), false, Fault::NotDigit, 12},
        {kLine, true, Fault::None, 0},
        {kLine + u'0', true, Fault::Length, 0},                  // 48 refused as a boleto line
        {kLine.left(46), true, Fault::Length, 0},
        {replaced(kLine, 10, u'5'), true, Fault::CheckDigit, 10},
        {replaced(kLine, 15, u'1'), true, Fault::CheckDigit, 21},
        {replaced(kLine, 30, u'0'), true, Fault::CheckDigit, 32},
        {replaced(kLine, 47, u'1'), true, Fault::CheckDigit, 33},  // a typo in the amount
        {replaced(kLine, 36, u'9'), true, Fault::CheckDigit, 33},  // a typo in the factor
        {replaced(kLine, 3, u'-'), true, Fault::NotDigit, 3},
    };
    for (const auto& c : cases) {
        // In a line, the typo at 15 also upsets the general digit at 33, yet 21 is expected: the
        // digits of the three fields are tested before the general one. Factor and amount lie
        // outside those fields, so a typo there shows up at 33.
        const Check check = c.line ? CheckBoletoLine(c.code) : CheckBoletoBarcode(c.code);
        EXPECT_EQ(check.fault, c.fault) << c.code.toStdString();
        EXPECT_EQ(check.position, c.position) << c.code.toStdString();
    }
}

TEST(BoletoCode, LineAndBarcodeAreTheSameCode) {
    // The buffers hold exactly 44 and 47 characters with no room for a terminator, so the views
    // below are given their lengths.
    QChar barcode[44];
    LineToBarcode(kLine, barcode);
    EXPECT_EQ(QStringView(barcode, 44), kBarcode);
    QChar line[47];
    BarcodeToLine(kBarcode, line);
    EXPECT_EQ(QStringView(line, 47), kLine);
}

TEST(BoletoCode, FieldsOfTheBarcode) {
    // Cut at 1-3, 4, 6-9, 10-19 and 20-44; position 5 is the check digit. The amount stays in
    // whole cents, so 100.00 is 10000.
    const BoletoFields fields = DecomposeBoleto(kBarcode);
    EXPECT_EQ(fields.bank, 341);
    EXPECT_EQ(fields.currency, 9);
    EXPECT_EQ(fields.factor, 1000);
    EXPECT_EQ(fields.cents, 10000);
    EXPECT_EQ(fields.freeField, u"1234567890123456789012345");
}

TEST(BoletoCode, FactorReadInTheNearestCycle) {
    // Factor 1000 is 2000-07-03, and after 9999 the count starts again at 1000 on 2025-02-22, 9000
    // days later. The date nearer the reference wins: from 2020-01-01 the old one is 7121 days
    // away and the new one 1879. Without a reference the first count is used.
    struct { int factor; QDate reference; QDate date; } cases[] = {
        {1000, QDate(2001, 5, 10), QDate(2000, 7, 3)},
        {1000, QDate(2025, 3, 1), QDate(2025, 2, 22)},
        {1000, QDate(2020, 1, 1), QDate(2025, 2, 22)},   // nearer the new cycle than 2000
        {9999, QDate(2025, 1, 1), QDate(2025, 2, 21)},   // the old cycle's last day
        {1001, QDate(2025, 2, 1), QDate(2025, 2, 23)},
        {999, QDate(2030, 1, 1), QDate(2000, 7, 2)},     // below 1000 only the first count
        {1000, QDate(), QDate(2000, 7, 3)},
        {0, QDate(2025, 1, 1), QDate()},                 // no due date
        {10000, QDate(2025, 1, 1), QDate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateFromFactor(c.factor, c.reference), c.date) << c.factor << " " << c.reference.toString().toStdString();
}

TEST(CodeMessages, AsTheScreensShowThem) {
    struct { CodeKind kind; Check check; QString text; } cases[] = {
        {CodeKind::Boleto, {Fault::Length, 0}, QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!")},
        {CodeKind::BoletoLine, {Fault::Length, 0}, QStringLiteral("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!")},
        {CodeKind::Boleto, {Fault::CheckDigit, 5},
         QStringLiteral("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!")},
        {CodeKind::BoletoLine, {Fault::CheckDigit, 33},
         QStringLiteral("Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!")},
        {CodeKind::Collection, {Fault::CheckDigit, 4}, QStringLiteral("Atenção! Dígito Verificador não confere!")},
        {CodeKind::CollectionLine, {Fault::CheckDigit, 24}, QStringLiteral("Atenção! Dígito Verificardo não confere!")},
        {CodeKind::CollectionLine, {Fault::CheckDigit, 4}, QStringLiteral("Atenção! Dígito Verificador não confere!")},
    };
    // The same code goes with every case, so these texts follow from kind, fault and position. In
    // a collection line, position 4 and a block's digit at 24 have different texts, compared
    // character for character, \r included.
    for (const auto& c : cases) EXPECT_EQ(MessageOf(c.kind, c.check, kBarcode), c.text);
    EXPECT_TRUE(MessageOf(CodeKind::Boleto, {Fault::NotDigit, 2}, u"1x").contains(u"posição 2"));
}

} // namespace

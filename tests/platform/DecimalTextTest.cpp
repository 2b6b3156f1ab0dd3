// The one reading of decimal text behind every amount parsed from text: the parts it finds
// and the double it gives, for signs, separators, exponents, long fractions, letters, empty
// text and values out of range.
#include "platform/DecimalText.h"

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <limits>

using namespace praxo;

namespace {

struct ScanCase {
    const char* text;
    const char* separators;
    bool withExponent;
    bool complete;
    bool negative;
    const char* whole;
    const char* fraction;
    const char* exponentDigits;
    const char* rest;
};

const ScanCase kScanCases[] = {
    {"123", ".", true, true, false, "123", "", "", ""},
    {"-1.50", ".", true, true, true, "1", "50", "", ""},
    {"+,5", ",", false, true, false, "", "5", "", ""},
    {"7.", ".", false, true, false, "7", "", "", ""},
    {"1,5", ".,", false, true, false, "1", "5", "", ""},
    {"1.5", ",", false, false, false, "1", "", "", ".5"},        // not this text's separator
    {"1.2.3", ".", false, false, false, "1", "2", "", ".3"},     // one separator only
    {"1.5e-3", ".", true, true, false, "1", "5", "3", ""},
    {"1.5e3", ".", false, false, false, "1", "5", "", "e3"},     // exponent not asked for
    {"2E", ".", true, false, false, "2", "", "", ""},            // exponent without digits
    {"e5", ".", true, false, false, "", "", "", "e5"},           // no digits before it
    {"", ".", true, false, false, "", "", "", ""},
    {"-", ".", true, false, true, "", "", "", ""},
    {"+-1", ".", true, false, false, "", "", "", "-1"},
    {"12a", ".", true, false, false, "12", "", "", "a"},
    {"1 000", ".", true, false, false, "1", "", "", " 000"},
};

} // namespace

TEST(DecimalText, ScanFindsTheParts) {
    for (const ScanCase& c : kScanCases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        const auto parts = ScanDecimal(QStringView(text), QString::fromLatin1(c.separators), c.withExponent);
        EXPECT_EQ(parts.IsComplete(), c.complete);
        EXPECT_EQ(parts.negative, c.negative);
        EXPECT_EQ(parts.whole.toString(), QString::fromLatin1(c.whole));
        EXPECT_EQ(parts.fraction.toString(), QString::fromLatin1(c.fraction));
        EXPECT_EQ(parts.exponentDigits.toString(), QString::fromLatin1(c.exponentDigits));
        EXPECT_EQ(parts.rest.toString(), QString::fromLatin1(c.rest));
        // Bytes read the same way as text.
        const auto bytes = ScanDecimal(QByteArrayView(c.text), QByteArrayView(c.separators), c.withExponent);
        EXPECT_EQ(bytes.IsComplete(), c.complete);
        EXPECT_EQ(bytes.whole, QByteArrayView(c.whole));
        EXPECT_EQ(bytes.fraction, QByteArrayView(c.fraction));
        EXPECT_EQ(bytes.rest, QByteArrayView(c.rest));
    }
}

TEST(DecimalText, OnlyAsciiDigitsCount) {
    // Arabic-Indic and full-width digits are letters to an amount.
    for (const QString& text : {QStringLiteral("\u0661\u0662"), QStringLiteral("\uFF11"), QStringLiteral("1\u00B2")})
        EXPECT_FALSE(ScanDecimal(QStringView(text), u".", true).IsComplete()) << text.toStdString();
    const QByteArray latin1("1\xB9");  // superscript one in Windows-1252
    EXPECT_FALSE(ScanDecimal(QByteArrayView(latin1), ".", false).IsComplete());
}

namespace {

struct DoubleCase {
    const char* text;
    char separator;
    bool ok;
    double value;
};

const DoubleCase kDoubleCases[] = {
    {"1234,56", ',', true, 1234.56},
    {"-0,5", ',', true, -0.5},
    {"+3", ',', true, 3},
    {",25", ',', true, 0.25},
    {"10,", ',', true, 10},
    {"1,5e2", ',', true, 150},
    {"1,5E-2", ',', true, 0.015},
    {"1234.56", '.', true, 1234.56},
    {"1234,56", '.', false, 0},                                   // the other separator
    {"1.234,56", ',', false, 0},                                  // groups are the caller's business
    {"0,123456789012345678901", ',', true, 0.123456789012345678901},  // more decimals than a double holds
    {"1e308", '.', true, 1e308},
    {"1e309", '.', false, 0},                                     // overflow
    {"-1e309", '.', false, 0},
    {"abc", '.', false, 0},
    {"12x", '.', false, 0},
    {"inf", '.', false, 0},
    {"nan", '.', false, 0},
    {"", '.', false, 0},
    {"-", '.', false, 0},
    {".", '.', false, 0},
    {"1e", '.', false, 0},
    {" 1", '.', false, 0},                                        // trimming is the caller's business
};

} // namespace

TEST(DecimalText, ToDoubleReadsWholeTextsOnly) {
    for (const DoubleCase& c : kDoubleCases) {
        SCOPED_TRACE(c.text);
        double value = -7;
        const bool ok = DecimalToDouble(QString::fromLatin1(c.text), QLatin1Char(c.separator), value);
        EXPECT_EQ(ok, c.ok);
        if (c.ok)
            EXPECT_EQ(value, c.value);
        else
            EXPECT_EQ(value, -7);  // untouched
    }
}

TEST(DecimalText, ToDoubleRoundsToTheNearestDoubleWhateverTheLocale) {
    // A digit count past the double's precision still gives the correctly rounded value.
    const QString digits = QStringLiteral("0,") + QString(400, u'1');
    double value = 0;
    ASSERT_TRUE(DecimalToDouble(digits, u',', value));
    EXPECT_EQ(value, 0.1111111111111111111111);
    // Four hundred integer digits are out of range.
    EXPECT_FALSE(DecimalToDouble(QString(400, u'9'), u',', value));
}

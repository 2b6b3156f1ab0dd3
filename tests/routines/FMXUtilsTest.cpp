// Text clean-up of the web service's JSON: hex escapes handled whole.
#include "routines/text/FMXUtils.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

using namespace praxo;

namespace {

TEST(FMXUtils, EscapesComeOutWhole) {
    struct { const char* in; const char16_t* out; } cases[] = {
        {"sem escapes", u"sem escapes"},
        {"Servi\\u00e7o", u"Serviço"},
        {"\\u00E7", u"ç"},
        {"\\u00C9 \\u00e9", u"É é"},
        {"R$ 1,00 \\u20AC", u"R$ 1,00 €"},                // above 00FF
        {"\\u65E5\\u672C", u"日本"},
        {"\\uD83D\\uDE00!", u"\U0001F600!"},              // a surrogate pair
        {"\\u005Cu0041", u"A"},                            // repeated until no escape is left
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFMXUtils::ReplaceHexToString(QString::fromUtf8(c.in)), QString::fromUtf16(c.out)) << c.in;

    // Longer than 100 characters: nothing is cut.
    const QString longText = QString(150, u'a') + "\\u00e9" + QString(150, u'b');
    EXPECT_EQ(TFMXUtils::ReplaceHexToString(longText), QString(150, u'a') + QString::fromUtf16(u"é") + QString(150, u'b'));
    EXPECT_EQ(TFMXUtils::HexToString(QString("0041").repeated(120)), QString(120, u'A'));
}

TEST(FMXUtils, BrokenEscapesNameTheText) {
    try {
        // A backslash before a u starts an escape, even in a path: "sers" is not four hex digits,
        // so the call fails instead of leaving the text as it was.
        TFMXUtils::ReplaceHexToString("C:\\users");
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("C:\\users")) << e.what();
    }
    // HexToString reads groups of four digits; three digits are an incomplete group.
    EXPECT_THROW(TFMXUtils::HexToString("00E"), Error);
    EXPECT_THROW(TFMXUtils::HexToString("00G1"), Error);
}

TEST(FMXUtils, HexQuotesAndAscii) {
    // Characters up to 00FF give two digits and higher ones four, so the result can't be read back
    // by HexToString, which expects four for each.
    EXPECT_EQ(TFMXUtils::StringToHex(QString::fromUtf16(u"A\u00E9\u20AC")), "41E920AC");
    EXPECT_EQ(TFMXUtils::StringToHex("\n"), "0A");
    EXPECT_EQ(TFMXUtils::ReplaceCommaText("\"1\",\"2\""), "1,2");
    EXPECT_EQ(TFMXUtils::RemoveAcento(QString::fromUtf8("Ação Érica ñ ü")), "Acao Erica n u");
    // What has no plain ASCII base letter becomes a question mark, one for one.
    EXPECT_EQ(TFMXUtils::RemoveAcento(QString::fromUtf8("€ ß Ø")), "? ? ?");
}

} // namespace

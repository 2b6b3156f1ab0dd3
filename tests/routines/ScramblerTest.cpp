// The homologation-key scrambler and the splitting of its keys.
#include "routines/text/Scrambler.h"
#include "platform/Errors.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace praxo;

namespace {

// The tests share the SCRAMBLER_KEY setting, which the fixture puts back.
class Scrambler : public ::testing::Test {
protected:
    // This runs after a failed or throwing test too, so a key set in one test cannot reach the
    // next.
    void TearDown() override { OverrideSetting("SCRAMBLER_KEY", {}); }
};

TEST_F(Scrambler, RoundTripAndLength) {
    const QString samples[] = {
        QStringLiteral("A"), QString::fromUtf8("1|0|Rua da Consolação, 930|ÁÉÍÓÚ çã|2,50"),
        QStringLiteral("~!@#$%^&*()_+`-={}[]\\:\";'<>?,./ 0123456789"), QString(300, u'x'),
    };
    static const QRegularExpression upperHex(QStringLiteral("^[0-9A-F]+$"));
    for (const QString& plain : samples) {
        const QString scrambled = CriptografaTexto("E", plain, "");
        // Two hexadecimal digits hold the seed and two more hold each character, so "A" gives 4
        // and the 300 letters give 602. An accented letter counts as one character, not as its two
        // UTF-8 bytes.
        EXPECT_EQ(scrambled.size(), 2 + 2 * plain.size()) << plain.toStdString();
        EXPECT_TRUE(upperHex.match(scrambled).hasMatch()) << scrambled.toStdString();
        EXPECT_EQ(CriptografaTexto("D", scrambled, ""), plain);
        EXPECT_EQ(CriptografaTexto("D", scrambled.toLower(), ""), plain);  // hex read in any case
    }
    // A caller's key of its own goes in front of the constant.
    EXPECT_EQ(CriptografaTexto("D", CriptografaTexto("E", "segredo", "abc"), "abc"), "segredo");
}

TEST_F(Scrambler, SaltedSoTheSameTextRarelyRepeats) {
    QSet<QString> seen;
    for (int i = 0; i < 20; ++i)
        seen.insert(CriptografaTexto("E", "mesmo texto", ""));
    // Two digits allow at most 256 seeds, so repeats among 20 runs are normal. Asking for 20
    // different results would fail now and then; more than one is enough to show that the seed
    // varies.
    EXPECT_GT(seen.size(), 1);
    for (const QString& s : seen)
        EXPECT_EQ(CriptografaTexto("D", s, ""), "mesmo texto");
}

TEST_F(Scrambler, ModesAreExact) {
    // The mode letter is case-sensitive, and an unknown one gives an empty text instead of an
    // error.
    EXPECT_EQ(CriptografaTexto("e", "abc", ""), "");
    EXPECT_EQ(CriptografaTexto("d", "0011", ""), "");
    EXPECT_EQ(CriptografaTexto("X", "abc", ""), "");
}

TEST_F(Scrambler, TheSeedAloneIsTheEmptyText) {
    const QString scrambled = CriptografaTexto("E", "", "");
    EXPECT_EQ(scrambled.size(), 2);
    EXPECT_EQ(CriptografaTexto("D", scrambled, ""), "");
}

TEST_F(Scrambler, MalformedTextsAreRefused) {
    EXPECT_THROW(CriptografaTexto("D", "ABC", ""), Error);      // odd length
    EXPECT_THROW(CriptografaTexto("D", "00ZZ", ""), Error);     // not hexadecimal
    // Number parsers often accept a sign or a blank, so this line and the next make sure that only
    // hexadecimal digits get through.
    EXPECT_THROW(CriptografaTexto("D", "00+1", ""), Error);
    EXPECT_THROW(CriptografaTexto("D", "00 A", ""), Error);
    // An empty text lacks even the two seed digits, which are the shortest input that can be read.
    EXPECT_THROW(CriptografaTexto("D", "", ""), Error);
}

TEST_F(Scrambler, TheKeyConstantComesFromTheSetting) {
    EXPECT_EQ(ChaveCriptografia().size(), 47);
    const QString made = CriptografaTexto("E", "chave homologada", "");

    // Another installation's constant does not read this one's keys.
    OverrideSetting("SCRAMBLER_KEY", "outra chave de implantacao com 47 caracteres!!");
    // Reading with the wrong constant does not throw; it just returns a different text. A caller
    // gets no signal that the key was wrong.
    EXPECT_NE(CriptografaTexto("D", made, ""), "chave homologada");
    EXPECT_EQ(CriptografaTexto("D", CriptografaTexto("E", "chave homologada", ""), ""), "chave homologada");

    // The euro sign has no Latin-1 code. The setting accepts the key, and the error comes only
    // when a text is scrambled with it.
    OverrideSetting("SCRAMBLER_KEY", QString::fromUtf8("chave com € fora do Latin-1"));
    EXPECT_THROW(CriptografaTexto("E", "x", ""), Error);

    OverrideSetting("SCRAMBLER_KEY", {});
    EXPECT_EQ(CriptografaTexto("D", made, ""), "chave homologada");
}

TEST(SeparaTexto, SplitsWithoutLineBreaks) {
    // Line breaks are dropped, not treated as separators, so "do" and "is" join into one part.
    EXPECT_EQ(SeparaTexto("um|do\r\nis|tres", "|"), QStringList({"um", "dois", "tres"}));
    // Neighbouring separators keep the empty part between them, and a separator at the end adds an
    // empty last part. An empty text, however, gives an empty list.
    EXPECT_EQ(SeparaTexto("a||b", "|"), QStringList({"a", "", "b"}));
    // The second argument is a set of separator characters, not one separator string.
    EXPECT_EQ(SeparaTexto("a|b;c", "|;"), QStringList({"a", "b", "c"}));
    EXPECT_EQ(SeparaTexto("a\rb\nc|", "|"), QStringList({"abc", ""}));
    EXPECT_TRUE(SeparaTexto("", "|").isEmpty());
}

} // namespace

// The bank files' character fold: one character for one, the table as the layouts expect.
#include "routines/text/Accents.h"

#include <gtest/gtest.h>

using namespace praxo;

namespace {

// Several source characters share a row because they fold to the same replacement. Both sides are
// compared as whole strings, so a failure prints the row that broke.
TEST(Accents, EveryCharacterOfTheTable) {
    struct { const char16_t* from; char16_t to; } table[] = {
        {u"\"'£¤©¬±¶¼½¾¿Þ÷þ\u201D\u2020\u2021", u' '},
        {u"ÀÁÂÃÄÅÆ", u'A'}, {u"¦ªàáâãäåæ", u'a'}, {u"Ç", u'C'}, {u"¢ç", u'c'}, {u"Ð", u'D'},
        {u"ÈÉÊË", u'E'}, {u"èéêë", u'e'}, {u"¡ÌÍÎÏ", u'I'}, {u"ìíîï", u'i'}, {u"Ñ", u'N'}, {u"ñ", u'n'},
        {u"ÒÓÔÕÖØ", u'O'}, {u"§°ºòóôõöø", u'o'}, {u"ÙÚÛ", u'U'}, {u"µùúû", u'u'}, {u"Ý\u0178", u'Y'},
        {u"¥ýÿ", u'y'}, {u"ß", u'b'}, {u"²", u'2'}, {u"³", u'3'}, {u"\u0152", u'R'}, {u"\u0153\u0160", u'S'},
        {u"\u017D", u'Z'}, {u"\u017E", u'z'}, {u"\u0192", u'f'},
    };
    for (const auto& row : table) {
        const QString from = QString::fromUtf16(row.from);
        const QString folded = RemoveAcentos(from);
        // The expected text is the replacement repeated from.size() times: "ÈÉÊË" must give
        // "EEEE". A character dropped, or turned into two, fails here as surely as a wrong letter.
        EXPECT_EQ(folded, QString(from.size(), QChar(row.to))) << from.toStdString();
    }
}

TEST(Accents, OthersStayAndTheWidthNeverChanges) {
    const QString untouched = QString::fromUtf16(u"Üü×ð«»®¨´·¸¹¯\u00AD\u00A0š\u201C\u2018\u2019–ABCxyz019 -./");
    EXPECT_EQ(RemoveAcentos(untouched), untouched);
    // The apostrophe becomes a space instead of vanishing, which keeps the later columns of a
    // fixed-width line in place.
    EXPECT_EQ(RemoveAcentos(QString::fromUtf8("JOÃO D'ÁVILA")), "JOAO D AVILA");
    EXPECT_EQ(RemoveAcentos(QString::fromUtf8("Œuvre")), "Ruvre");
    EXPECT_EQ(RemoveAcentos(""), "");
    const QString name = QString::fromUtf8("Ação São João – ½ kg ©");
    EXPECT_EQ(RemoveAcentos(name).size(), name.size());
}

// Unlike RemoveAcentos, this one shortens the text: ç and Ç go along with the punctuation, while ã
// and the spaces stay, including the last one.
TEST(Accents, SymbolsRemoved) {
    EXPECT_EQ(RemoveSimbolos(QString::fromUtf8("Atenção! Valor: <10>? Çç")), QString::fromUtf8("Atenão Valor 10 "));
}

} // namespace

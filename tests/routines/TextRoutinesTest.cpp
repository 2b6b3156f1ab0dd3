// Filling, trimming and fixed-width number fields of the bank files and printouts.
#include "routines/text/BankNumbers.h"
#include "routines/text/Strings.h"
#include "database/SqlText.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

using namespace praxo;

namespace {

// One row of the table: a routine that takes just a text, its input and the result expected from
// it.
struct TextCase {
    const char* name;
    QString (*routine)(const QString&);
    const char* input;
    const char* expected;
};

// A plain function pointer cannot carry the width, so these wrappers fix it and give the alignment
// routines the signature the table needs.
QString alinha5(const QString& s) { return AlinhaDireita(s, 5); }
QString alinhaZeros6(const QString& s) { return AlinhaDireitaZeros(s, 6); }
QString alinha3(const QString& s) { return AlinhaDireita(s, 3); }

TEST(TextRoutines, WorkedExamples) {
    const TextCase cases[] = {
        {"digits of a formatted number", SomenteNumeros, "12.345-6/7", "1234567"},
        {"no digit at all", SomenteNumeros, "abc", ""},
        {"empty text", SomenteNumeros, "", ""},
        {"left blanks before a letter", RemoveEspacosEsquerda, "   x", "x"},
        {"left trim keeps a tab", RemoveEspacosEsquerda, "\t x", "\t x"},
        {"right blanks", RemoveEspacosDireita, "ab  ", "ab"},
        {"blanks only", RemoveEspacos, "    ", ""},
        {"both sides", RemoveEspacos, "  a b  ", "a b"},
        // Width minus the length as passed: the blank counts, so 4 characters come back.
        {"blank and two digits at width 5", alinha5, " 12", "  12"},
        {"longer than the width is not cut", alinha3, " abcdef ", "abcdef"},
        {"zeros on the left", alinhaZeros6, "42", "000042"},
        {"digits among letters and dashes", FormataNumero8, "a-1-b-2", "00000012"},
        {"no digit gives zeros", FormataNumero8, "sem", "00000000"},
        {"leading zeros read as a number", FormataNumero8, "000123", "00000123"},
        {"a longer number keeps every digit", FormataNumero8, "1234567890", "1234567890"},
        {"fifteen digits", FormataNumero15, "R$ 1.234,56", "000000000123456"},
        {"fifteen zeros", FormataNumero15, "", "000000000000000"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(c.routine(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.name;
}

TEST(TextRoutines, RepeatingAndDeleting) {
    EXPECT_EQ(Espacos(3), "   ");
    // A count of zero or less gives an empty text in all three repeating routines, so callers may
    // pass a computed width that turned out negative.
    EXPECT_EQ(Espacos(-3), "");
    EXPECT_EQ(ReplicaCaractere(u'0', 4), "0000");
    EXPECT_EQ(ReplicaCaractere(u'0', 0), "");
    EXPECT_EQ(ReplicaTexto("ab", 3), "ababab");
    EXPECT_EQ(ReplicaTexto("ab", -1), "");
    EXPECT_EQ(TrocaCaractere("1.234.567", u'.', u','), "1,234,567");

    // Positions count from 1: in ABCDE, position 2 with count 2 removes B and C. Positions outside
    // the text and counts below 1 leave it unchanged.
    struct { int pos, count; const char* expected; } deletes[] = {
        {2, 2, "ADE"},     // middle
        {4, 10, "ABC"},    // a count past the end removes up to the end
        {6, 1, "ABCDE"},   // a position beyond the end changes nothing
        {0, 1, "ABCDE"},   // and so does one before the start
        {2, 0, "ABCDE"},   // a count of 0
        {2, -1, "ABCDE"},
    };
    for (const auto& d : deletes)
        EXPECT_EQ(DeletaTexto("ABCDE", d.pos, d.count), d.expected) << d.pos << "," << d.count;
}

TEST(TextRoutines, MonthNamesAndDateParts) {
    EXPECT_EQ(NomeMes(1), "Janeiro");
    EXPECT_EQ(NomeMes(3), QString::fromUtf8("Março"));
    EXPECT_EQ(NomeMes(12), "Dezembro");
    // Months run from 1 to 12, and both neighbours of that range raise an error instead of giving
    // an empty name.
    EXPECT_THROW(NomeMes(13), Error);
    EXPECT_THROW(NomeMes(0), Error);

    const DataHoraDecodificada d = DecodificaDataHora(QDateTime(QDate(2025, 2, 21), QTime(23, 59, 58, 125)));
    EXPECT_EQ(d.ano, 2025);
    EXPECT_EQ(d.mes, 2);
    EXPECT_EQ(d.dia, 21);
    EXPECT_EQ(d.hora, 23);
    EXPECT_EQ(d.minuto, 59);
    EXPECT_EQ(d.segundo, 58);
    EXPECT_EQ(d.milissegundo, 125);

    // The condition may be a bool, a number or a text; 0 counts as false and "S" as true. The
    // result comes back as a variant, hence toInt.
    EXPECT_EQ(Iif(true, 1, 2).toInt(), 1);
    EXPECT_EQ(Iif(0, 1, 2).toInt(), 2);
    EXPECT_EQ(Iif(QStringLiteral("S"), 1, 2).toInt(), 1);
}

TEST(TextRoutines, ReplacementNeverRescansWhatItInserted) {
    EXPECT_EQ(SubstituiTexto("1.234.567", ".", ""), "1234567");
    // An empty search text matches nothing, so the input comes back unchanged.
    EXPECT_EQ(SubstituiTexto("abc", "", "x"), "abc");
    // Each of the three letters is replaced once, which gives six. Searching the inserted text
    // again would find a new match every time and never end.
    EXPECT_EQ(SubstituiTexto("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(SubstituiTexto("Abc abc", "abc", "x"), "Abc x");  // case-sensitive
}

TEST(BankNumbers, BrazilianNumbersAndRounding) {
    // Dots are taken as thousands marks and the comma as the decimal mark. The -1 is the fallback
    // passed in below, returned when any part of the text cannot be read: "1.2a" does not count as
    // 12.
    struct { const char* text; double expected; } numbers[] = {
        {"1.234,56", 1234.56}, {"-0,5", -0.5}, {"10", 10}, {" 2,50 ", 2.5}, {"1,5e2", 150},
        {"abc", -1}, {"", -1}, {"1,2,3", -1}, {"1.2a", -1},
    };
    for (const auto& n : numbers)
        EXPECT_DOUBLE_EQ(TextoParaNumero(QString::fromUtf8(n.text), -1), n.expected) << n.text;

    // Ties go to the even neighbour; 2.675 is stored just below itself.
    EXPECT_DOUBLE_EQ(ArredondaDecimais(0.125, 2), 0.12);
    // 0.125 and 0.375 are exact in binary, so they are true ties at two decimals: 12.5 goes to 12
    // and 37.5 goes to 38.
    EXPECT_DOUBLE_EQ(ArredondaDecimais(0.375, 2), 0.38);
    EXPECT_DOUBLE_EQ(ArredondaDecimais(2.675, 2), 2.67);
    EXPECT_DOUBLE_EQ(ArredondaDecimais(1234.5678, 0), 1235);
    // At one decimal this is no tie: -10.05 rounds to -10, which gives -1.0.
    EXPECT_DOUBLE_EQ(ArredondaDecimais(-1.005, 1), -1.0);
}

TEST(BankNumbers, SplittingALine) {
    // The list starts with an item to show that SeparaLista replaces the contents and does not
    // append to them.
    QStringList list{"left over"};
    SeparaLista(u'*', "AB*CD**EF", list);
    // The empty part between the two asterisks is dropped, whereas SeparaTexto would keep it.
    EXPECT_EQ(list, QStringList({"AB", "CD", "EF"}));

    SeparaLista(u'*', "  sem separador  ", list);
    // Without a separator the text comes back whole, with its outer blanks.
    EXPECT_EQ(list, QStringList({"  sem separador  "}));

    SeparaLista(u'*', "", list);
    // An empty text gives one empty item, while SeparaTexto gives an empty list.
    EXPECT_EQ(list, QStringList({""}));

    // A line feed is removed by the trimming; other separators stay on their part.
    SeparaLista(u'\n', " linha 1\nlinha 2 \n", list);
    EXPECT_EQ(list, QStringList({"linha 1", "linha 2"}));
    // Parts that end in a separator are trimmed, so " b;" loses its blank. The rest after the last
    // separator is not, which is why "c " keeps its own.
    SeparaLista(u';', "a ; b;c ", list);
    EXPECT_EQ(list, QStringList({"a ;", "b;", "c "}));
}

} // namespace

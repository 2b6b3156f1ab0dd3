// A line written from a record table reads back through the same table, and a bad line
// is refused with the line, the field and its positions.
#include "records/RecordFormatter.h"
#include "records/RecordReader.h"

#include "platform/Dataset.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

namespace {

using namespace praxo::records;

// The tests here write a line with the formatter and read it back with the reader, both working
// from one 240-character table. The values go in by field name through write, which returns the
// finished line. A reader is built on the same table and must be given a line with Read before its
// fields are asked for. Refusals are thrown as errors, and errorOf turns them into their message
// so that the whole wording can be compared.
const RecordLayout& sample() {
    // Built on the first call and kept, so each caller gets the same table. Positions count from 1
    // and include both ends, and the fields join without a gap: Nome's 24 to 53 is 30 characters
    // and Valor starts at 54.
    static const RecordLayout layout{QStringLiteral("detalhe"), 240, false, {
        {1, 1, Lit("1")},
        {2, 9, Value("Numero"), {formatN()}},
        {10, 15, Value("Data2")},
        {16, 23, Value("Data4")},
        {24, 53, Value("Nome"), {trim(), cut(), padBlanks()}},
        {54, 66, Value("Valor"), {formatN()}},
        {67, 240, Blanks()},
    }};
    return layout;
}

// The dataset has no columns, so the fields can take their contents only from the values passed
// in. A value left out, as Nome is in the later tests, comes out as blanks.
QString write(const ComposedValues& values) {
    praxo::Dataset empty;
    Row row(empty, QStringLiteral("teste"));
    RecordFormatter formatter(row);
    return formatter.Format(sample(), values, {});
}

// Gives an empty text when nothing is thrown, so a refusal that fails to happen shows up as a
// difference in the comparison. An exception of another type passes through and fails the test.
QString errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const praxo::Error& e) {
        return e.message();
    }
    return {};
}

TEST(RecordReader, ReadsBackWhatTheTableWrote) {
    const QString line = write({{"Numero", "1234"}, {"Data2", "311269"}, {"Data4", "01011970"},
                                {"Nome", "Fulano de Tal"}, {"Valor", "123456"}});
    ASSERT_EQ(line.size(), 240);
    RecordReader reader(sample());
    reader.Read(line, 3);
    EXPECT_EQ(reader.Integer("Numero"), 1234);
    // Raw keeps the zeros that filled the eight positions, while Integer reads 1234 out of the
    // same characters.
    EXPECT_EQ(reader.Raw("Numero"), u"00001234");
    // The 13 characters were padded to 30 when written, and Text gives them back without the 17
    // blanks.
    EXPECT_EQ(reader.Text("Nome"), "Fulano de Tal");
    EXPECT_EQ(reader.Integer("Valor"), 123456);
    // Two-digit years above 69 are of the 1900s.
    EXPECT_EQ(reader.Date("Data2", DateOrder::DayMonthYear2), QDate(2069, 12, 31));
    EXPECT_EQ(reader.Date("Data4", DateOrder::DayMonthYear4), QDate(1970, 1, 1));
    EXPECT_TRUE(reader.Has("Nome"));
    EXPECT_FALSE(reader.Has("brancos"));
}

TEST(RecordReader, ZerosOrBlanksAreNoDate) {
    RecordReader reader(sample());
    const QString line = write({{"Numero", "1"}, {"Data2", "000000"}, {"Data4", "        "}, {"Valor", "0"}});
    reader.Read(line, 1);
    EXPECT_TRUE(reader.Date("Data2", DateOrder::DayMonthYear2).isNull());
    EXPECT_TRUE(reader.Date("Data4", DateOrder::DayMonthYear4).isNull());
}

TEST(RecordReader, RefusalsNameLineAndField) {
    RecordReader reader(sample());
    QString line = write({{"Numero", "1"}, {"Data2", "320170"}, {"Data4", "0101197X"}, {"Valor", "0"}});
    // The index counts from 0, so 3 is position 4, the third character of Numero: 00000001 becomes
    // 00A00001.
    line.replace(3, 1, u'A');
    // Read accepts this line although three of its fields are bad. The contents of a field are
    // checked when that field is asked for; Read itself refuses a wrong length, as the last two
    // checks show.
    reader.Read(line, 7);
    EXPECT_EQ(errorOf([&] { reader.Integer("Numero"); }),
              "Linha 7, campo Numero (posições 2 a 9 do detalhe): \"00A00001\" não é um número.");
    EXPECT_EQ(errorOf([&] { reader.Date("Data2", DateOrder::DayMonthYear2); }),
              "Linha 7, campo Data2 (posições 10 a 15 do detalhe): \"320170\" não é uma data.");
    EXPECT_EQ(errorOf([&] { reader.Date("Data4", DateOrder::DayMonthYear4); }),
              "Linha 7, campo Data4 (posições 16 a 23 do detalhe): \"0101197X\" não é uma data.");
    // An empty number field is not zero.
    EXPECT_EQ(errorOf([&] { reader.Integer("Nome"); }),
              "Linha 7, campo Nome (posições 24 a 53 do detalhe): \"" + QString(30, u' ') + "\" não é um número.");
    EXPECT_EQ(errorOf([&] { reader.Text("Outro"); }), "O registro detalhe não tem o campo Outro.");
    EXPECT_EQ(errorOf([&] { reader.Read(line.left(239), 9); }),
              "Linha 9: o registro detalhe tem 239 caracteres; são esperados 240.");
    EXPECT_EQ(errorOf([&] { reader.Read(line + u' ', 10); }),
              "Linha 10: o registro detalhe tem 241 caracteres; são esperados 240.");
}

} // namespace

// The remittance row reads texts and numbers from the dataset's storage with shortcuts of its
// own: what it answers must be what the field itself answers, row after row.
#include "records/Row.h"

#include "platform/Dataset.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace praxo;
using praxo::records::Row;

// Each test builds a small dataset by hand, puts a Row over it and compares the two ways of
// reading the same column. The expected value is mostly not written down: it comes from the field
// itself or from ParseNumber, so a change in their rules moves the expectation with it. The order
// is the same throughout: fields are added, the dataset is created, rows are stored, and First
// goes to the first row before anything is read. The Row follows the dataset's position, which is
// why one test can call Next and go on with the same Row.
struct TextCase {
    const char* what;
    QVariant value;    // stored through the dataset
    const char* utf8;  // when set, stored as these bytes as they are instead
};

TEST(RemittanceRow, TextsAreTheFieldsText) {
    // Damaged byte sequences have to be stored as bytes, because a QString made from them would
    // already hold replacement characters. The literals are split before a letter such as the a of
    // abc, since a hex escape goes on for as long as hex digits follow and would swallow it.
    const TextCase cases[] = {
        {"ascii", QStringLiteral("Rua 1"), nullptr},
        {"accented", QString::fromUtf8("São João d'Ávila"), nullptr},
        {"three-byte characters", QString::fromUtf8("€ 10 – ő"), nullptr},
        {"beyond the BMP", QString::fromUtf8("a\U0001F600b"), nullptr},
        {"byte-order mark", QVariant(), "\xEF\xBB\xBF" "abc"},
        {"malformed bytes", QVariant(), "ab\xC3(\xFF" "c"},
        {"truncated sequence", QVariant(), "ab\xE2\x82"},
        {"overlong form", QVariant(), "\xC0\xAF" "x"},
        {"encoded surrogate", QVariant(), "\xED\xA0\x80"},
        {"empty", QStringLiteral(""), nullptr},
        {"null", QVariant(), nullptr},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        Dataset query(QStringLiteral("qryTeste"));
        query.AddField(QStringLiteral("TEXTO"), FieldType::String, 60);
        query.CreateDataSet();
        if (c.utf8) {
            query.Append();
            // Writing through the field needs a row being edited, so it stands between Append and
            // Post.
            query.FieldByName(QStringLiteral("TEXTO")).SetAsUtf8(QByteArrayView(c.utf8));
            query.Post();
        } else {
            query.AppendRecord({c.value});
        }
        query.First();
        Row row(query, query.Name());
        const Field& field = query.FieldByName(QStringLiteral("TEXTO"));
        EXPECT_EQ(row.Text(field), field.AsString());
        // QString's comparison takes a null text and an empty one as equal, so the check above
        // cannot tell them apart. This one makes the row keep the difference.
        EXPECT_EQ(row.Text(field).isNull(), field.AsString().isNull());
    }
}

TEST(RemittanceRow, NumberColumnsAsTheFieldWritesThem) {
    // Values at which a quick way of writing whole numbers could part from the field's own:
    // negative zero, a fraction, fifteen digits against 1e15, a very small number, and a LargeInt
    // that does not fit in 32 bits. An empty QVariant stores a null.
    const struct {
        FieldType type;
        QVariant value;
    } cases[] = {
        {FieldType::Float, 150.0}, {FieldType::Float, -3.0}, {FieldType::Float, -0.0}, {FieldType::Float, 12.5},
        {FieldType::Float, 999999999999999.0}, {FieldType::Float, 1e15}, {FieldType::Float, 1e-7},
        {FieldType::Float, QVariant()}, {FieldType::Integer, 42}, {FieldType::Integer, -7},
        {FieldType::LargeInt, qlonglong(-9000000000LL)}, {FieldType::Integer, QVariant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        Dataset query(QStringLiteral("qryTeste"));
        query.AddField(QStringLiteral("VALOR"), c.type);
        query.CreateDataSet();
        query.AppendRecord({c.value});
        query.First();
        Row row(query, query.Name());
        const Field& field = query.FieldByName(QStringLiteral("VALOR"));
        EXPECT_EQ(row.Text(field), field.AsString());
    }
}

TEST(RemittanceRow, ATextKeptFromAnEarlierRowStaysAsItWas) {
    // The row decodes each row's text into the buffer it keeps; a copy taken before must not
    // see the next row's characters.
    Dataset query(QStringLiteral("qryTeste"));
    query.AddField(QStringLiteral("NOME"), FieldType::String, 60);
    query.AddField(QStringLiteral("TIPO"), FieldType::String, 5);
    query.CreateDataSet();
    query.AppendRecord({QString::fromUtf8("Ação Ltda"), QStringLiteral("2")});
    query.AppendRecord({QString::fromUtf8("Çé"), QStringLiteral(" 3 ")});
    query.First();
    Row row(query, query.Name());
    const QString first = row.Text(QStringLiteral("NOME"));
    // Reading TIPO as a number on the first row gives the Row a chance to remember it. Were that 2
    // still in use after Next, the last two checks would get it instead of 3.
    EXPECT_EQ(row.Number(QStringLiteral("TIPO")), 2);
    query.Next();
    EXPECT_EQ(row.Text(QStringLiteral("NOME")), QString::fromUtf8("Çé"));
    EXPECT_EQ(first, QString::fromUtf8("Ação Ltda"));
    // Numbers read from a text are read again on the next row.
    EXPECT_EQ(row.Number(QStringLiteral("TIPO")), 3);
    EXPECT_EQ(row.Integer(QStringLiteral("TIPO")), 3);
}

TEST(RemittanceRow, NumbersOfATextColumnAsTheTextReads) {
    // Plain digits, blanks and control characters around them, leading zeros, sixteen digits, a
    // decimal point or comma, a sign, a letter, a blank between digits, and a digit that is not
    // ASCII (the bytes D9 A3 are U+0663).
    const char* texts[] = {" 12 ", "\t7\r\n", "000000000000750", "1234567890123456", "12.5", "-3", "", "1,5",
                           "12a", "\xD9\xA3", "9 9"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Dataset query(QStringLiteral("qryTeste"));
        query.AddField(QStringLiteral("NUMERO_TITULO"), FieldType::String, 10);
        query.AddField(QStringLiteral("VALOR"), FieldType::String, 20);
        query.CreateDataSet();
        query.AppendRecord({QStringLiteral("T-1"), QString::fromUtf8(text)});
        query.First();
        Row row(query, query.Name());
        double expected = 0;
        // ParseNumber decides which branch applies, so the test does not say which texts are
        // numbers. It asks for the same answer from the column: the very same double, or an Error
        // where ParseNumber returns false.
        const bool number = praxo::records::ParseNumber(QString::fromUtf8(text), expected);
        if (number) {
            EXPECT_EQ(row.Number(QStringLiteral("VALOR")), expected);
        } else {
            EXPECT_THROW(row.Number(QStringLiteral("VALOR")), Error);
        }
    }
}

TEST(RemittanceRow, WholeNumbersOfADoubleColumnAsTheFieldRoundsThem) {
    // The halves show which way a tie is rounded, on both sides of zero, and 2.4999 lies just
    // below one. A qint64 ends near 9.22e18, so 9.1e18 fits while 9.3e18 and -1e300 do not.
    const QVariant values[] = {2.5, 3.5, -2.5, 2.4999, -0.0, 1e15, 9.1e18, QVariant(), 9.3e18, -1e300};
    for (const QVariant& value : values) {
        SCOPED_TRACE(value.toString().toStdString());
        Dataset query(QStringLiteral("qryTeste"));
        query.AddField(QStringLiteral("NUMERO_TITULO"), FieldType::String, 10);
        query.AddField(QStringLiteral("VALOR"), FieldType::Float);
        query.CreateDataSet();
        query.AppendRecord({QStringLiteral("T-1"), value});
        query.First();
        Row row(query, query.Name());
        const Field& field = query.FieldByName(QStringLiteral("VALOR"));
        QString expectedError, error;
        // Both results start at 0 and both messages empty, so a call that throws leaves its number
        // untouched. The two comparisons at the end then cover either outcome: the same number
        // when both succeed, the same message when both refuse.
        qint64 expected = 0, got = 0;
        try {
            expected = field.AsLargeInt();
        } catch (const Error& e) {
            expectedError = e.message();
        }
        try {
            got = row.Integer(QStringLiteral("VALOR"));
        } catch (const Error& e) {
            error = e.message();
        }
        EXPECT_EQ(got, expected);
        EXPECT_EQ(error, expectedError);
    }
}

} // namespace

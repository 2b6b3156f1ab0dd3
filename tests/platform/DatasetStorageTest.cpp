// The dataset keeps its rows in typed columns: every value must come back exactly as it was
// stored (type, text, null against empty, time spec), whichever way it went in.
#include "platform/Dataset.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <QDateTime>

using namespace praxo;

namespace {

class DatasetStorageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.AddField("ID", FieldType::Integer);
        ds.AddField("CHAVE", FieldType::LargeInt);
        ds.AddField("VALOR", FieldType::Float);
        ds.AddField("ATIVO", FieldType::Boolean);
        ds.AddField("VENCIMENTO", FieldType::Date);
        ds.AddField("CRIADO", FieldType::DateTime);
        ds.AddField("NOME", FieldType::String, 40);
        ds.AddField("OBS", FieldType::Memo);
        ds.AddField("ARQUIVO", FieldType::Blob);
        ds.CreateDataSet();
    }

    // Every cell of the current row as the adapters read it.
    QVariantList row() const
    {
        QVariantList out;
        for (int c = 0; c < ds.FieldCount(); ++c)
            out << ds.Fields(c).Value();
        return out;
    }

    Dataset ds{QStringLiteral("ARMAZEM")};
};

TEST_F(DatasetStorageTest, PostedValuesComeBackWithTheirTypeAndText)
{
    const QDateTime local(QDate(2024, 3, 10), QTime(8, 30, 15, 250));
    const QDateTime offset(QDate(2024, 3, 10), QTime(8, 30), Qt::OffsetFromUTC, -3 * 3600);
    const QDateTime utc(QDate(2024, 3, 10), QTime(23, 59, 59), Qt::UTC);
    ds.AppendRecord({1, qlonglong(9'000'000'000'123), 1234.56, true, QDate(2024, 5, 31), local,
                     QString::fromUtf8("Conceição d'Ávila"), QString::fromUtf8("ação\n€ ok"), QByteArray("\0\1\2", 3)});
    ds.AppendRecord({2, qlonglong(-5), -0.1, false, QDate(1899, 12, 30), offset, QStringLiteral(""), QString(),
                     QByteArray()});
    ds.AppendRecord({3, QVariant(), QVariant(), QVariant(), QVariant(), utc, QVariant(), QVariant(), QVariant()});

    ds.First();
    EXPECT_EQ(row(), (QVariantList{1, qlonglong(9'000'000'000'123), 1234.56, true, QDate(2024, 5, 31), local,
                                   QString::fromUtf8("Conceição d'Ávila"), QString::fromUtf8("ação\n€ ok"),
                                   QByteArray("\0\1\2", 3)}));
    EXPECT_EQ(ds.FieldByName("ID").Value().typeId(), QMetaType::Int);
    EXPECT_EQ(ds.FieldByName("CHAVE").Value().typeId(), QMetaType::LongLong);
    EXPECT_EQ(ds.FieldByName("CRIADO").AsDateTime().timeSpec(), Qt::LocalTime);
    EXPECT_EQ(ds.FieldByName("VALOR").AsString(), "1234.56");
    EXPECT_EQ(ds.FieldByName("CHAVE").AsString(), "9000000000123");
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), QString::fromUtf8("Conceição d'Ávila"));

    ds.Next();
    EXPECT_EQ(ds.FieldByName("CRIADO").AsDateTime(), offset);
    EXPECT_EQ(ds.FieldByName("CRIADO").AsDateTime().offsetFromUtc(), -3 * 3600);
    EXPECT_EQ(ds.FieldByName("VENCIMENTO").AsDate(), QDate(1899, 12, 30));
    // An empty text is a value; a null text is none.
    EXPECT_FALSE(ds.FieldByName("NOME").IsNull());
    EXPECT_FALSE(ds.FieldByName("NOME").AsString().isNull());
    EXPECT_TRUE(ds.FieldByName("NOME").AsString().isEmpty());
    EXPECT_TRUE(ds.FieldByName("OBS").AsString().isNull());

    ds.Next();
    EXPECT_EQ(ds.FieldByName("CRIADO").AsDateTime().timeSpec(), Qt::UTC);
    for (const char* name : {"CHAVE", "VALOR", "ATIVO", "VENCIMENTO", "NOME", "OBS", "ARQUIVO"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ds.FieldByName(name).IsNull());
        EXPECT_FALSE(ds.FieldByName(name).Value().isValid());
    }
    EXPECT_EQ(ds.FieldByName("VALOR").AsFloat(), 0.0);
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), QString());
}

TEST_F(DatasetStorageTest, ALoadersValueOfAnotherTypeIsKeptAsGiven)
{
    // Loaders put values straight into storage; a cell that is not of its field's type
    // must read back exactly as it went in, and its neighbours too.
    ds.BeginLoad();
    ds.LoadRow({1, qlonglong(7), 2.5, true, QDate(2024, 1, 2), QVariant(), QStringLiteral("um")});
    ds.LoadRow({QStringLiteral("2"), 8, QStringLiteral("3.75"), 1, QStringLiteral("03/01/2024")});
    ds.EndLoad();

    ds.First();
    EXPECT_EQ(ds.FieldByName("ID").Value(), QVariant(1));
    EXPECT_EQ(ds.FieldByName("CHAVE").Value().typeId(), QMetaType::LongLong);
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), "um");
    ds.Next();
    EXPECT_EQ(ds.FieldByName("ID").Value().typeId(), QMetaType::QString);
    EXPECT_EQ(ds.FieldByName("ID").AsInteger(), 2);
    EXPECT_EQ(ds.FieldByName("CHAVE").Value().typeId(), QMetaType::Int);
    EXPECT_EQ(ds.FieldByName("VALOR").AsFloat(), 3.75);
    EXPECT_EQ(ds.FieldByName("VENCIMENTO").AsDate(), QDate(2024, 1, 3));
    EXPECT_TRUE(ds.FieldByName("NOME").IsNull());
    ds.First();
    EXPECT_EQ(ds.FieldByName("VALOR").Value(), QVariant(2.5));
}

TEST_F(DatasetStorageTest, RowsMovedByInsertDeleteAndCancelKeepEveryColumnInStep)
{
    ds.SetCachedUpdates(true);
    for (int i = 1; i <= 4; ++i)
        ds.AppendRecord({i, qlonglong(i * 10), i * 1.5, i % 2 == 0, QDate(2024, 1, i), QVariant(),
                         QStringLiteral("n%1").arg(i)});
    ds.CommitUpdates();
    ds.SetRecNo(2);
    ds.Insert();
    ds.FieldByName("ID").SetAsInteger(9);
    ds.FieldByName("NOME").SetAsString(QString::fromUtf8("nové"));
    ds.Post();
    ds.SetRecNo(4);  // the row of ID 3
    ds.Edit();
    ds.FieldByName("NOME").SetAsString(QStringLiteral("mudado"));
    ds.Post();
    ds.First();
    ds.Delete();  // ID 1

    QStringList seen;
    for (ds.First(); !ds.Eof(); ds.Next())
        seen << ds.FieldByName("ID").AsString() + ":" + ds.FieldByName("NOME").AsString() + ":" +
                    ds.FieldByName("VALOR").AsString();
    EXPECT_EQ(seen, (QStringList{QString::fromUtf8("9:nové:"), "2:n2:3", "3:mudado:4.5", "4:n4:6"}));

    ds.CancelUpdates();
    seen.clear();
    for (ds.First(); !ds.Eof(); ds.Next())
        seen << ds.FieldByName("ID").AsString() + ":" + ds.FieldByName("NOME").AsString();
    EXPECT_EQ(seen, (QStringList{"1:n1", "2:n2", "3:n3", "4:n4"}));
}

// A row being edited or appended is written cell by cell in typed form: reads during the
// edit see the new values, Cancel leaves the stored row as it was, and every typed write
// converts exactly as the general SetValue does.
TEST_F(DatasetStorageTest, TypedWritesToTheEditedRowReadBackAndCancelCleanly)
{
    ds.AppendRecord({1, qlonglong(10), 1.5, true, QDate(2024, 1, 1), QVariant(), QStringLiteral("um")});
    ds.First();
    ds.Edit();
    ds.FieldByName("ID").SetAsLargeInt(7);                  // whole number into a 32-bit field
    ds.FieldByName("CHAVE").SetAsInteger(-3);               // into a 64-bit one
    ds.FieldByName("VALOR").SetAsLargeInt(qlonglong(1) << 40);  // into a double
    ds.FieldByName("VENCIMENTO").SetAsDate(QDate());        // no date: cleared
    ds.FieldByName("NOME").SetAsUtf8("dois");
    EXPECT_EQ(ds.FieldByName("ID").Value(), QVariant(7));
    EXPECT_EQ(ds.FieldByName("CHAVE").Value(), QVariant(qlonglong(-3)));
    EXPECT_EQ(ds.FieldByName("VALOR").Value(), QVariant(double(qlonglong(1) << 40)));
    EXPECT_TRUE(ds.FieldByName("VENCIMENTO").IsNull());
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), "dois");
    EXPECT_EQ(ds.FieldByName("NOME").OldValue(), QVariant(QStringLiteral("um")));
    EXPECT_EQ(ds.ValueAt(0, ds.FieldIndex("NOME")), QVariant(QStringLiteral("dois")));
    // Out of range for the 32-bit field: refused as before, the cell keeps its value.
    EXPECT_THROW(ds.FieldByName("ID").SetAsLargeInt(qlonglong(1) << 40), Error);
    EXPECT_EQ(ds.FieldByName("ID").AsInteger(), 7);
    ds.Cancel();
    EXPECT_EQ(row(), (QVariantList{1, qlonglong(10), 1.5, true, QDate(2024, 1, 1), QVariant(), QStringLiteral("um"),
                                   QVariant(), QVariant()}));
    EXPECT_EQ(ds.RecordCount(), 1);

    // Text cut to the field's size, counted in characters whichever way it came.
    ds.Append();
    ds.FieldByName("NOME").SetAsUtf8(QByteArray(50, 'x'));
    ds.FieldByName("OBS").SetAsUtf8(QByteArray(50, 'y'));  // a memo is never cut
    ds.FieldByName("ID").SetAsUtf8("42");                 // text into a number field converts
    ds.Post();
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), QString(40, u'x'));
    EXPECT_EQ(ds.FieldByName("OBS").AsString().size(), 50);
    EXPECT_EQ(ds.FieldByName("ID").Value(), QVariant(42));
    ds.Edit();
    ds.FieldByName("NOME").SetAsString(QString(39, u'a') + QString::fromUtf8("çã"));
    ds.Post();
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), QString(39, u'a') + QString::fromUtf8("ç"));
    EXPECT_THROW(ds.FieldByName("NOME").SetAsUtf8("fora de edição"), Error);
}

// Rows that repeat a text may share its bytes; a change to one row never shows in another.
TEST_F(DatasetStorageTest, RepeatedTextsStayIndependentRows)
{
    const QString accented = QString::fromUtf8("LIQUIDAÇÃO");
    for (const QString& nome : {accented, accented, QStringLiteral("S"), accented, QString(), QStringLiteral("")}) {
        ds.Append();
        ds.FieldByName("NOME").SetAsString(nome);
        ds.Post();
    }
    ds.SetRecNo(2);
    ds.Edit();
    ds.FieldByName("NOME").SetAsString(QStringLiteral("OUTRO"));
    ds.Post();
    QStringList seen;
    for (ds.First(); !ds.Eof(); ds.Next())
        seen << (ds.FieldByName("NOME").AsString().isNull() ? QStringLiteral("<null>") : ds.FieldByName("NOME").AsString());
    EXPECT_EQ(seen, (QStringList{accented, "OUTRO", "S", accented, "<null>", ""}));
}

// Rows dropped from the front as a reader hands them on: the rows left read back exactly,
// repeated, empty and null texts included, the current row stays current, rows appended
// after read back too, and the texts' block keeps only what the rows left hold.
TEST_F(DatasetStorageTest, RowsDroppedFromTheFrontLeaveTheRestAsTheyWere)
{
    const QString accented = QString::fromUtf8("LIQUIDAÇÃO");
    const QString nomes[] = {accented, accented, QStringLiteral("S"), QString(), QStringLiteral(""), accented,
                             QStringLiteral("S"), QString(40, QLatin1Char('x'))};
    auto append = [this](int id, const QString& nome) {
        ds.Append();
        ds.FieldByName("ID").SetAsInteger(id);
        ds.FieldByName("NOME").SetAsString(nome);
        if (id % 2)
            ds.FieldByName("OBS").SetAsString(nome + nome);
        ds.FieldByName("VALOR").SetAsFloat(id * 1.5);
        ds.Post();
    };
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 8; ++i)
            append(round * 8 + i, nomes[i]);
        ds.SetRecNo(ds.RecordCount() - 1);   // the row before the last is current
        const int current = ds.FieldByName("ID").AsInteger();
        ds.DropFirstRows(ds.RecordCount() - 3);
        ASSERT_EQ(ds.RecordCount(), 3);
        EXPECT_EQ(ds.FieldByName("ID").AsInteger(), current);
        EXPECT_EQ(ds.RecNo(), 2);
        int expected = round * 8 + 5;
        for (ds.First(); !ds.Eof(); ds.Next(), ++expected) {
            const QString& nome = nomes[expected % 8];
            EXPECT_EQ(ds.FieldByName("ID").AsInteger(), expected);
            EXPECT_EQ(ds.FieldByName("NOME").AsString(), nome);
            EXPECT_EQ(ds.FieldByName("NOME").AsString().isNull(), nome.isNull());
            EXPECT_EQ(ds.FieldByName("OBS").IsNull(), expected % 2 == 0);
            if (expected % 2)
                EXPECT_EQ(ds.FieldByName("OBS").AsString(), nome + nome);
            EXPECT_EQ(ds.FieldByName("VALOR").AsFloat(), expected * 1.5);
        }
        ds.DropFirstRows(3);   // the next round starts empty
        EXPECT_TRUE(ds.IsEmpty());
        EXPECT_TRUE(ds.Eof());
    }
    ds.Append();
    EXPECT_THROW(ds.DropFirstRows(1), Error);
}

// Rows appended one by one, past the room a load announced, with columns left null on some
// rows and texts of every width the UTF-8 block keeps (accents, signs outside Latin-1,
// surrogate pairs, the longest short text and one more), read back exactly; a row inserted
// in the middle and one edited later keep every column in step.
TEST_F(DatasetStorageTest, RowsAppendedPastTheAnnouncedRoomReadBackExactly)
{
    const QString texts[] = {
        QStringLiteral("S"), QString::fromUtf8("LIQUIDAÇÃO"), QString::fromUtf8("€ 10,00"),
        QString::fromUtf8("nota 🙂 fim"), QString(64, u'a'), QString(63, u'b') + QString::fromUtf8("ç"),
        QString(64, u'c') + QString::fromUtf8("ã"), QString(), QStringLiteral(""), QString::fromUtf8("ÿ")};
    const auto textOf = [&](int i) { return texts[std::size_t(i) % std::size(texts)]; };
    ds.Reserve(3);
    constexpr int kRows = 60;
    for (int i = 0; i < kRows; ++i) {
        ds.Append();
        ds.FieldByName("ID").SetAsInteger(i);
        if (i % 3 != 0)
            ds.FieldByName("CHAVE").SetAsLargeInt(qlonglong(i) << 33);
        if (i % 4 != 1)
            ds.FieldByName("VALOR").SetAsFloat(i / 100.0);
        if (i % 5 != 2)
            ds.FieldByName("VENCIMENTO").SetAsDate(QDate(2026, 1, 1).addDays(i));
        ds.FieldByName("OBS").SetAsString(textOf(i));
        ds.FieldByName("NOME").SetAsUtf8(QByteArray::number(i % 2));
        ds.Post();
    }
    ds.SetRecNo(11);
    ds.Insert();
    ds.FieldByName("ID").SetAsInteger(-1);
    ds.FieldByName("OBS").SetAsString(QString::fromUtf8("inserida ação"));
    ds.Post();
    ds.SetRecNo(31);
    ds.Edit();
    ds.FieldByName("CHAVE").SetAsLargeInt(-7);
    ds.FieldByName("OBS").SetAsString(QString::fromUtf8("alterada €"));
    ds.Post();

    ASSERT_EQ(ds.RecordCount(), kRows + 1);
    int i = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const Field& id = ds.FieldByName("ID");
        if (id.AsInteger() == -1) {
            EXPECT_EQ(ds.RecNo(), 11);
            EXPECT_EQ(ds.FieldByName("OBS").AsString(), QString::fromUtf8("inserida ação"));
            EXPECT_TRUE(ds.FieldByName("CHAVE").IsNull());
            EXPECT_TRUE(ds.FieldByName("NOME").IsNull());
            continue;
        }
        SCOPED_TRACE(i);
        EXPECT_EQ(id.AsInteger(), i);
        if (i == 29) {
            EXPECT_EQ(ds.FieldByName("CHAVE").Value(), QVariant(qlonglong(-7)));
            EXPECT_EQ(ds.FieldByName("OBS").AsString(), QString::fromUtf8("alterada €"));
        } else {
            EXPECT_EQ(ds.FieldByName("CHAVE").Value(), i % 3 != 0 ? QVariant(qlonglong(i) << 33) : QVariant());
            EXPECT_EQ(ds.FieldByName("OBS").AsString(), textOf(i));
            EXPECT_EQ(ds.FieldByName("OBS").AsString().isNull(), textOf(i).isNull());
        }
        EXPECT_EQ(ds.FieldByName("VALOR").Value(), i % 4 != 1 ? QVariant(i / 100.0) : QVariant());
        EXPECT_EQ(ds.FieldByName("VENCIMENTO").Value(),
                  i % 5 != 2 ? QVariant(QDate(2026, 1, 1).addDays(i)) : QVariant());
        EXPECT_EQ(ds.FieldByName("NOME").AsString(), QString::number(i % 2));
        ++i;
    }
    EXPECT_EQ(i, kRows);
}

// Changes committed while a row is being edited leave that edit open and whole.
TEST_F(DatasetStorageTest, CommittingDeletionsDuringAnEditKeepsTheEditedRow)
{
    ds.SetCachedUpdates(true);
    for (int i = 1; i <= 3; ++i)
        ds.AppendRecord({i, qlonglong(i), double(i), false, QDate(2024, 1, i), QVariant(), QStringLiteral("n%1").arg(i)});
    ds.First();
    ds.Delete();
    ds.Edit();  // now on the row of ID 2
    ds.FieldByName("NOME").SetAsString(QStringLiteral("novo"));
    ds.CommitUpdates();
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), "novo");
    ds.Post();
    QStringList seen;
    for (ds.First(); !ds.Eof(); ds.Next())
        seen << ds.FieldByName("ID").AsString() + ":" + ds.FieldByName("NOME").AsString();
    EXPECT_EQ(seen, (QStringList{"2:novo", "3:n3"}));
}

} // namespace

// Rows copied in bulk from another column read back exactly as the source's, in the order
// asked: nulls, empty against null texts, accented texts behind texts already in the column,
// a source null all the way down, and a column of variants (copied cell by cell).
TEST(DatasetColumnBulkCopy, CopiedRowsReadBackAsTheSourceHasThem)
{
    const QString accented = QString::fromUtf8("CONCEIÇÃO");
    struct Case {
        FieldType type;
        QVariantList source;
    };
    const std::vector<Case> cases{
        {FieldType::Integer, {1, QVariant(), -7, 42}},
        {FieldType::Float, {2.5, -0.1, QVariant(), 1e15}},
        {FieldType::Date, {QDate(2026, 12, 18), QVariant(), QDate(1899, 12, 30), QDate(2000, 2, 29)}},
        {FieldType::String, {accented, QStringLiteral(""), QVariant(), QStringLiteral("AB")}},
        {FieldType::String, {QVariant(), QVariant(), QVariant(), QVariant()}},
        {FieldType::String, {QStringLiteral("um"), 2, QVariant(), 3.5}},  // becomes variants
    };
    const std::vector<std::size_t> order{3, 0, 2, 1, 3};
    for (const Case& c : cases) {
        DatasetColumn source(c.type);
        for (const QVariant& v : c.source)
            source.Append(v);
        DatasetColumn copy(c.type);
        copy.Append(c.type == FieldType::String ? QVariant(QStringLiteral("JÁ ESTAVA")) : QVariant());
        copy.AppendRowsOf(source, order);
        ASSERT_EQ(copy.Size(), order.size() + 1);
        for (std::size_t i = 0; i < order.size(); ++i) {
            const QVariant expected = c.source[qsizetype(order[i])];
            EXPECT_EQ(copy.IsNull(i + 1), !expected.isValid()) << int(c.type) << " row " << i;
            if (!expected.isValid())
                continue;
            EXPECT_EQ(copy.Get(i + 1), expected) << int(c.type) << " row " << i;
            if (expected.typeId() == QMetaType::QString)
                EXPECT_EQ(copy.Get(i + 1).toString().isNull(), expected.toString().isNull()) << " row " << i;
        }
        if (c.type == FieldType::String)
            EXPECT_EQ(copy.Get(0).toString(), QString::fromUtf8("JÁ ESTAVA"));
    }
}

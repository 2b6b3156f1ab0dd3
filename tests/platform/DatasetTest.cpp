/*
 * Drives a Dataset through its public calls and checks what a screen would see: edges, the edit
 * cycle and its hooks, conversions, Locate, filters, bookmarks, cached updates and listeners. The
 * fixtures build a small open table in SetUp, and the tests then position the cursor, edit or
 * append, post, and read the rows back. The cached-update fixture reloads that table through
 * BeginLoad and EndLoad, so its rows start as fetched rows with original values to return to.
 * Conversion tests build their own sets, because a field's type is fixed once the set is open.
 */
#include "platform/Dataset.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <stdexcept>

using namespace praxo;

namespace {

// Turns a raised Error into its message so tests can look for names and texts in it. Other
// exception types pass through and fail the test, and the fallback text keeps a call that raised
// nothing from looking like an error with an empty message.
template <class F>
QString errorOf(F&& action)
{
    try {
        action();
    } catch (const Error& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

// The IDs of the visible rows, walked with the idiom the ported screens use.
QList<int> ids(Dataset& ds)
{
    QList<int> out;
    // The walk moves the real cursor: an open edit is posted or dropped by First, and the set is
    // left at Eof. Check RecNo or the current row before calling this.
    ds.First();
    while (!ds.Eof()) {
        out << ds.FieldByName("ID").AsInteger();
        ds.Next();
    }
    return out;
}

class DatasetTest : public ::testing::Test {
protected:
    Dataset ds{QStringLiteral("CLIENTES")};

    void SetUp() override
    {
        // Order matters: fill and LoadRow give values by position, and tests address NOME as
        // column 1 and VALOR as column 2.
        ds.AddField("ID", FieldType::Integer);
        ds.AddField("NOME", FieldType::String, 40);
        ds.AddField("VALOR", FieldType::Float);
        ds.CreateDataSet();
    }

    void fill(std::initializer_list<int> list)
    {
        // Each row is appended and posted, so the last one is current afterwards; tests that need
        // another row move there first. ID 2 gets "nome 2" and 3.0.
        for (int id : list)
            ds.AppendRecord({id, QStringLiteral("nome %1").arg(id), id * 1.5});
    }

    Field& f(const char* name) { return ds.FieldByName(name); }
};

// ---- Navigation ---------------------------------------------------------------------------

TEST_F(DatasetTest, EmptySetIsAtBothEdgesAndTheLoopNeverRuns)
{
    EXPECT_TRUE(ds.Eof());
    EXPECT_TRUE(ds.Bof());
    EXPECT_TRUE(ds.IsEmpty());
    EXPECT_EQ(ds.RecNo(), 0);
    EXPECT_TRUE(ids(ds).isEmpty());
    // Moving in an empty set is allowed and changes nothing, and reading a field there gives null
    // instead of raising.
    ds.Last();
    ds.Prior();
    EXPECT_TRUE(ds.Eof() && ds.Bof());
    EXPECT_TRUE(f("ID").IsNull());
}

TEST_F(DatasetTest, OneRowIsVisitedOnceInEitherDirection)
{
    fill({1});
    ds.First();
    EXPECT_TRUE(ds.Bof());
    EXPECT_FALSE(ds.Eof());
    // Standing on the last row is not Eof. Next has to try to leave it: RecNo stays 1 and only the
    // flag changes, which is what lets the loop visit the last row.
    ds.Next();
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.RecNo(), 1);
    EXPECT_EQ(ids(ds), QList<int>{1});

    int visits = 0;
    // The same rule mirrored: Last clears Bof even though the only row is also the first, and the
    // failed Prior sets it, so the body runs once.
    ds.Last();
    while (!ds.Bof()) {
        ++visits;
        ds.Prior();
    }
    EXPECT_EQ(visits, 1);
}

TEST_F(DatasetTest, MovesClampAtTheEdgesAndReportTheDistance)
{
    fill({1, 2, 3, 4});
    ds.First();
    // The result is the distance really moved. From row 1, +2 reaches row 3; +10 finds one row
    // left and gives 1 with Eof; -10 goes from row 4 to row 1 and gives -3 with Bof.
    EXPECT_EQ(ds.MoveBy(2), 2);
    EXPECT_EQ(ds.RecNo(), 3);
    EXPECT_EQ(ds.MoveBy(10), 1);
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.MoveBy(-10), -3);
    EXPECT_TRUE(ds.Bof());
    // Going to a row by number clears both edge flags, and a number past the end lands on the last
    // row, so 99 becomes 4.
    ds.SetRecNo(3);
    EXPECT_EQ(f("ID").AsInteger(), 3);
    EXPECT_FALSE(ds.Eof() || ds.Bof());
    ds.SetRecNo(99);
    EXPECT_EQ(ds.RecNo(), 4);
}

TEST_F(DatasetTest, ScrollHooksFireOnMovesButNotPastTheEnd)
{
    fill({1, 2});
    int before = 0;
    QList<int> after;
    // The hooks are set after fill so that its appends are not counted. First and the first Next
    // move to IDs 1 and 2; the next attempt fires both hooks again on row 2 while setting Eof,
    // which gives the second 2.
    ds.BeforeScroll = [&](Dataset&) { ++before; };
    ds.AfterScroll = [&](Dataset& d) { after << d.FieldByName("ID").AsInteger(); };
    ds.First();
    ds.Next();
    ds.Next();  // tries to move past the last row: Eof
    ds.Next();  // already at Eof: nothing
    EXPECT_EQ(before, 3);
    EXPECT_EQ(after, (QList<int>{1, 2, 2}));
}

TEST_F(DatasetTest, FieldsAreFoundIgnoringCaseAndMissingOnesAreNamed)
{
    // Addresses are compared: a lookup by name must return the very field object that the index
    // gives, so that properties set through one are seen through the other.
    EXPECT_EQ(&ds.FieldByName("nome"), &ds.Fields(1));
    EXPECT_EQ(ds.FieldIndex("Valor"), 2);
    EXPECT_EQ(ds.FindField("XYZ"), nullptr);
    const QString message = errorOf([&] { ds.FieldByName("CODIGO"); });
    EXPECT_TRUE(message.contains("CODIGO") && message.contains("CLIENTES")) << message.toStdString();
    EXPECT_THROW(ds.AddField("EXTRA", FieldType::String), Error);  // structure is fixed while open
}

// ---- Editing ------------------------------------------------------------------------------

TEST_F(DatasetTest, AppendAndPostRunTheHooksInOrderWithDefaults)
{
    QStringList log;
    // BeforeInsert still reads the row that was current, "nome 1"; by AfterInsert the new row is
    // in place with the default 10 from OnNewRecord.
    ds.BeforeInsert = [&](Dataset& d) { log << "BeforeInsert:" + d.FieldByName("NOME").AsString(); };
    ds.OnNewRecord = [&](Dataset& d) {
        log << "OnNewRecord";
        d.FieldByName("VALOR").SetAsFloat(10);
    };
    ds.AfterInsert = [&](Dataset& d) { log << "AfterInsert:" + d.FieldByName("VALOR").AsString(); };
    ds.BeforePost = [&](Dataset&) { log << "BeforePost"; };
    ds.AfterPost = [&](Dataset& d) { log << QStringLiteral("AfterPost:%1").arg(int(d.State())); };

    fill({1});
    // The hooks also ran for the row added by fill, so their entries are dropped before the append
    // under test.
    log.clear();
    ds.Append();
    EXPECT_EQ(ds.State(), DatasetState::Insert);
    EXPECT_FALSE(ds.Modified());  // defaults are not the user's changes
    f("ID").SetAsInteger(2);
    ds.Post();
    EXPECT_EQ(log, (QStringList{"BeforeInsert:nome 1", "OnNewRecord", "AfterInsert:10", "BeforePost",
                                QStringLiteral("AfterPost:%1").arg(int(DatasetState::Browse))}));
    EXPECT_EQ(f("ID").AsInteger(), 2);
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_EQ(f("VALOR").AsFloat(), 10.0);
}

TEST_F(DatasetTest, InsertGoesBeforeTheCurrentRow)
{
    fill({1, 3});
    ds.Last();
    // With rows 1 and 3 and the cursor on 3, the new row takes position 2 and pushes 3 down. It
    // stays current after Post, hence RecNo 2.
    ds.Insert();
    f("ID").SetAsInteger(2);
    ds.Post();
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_EQ(ids(ds), (QList<int>{1, 2, 3}));

    ds.First();
    ds.Insert();
    f("ID").SetAsInteger(0);
    ds.Post();
    EXPECT_EQ(ids(ds), (QList<int>{0, 1, 2, 3}));
}

TEST_F(DatasetTest, EditShowsTheBufferUntilPostOrCancel)
{
    fill({1});
    ds.Edit();
    f("NOME").SetAsString("novo");
    EXPECT_EQ(f("NOME").AsString(), "novo");
    // During an edit the field reads the buffer, while OldValue still reads the stored row; Cancel
    // only has to discard the buffer.
    EXPECT_EQ(f("NOME").OldValue().toString(), "nome 1");
    ds.Cancel();
    EXPECT_EQ(f("NOME").AsString(), "nome 1");

    ds.Edit();
    f("NOME").SetAsString("novo");
    ds.Post();
    EXPECT_EQ(f("NOME").AsString(), "novo");
    EXPECT_EQ(ds.State(), DatasetState::Browse);
    EXPECT_EQ(ds.RecordCount(), 1);
}

TEST_F(DatasetTest, EditOnAnEmptySetInserts)
{
    ds.Edit();
    EXPECT_EQ(ds.State(), DatasetState::Insert);
}

TEST_F(DatasetTest, WritingOutsideEditRaises)
{
    fill({1});
    // The whole message is compared, so changing its wording breaks this test. The refusal must
    // also come before anything is written, which the ID still being 1 shows.
    EXPECT_EQ(errorOf([&] { f("ID").SetAsInteger(5); }), "Dataset não está em modo de edição ou inserção");
    EXPECT_EQ(f("ID").AsInteger(), 1);
}

TEST_F(DatasetTest, ReadOnlyFieldsRefuseWrites)
{
    fill({1});
    f("ID").ReadOnly = true;
    // Edit itself is accepted on a row with a read-only field; it is the write to that field that
    // raises, and the message names it.
    ds.Edit();
    EXPECT_TRUE(errorOf([&] { f("ID").SetAsInteger(5); }).contains("ID"));
}

TEST_F(DatasetTest, ThrowingBeforePostKeepsTheEditAndItsBuffer)
{
    fill({1});
    // The hook reads this flag by reference, so one hook first refuses the post and then lets the
    // retry through, as when a user corrects a row and saves again.
    bool refuse = true;
    ds.BeforePost = [&](Dataset&) {
        if (refuse)
            throw Error("recusado");
    };
    for (const bool inserting : {false, true}) {
        SCOPED_TRACE(inserting ? "insert" : "edit");
        refuse = true;
        if (inserting)
            ds.Append();
        else
            ds.Edit();
        f("NOME").SetAsString("pendente");
        EXPECT_THROW(ds.Post(), Error);
        // A refused Post must not fall back to Browse, or the typed text would be lost. The first
        // pass edits row 1 and the second appends, which gives the two rows counted at the end.
        EXPECT_EQ(ds.State(), inserting ? DatasetState::Insert : DatasetState::Edit);
        EXPECT_EQ(f("NOME").AsString(), "pendente");
        refuse = false;
        ds.Post();
        EXPECT_EQ(f("NOME").AsString(), "pendente");
    }
    EXPECT_EQ(ds.RecordCount(), 2);
}

TEST_F(DatasetTest, RequiredFieldsAreCheckedAfterBeforePost)
{
    f("NOME").Required = true;
    // This one insert stays open through every refused Post below, so each retry works on the same
    // row and only one record exists at the end.
    ds.Append();
    f("ID").SetAsInteger(1);
    EXPECT_TRUE(errorOf([&] { ds.Post(); }).contains("'NOME'"));
    EXPECT_EQ(ds.State(), DatasetState::Insert);
    f("NOME").SetAsString("");
    EXPECT_THROW(ds.Post(), Error);  // empty text is no value either

    // Once a display label is set, the message uses it in place of the field name.
    f("NOME").DisplayLabel = "Nome do cliente";
    EXPECT_TRUE(errorOf([&] { ds.Post(); }).contains("Nome do cliente"));

    // The check runs after BeforePost, so the hook may still supply the missing value; checking
    // first would refuse a row that the hook was about to complete.
    ds.BeforePost = [](Dataset& d) { d.FieldByName("NOME").SetAsString("preenchido"); };
    ds.Post();
    EXPECT_EQ(ds.RecordCount(), 1);
}

TEST_F(DatasetTest, MovingWhileEditingPostsChangesAndDropsUntouchedInserts)
{
    fill({1, 2});
    ds.First();
    ds.Edit();
    f("NOME").SetAsString("mudado");
    // Leaving the row posts the pending edit by itself, so no Post is called here and the new text
    // must be found on coming back.
    ds.Next();
    EXPECT_EQ(ds.State(), DatasetState::Browse);
    ds.First();
    EXPECT_EQ(f("NOME").AsString(), "mudado");

    // The default alone doesn't mark the new row as modified, so the move to First discards it and
    // the count stays 2. The second append also gets an ID, which counts as a change, so the same
    // move posts it.
    ds.OnNewRecord = [](Dataset& d) { d.FieldByName("VALOR").SetAsFloat(1); };
    ds.Append();
    ds.First();
    EXPECT_EQ(ds.RecordCount(), 2);

    ds.Append();
    f("ID").SetAsInteger(3);
    ds.First();
    EXPECT_EQ(ids(ds), (QList<int>{1, 2, 3}));
}

TEST_F(DatasetTest, ThrowingOnNewRecordLeavesNoInsertBehind)
{
    ds.OnNewRecord = [](Dataset&) { throw Error("sem padrão"); };
    // Append has already begun the insert when the hook raises, so it must undo it before passing
    // the error on; otherwise the set would stay in Insert with a half-made row.
    EXPECT_THROW(ds.Append(), Error);
    EXPECT_EQ(ds.State(), DatasetState::Browse);
    EXPECT_TRUE(ds.IsEmpty());
}

TEST_F(DatasetTest, DeleteMovesToTheNextRowOrTheNewLast)
{
    fill({1, 2, 3});
    QStringList log;
    ds.BeforeDelete = [&](Dataset& d) { log << "BeforeDelete:" + d.FieldByName("ID").AsString(); };
    // AfterDelete runs once the cursor has settled, so it logs the row that took over: 3 after
    // deleting 2, then 1 after deleting 3.
    ds.AfterDelete = [&](Dataset& d) { log << "AfterDelete:" + d.FieldByName("ID").AsString(); };
    ds.SetRecNo(2);
    ds.Delete();
    EXPECT_EQ(f("ID").AsInteger(), 3);
    EXPECT_FALSE(ds.Eof());
    ds.Delete();
    EXPECT_EQ(f("ID").AsInteger(), 1);
    EXPECT_TRUE(ds.Eof());  // a running loop stops instead of revisiting row 1
    EXPECT_EQ(log, (QStringList{"BeforeDelete:2", "AfterDelete:3", "BeforeDelete:3", "AfterDelete:1"}));
    ds.Delete();
    // Removing the last remaining row gives the empty state with both edges set, where a further
    // Delete raises instead of doing nothing.
    EXPECT_TRUE(ds.IsEmpty() && ds.Eof() && ds.Bof());
    EXPECT_THROW(ds.Delete(), Error);
}

TEST_F(DatasetTest, DeletingInsideTheLoopVisitsEveryRowOnce)
{
    fill({1, 2, 3, 4, 5, 6});
    QList<int> seen;
    ds.First();
    // Delete brings the next row under the cursor, so the loop calls Next only when it keeps the
    // row. Deleting 2 shows 3, and deleting 4 and 5 shows 6. Deleting 6 falls back to 3 with Eof
    // set; without that flag, 3 would be seen twice.
    while (!ds.Eof()) {
        const int id = f("ID").AsInteger();
        seen << id;
        if (id % 2 == 0 || id == 5)
            ds.Delete();
        else
            ds.Next();
    }
    EXPECT_EQ(seen, (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ids(ds), (QList<int>{1, 3}));
}

TEST_F(DatasetTest, DeleteWhileInsertingOnlyCancels)
{
    fill({1});
    ds.Append();
    // The new row was never posted, so there is nothing to remove: Delete drops the insert and
    // leaves the stored row 1 alone.
    ds.Delete();
    EXPECT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.State(), DatasetState::Browse);
}

TEST_F(DatasetTest, AppendRecordThatFailsLeavesNothingPending)
{
    f("NOME").Required = true;
    // Only ID is given, so the required NOME is null and the post is refused. Unlike a plain Post,
    // which keeps the insert open for a retry, AppendRecord cancels its own row.
    EXPECT_THROW(ds.AppendRecord({1}), Error);
    EXPECT_EQ(ds.State(), DatasetState::Browse);
    EXPECT_TRUE(ds.IsEmpty());
}

// ---- Conversions --------------------------------------------------------------------------

struct TextCase {
    FieldType type;
    QVariant value;
    const char* text;
};

TEST(FieldConversion, AsStringIsLocaleIndependentText)
{
    const QDate day(2024, 3, 5);
    const std::vector<TextCase> cases = {
        {FieldType::Float, 12.5, "12.5"},
        {FieldType::Float, 3.0, "3"},
        {FieldType::Float, -0.25, "-0.25"},
        {FieldType::Currency, 100000000.0, "100000000"},
        {FieldType::Currency, 1234567.89, "1234567.89"},
        {FieldType::Integer, 42, "42"},
        {FieldType::LargeInt, qlonglong(9000000000LL), "9000000000"},
        {FieldType::Boolean, true, "True"},
        {FieldType::Boolean, false, "False"},
        {FieldType::Date, day, "05/03/2024"},
        {FieldType::DateTime, QDateTime(day, QTime(13, 4, 5)), "05/03/2024 13:04:05"},
        {FieldType::DateTime, QDateTime(day, QTime(0, 0)), "05/03/2024"},
        {FieldType::String, QStringLiteral("abc"), "abc"},
        {FieldType::Float, QVariant(), ""},
        {FieldType::Date, QVariant(), ""},
    };
    const QLocale saved;
    // German text uses a comma for decimals and a dot for groups, so a conversion that followed
    // the default locale would give "12,5" and fail here. The default is shared by the whole
    // process and must be put back afterwards.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const TextCase& c : cases) {
        Dataset ds;
        Field& field = ds.AddField("CAMPO", c.type);
        ds.CreateDataSet();
        ds.Append();
        // The value is posted and then read through the same field reference, so the text comes
        // from the stored row. A date and time at midnight is written as the date alone.
        field.SetValue(c.value);
        ds.Post();
        EXPECT_EQ(field.AsString(), QString::fromUtf8(c.text)) << "type " << int(c.type);
    }
    QLocale::setDefault(saved);
}

struct ParseCase {
    FieldType type;
    const char* text;
    QVariant stored;  // also fixes the storage type
};

TEST(FieldConversion, SetAsStringParsesIntoTheNaturalType)
{
    const QDate day(2024, 3, 5);
    // Blanks around a number are ignored, "12.0" counts as the whole number 12, and empty text
    // means null. Dates are read day first or in ISO form, a Date drops the time given with it,
    // and a Blob takes the text's UTF-8 bytes.
    const std::vector<ParseCase> cases = {
        {FieldType::Float, "12.5", 12.5},
        {FieldType::Currency, "-7", -7.0},
        {FieldType::Integer, " 7 ", 7},
        {FieldType::Integer, "12.0", 12},
        {FieldType::LargeInt, "9000000000", qlonglong(9000000000LL)},
        {FieldType::Integer, "", QVariant()},
        {FieldType::Boolean, "True", true},
        {FieldType::Boolean, "S", true},
        {FieldType::Boolean, "n", false},
        {FieldType::Date, "05/03/2024", day},
        {FieldType::Date, "5/3/2024", day},
        {FieldType::Date, "2024-03-05", day},
        {FieldType::Date, "05/03/2024 10:00", day},
        {FieldType::DateTime, "05/03/2024", QDateTime(day, QTime(0, 0))},
        {FieldType::DateTime, "05/03/2024 13:04", QDateTime(day, QTime(13, 4))},
        {FieldType::DateTime, "2024-03-05 13:04:05", QDateTime(day, QTime(13, 4, 5))},
        {FieldType::DateTime, "2024-03-05T13:04:05", QDateTime(day, QTime(13, 4, 5))},
        {FieldType::Blob, "ç", QByteArray("\xc3\xa7")},
    };
    for (const ParseCase& c : cases) {
        Dataset ds;
        Field& field = ds.AddField("CAMPO", c.type);
        ds.CreateDataSet();
        ds.Append();
        field.SetAsString(QString::fromUtf8(c.text));
        const QVariant v = field.Value();
        // The type is checked by itself because QVariant treats numbers of different types as
        // equal: an Integer stored as 7.0 would pass the value comparison alone.
        EXPECT_EQ(v.typeId(), c.stored.typeId()) << c.text;
        EXPECT_EQ(v, c.stored) << c.text;
        ds.Cancel();
    }
}

TEST(FieldConversion, StringsAreCutToTheirSize)
{
    Dataset ds;
    Field& uf = ds.AddField("UF", FieldType::String, 2);
    ds.CreateDataSet();
    ds.Append();
    // The cut to two characters happens on the write, so the short text can be read before any
    // Post.
    uf.SetAsString("SPX");
    EXPECT_EQ(uf.AsString(), "SP");
}

TEST(FieldConversion, NumbersReadAcrossTypes)
{
    Dataset ds;
    Field& text = ds.AddField("TEXTO", FieldType::String);
    Field& number = ds.AddField("NUMERO", FieldType::Float);
    ds.CreateDataSet();
    ds.Append();
    // Typed reads of a null field don't raise: they give zero, false or an invalid date, so code
    // that must tell null from zero has to ask IsNull.
    EXPECT_EQ(text.AsInteger(), 0);
    EXPECT_EQ(number.AsFloat(), 0.0);
    EXPECT_FALSE(number.AsBoolean());
    EXPECT_FALSE(number.AsDate().isValid());

    text.SetAsString("12.5");
    EXPECT_EQ(text.AsFloat(), 12.5);
    // The two halves together pin the rounding: 2.5 gives 2 and 3.5 gives 4, where rounding halves
    // up would give 3 and 4, and cutting off would give 2 and 3.
    number.SetAsString("2.5");
    EXPECT_EQ(number.AsInteger(), 2);  // half to even
    number.SetAsFloat(3.5);
    EXPECT_EQ(number.AsInteger(), 4);
    number.SetAsInteger(7);
    // The integer 7 is converted on the write, since a Float field keeps doubles whichever setter
    // was used.
    EXPECT_EQ(number.Value().typeId(), QMetaType::Double);
}

TEST(FieldConversion, TextThatIsNotANumberRaisesNamingFieldAndText)
{
    const QLocale saved;
    // Under this locale "1,5" would be a valid number, so the error expected below shows that
    // parsing doesn't follow the default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Dataset ds;
    Field& text = ds.AddField("DOCUMENTO", FieldType::String);
    Field& number = ds.AddField("QUANTIDADE", FieldType::Integer);
    Field& day = ds.AddField("VENCIMENTO", FieldType::Date);
    ds.CreateDataSet();
    ds.Append();

    text.SetAsString("12a");
    QString message = errorOf([&] { text.AsInteger(); });
    EXPECT_TRUE(message.contains("DOCUMENTO") && message.contains("12a")) << message.toStdString();
    text.SetAsString("1,5");  // a German-looking number is still not a number here
    EXPECT_TRUE(errorOf([&] { text.AsFloat(); }).contains("1,5"));
    // A text has to hold a whole number to be read as an integer, so "12.5" raises here, although
    // a Float field holding 2.5 is rounded.
    text.SetAsString("12.5");
    EXPECT_THROW(text.AsInteger(), Error);

    message = errorOf([&] { number.SetAsString("abc"); });
    EXPECT_TRUE(message.contains("QUANTIDADE") && message.contains("abc")) << message.toStdString();
    // The text is parsed before the cell is touched, so a refused write leaves the field as it
    // was, here null.
    EXPECT_TRUE(number.IsNull());
    EXPECT_TRUE(errorOf([&] { day.SetAsString("31/02/2024"); }).contains("VENCIMENTO"));
    QLocale::setDefault(saved);
}

// ---- Locate -------------------------------------------------------------------------------

class LocateTest : public ::testing::Test {
protected:
    Dataset ds;
    void SetUp() override
    {
        ds.AddField("ID", FieldType::LargeInt);
        ds.AddField("VALOR", FieldType::Float);
        ds.AddField("NOME", FieldType::String);
        ds.AddField("DATA", FieldType::Date);
        ds.CreateDataSet();
        // VALOR and DATA are each null in exactly one row, so a search for null has one right
        // answer. "Ana" and "ana maria" differ in case and length to tell the string options
        // apart.
        ds.AppendRecord({5, 5.0, "Ana", QDate(2024, 1, 2)});
        ds.AppendRecord({7, 7.25, "ana maria", QVariant()});
        ds.AppendRecord({9, QVariant(), "Bruno", QDate(2024, 1, 3)});
        ds.First();
    }
    // RecNo where Locate stopped, 0 when it answered false.
    int at(const QString& fields, const QVariant& value, unsigned options = 0)
    {
        // Each search starts from the first row, so a result doesn't depend on the one before.
        // RecNo starts at 1 in a set with rows, which leaves 0 free to mean not found.
        ds.First();
        return ds.Locate(fields, value, options) ? ds.RecNo() : 0;
    }
};

TEST_F(LocateTest, ComparesByTheFieldsType)
{
    EXPECT_EQ(at("ID", 9), 3);
    EXPECT_EQ(at("ID", 7.0), 2);
    EXPECT_EQ(at("VALOR", 5), 1);
    EXPECT_EQ(at("valor", "7.25"), 2);
    // Numbers are compared without rounding the key, so 5.4 doesn't find 5 although 7.0 finds 7. A
    // key that can't be converted, such as "abc", is simply not found and raises nothing.
    EXPECT_EQ(at("ID", 5.4), 0);
    EXPECT_EQ(at("ID", "abc"), 0);
    EXPECT_EQ(at("VALOR", QVariant()), 3);
    EXPECT_EQ(at("DATA", QVariant()), 2);
    EXPECT_EQ(at("DATA", QDate(2024, 1, 3)), 3);
    EXPECT_EQ(at("DATA", "03/01/2024"), 3);
}

TEST_F(LocateTest, StringOptions)
{
    EXPECT_EQ(at("NOME", "ana"), 0);
    EXPECT_EQ(at("NOME", "ana", loCaseInsensitive), 1);
    // Without a partial key the whole text must match, so "ana" ignoring case stops at "Ana". As a
    // prefix, "ana m" skips that shorter text and finds "ana maria"; "BR" needs both options to
    // reach "Bruno".
    EXPECT_EQ(at("NOME", "ana m", loPartialKey), 2);
    EXPECT_EQ(at("NOME", "BR", loPartialKey), 0);
    EXPECT_EQ(at("NOME", "BR", loPartialKey | loCaseInsensitive), 3);
}

TEST_F(LocateTest, SeveralKeysMustAllMatch)
{
    ds.First();
    // Values pair with the names by position, and both must match in one row. A missing value or
    // an unknown field is a caller's mistake and raises, while a key that isn't there only answers
    // false.
    EXPECT_TRUE(ds.Locate("NOME;ID", QVariantList{"Bruno", 9}));
    EXPECT_EQ(ds.RecNo(), 3);
    EXPECT_FALSE(ds.Locate("NOME;ID", QVariantList{"Bruno", 5}));
    EXPECT_THROW(ds.Locate("NOME;ID", QVariantList{"Bruno"}), Error);
    EXPECT_THROW(ds.Locate("CODIGO", 1), Error);
}

TEST_F(LocateTest, NotFoundStaysPut)
{
    ds.SetRecNo(2);
    EXPECT_FALSE(ds.Locate("NOME", "Carla"));
    EXPECT_EQ(ds.RecNo(), 2);
}

// ---- Filters and bookmarks ----------------------------------------------------------------

TEST_F(DatasetTest, FilterHidesRowsAndPostedRowsFollowIt)
{
    fill({1, 2, 3, 4});
    ds.SetFilter([](const Dataset& d) { return d.FieldByName("ID").AsInteger() % 2 == 0; });
    EXPECT_EQ(ds.RecordCount(), 4);  // not applied until Filtered
    ds.SetFiltered(true);
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(ids(ds), (QList<int>{2, 4}));

    ds.First();
    ds.Edit();
    // ID 21 no longer passes the filter, so the row vanishes on Post and the cursor goes to the
    // next visible one, ID 4.
    f("ID").SetAsInteger(21);
    ds.Post();
    EXPECT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(f("ID").AsInteger(), 4);

    ds.AppendRecord({5});
    EXPECT_EQ(ds.RecordCount(), 1);
    ds.AppendRecord({6});
    EXPECT_EQ(ids(ds), (QList<int>{4, 6}));

    // Hidden rows keep their place in storage: 21 appears where 2 was, and 5, which was appended
    // while filtered out, comes back before 6.
    ds.SetFiltered(false);
    EXPECT_EQ(ids(ds), (QList<int>{1, 21, 3, 4, 5, 6}));
}

TEST_F(DatasetTest, BookmarksSurviveOtherRowsComingAndGoing)
{
    fill({1, 2, 3});
    ds.SetRecNo(2);
    // The bookmark belongs to the row, not to its number: inserting 0 moves ID 2 to position 3,
    // deleting 3 leaves it there, and deleting 0 brings it back to position 2.
    const Dataset::Bookmark two = ds.GetBookmark();
    ds.First();
    ds.Insert();
    f("ID").SetAsInteger(0);
    ds.Post();
    ds.Last();
    ds.Delete();
    ds.First();
    ds.Delete();
    ds.GotoBookmark(two);
    EXPECT_EQ(f("ID").AsInteger(), 2);

    ds.Delete();
    EXPECT_FALSE(ds.BookmarkValid(two));
    // Deleting the marked row makes the bookmark invalid for good. The refused jump doesn't move
    // the cursor, which Delete had left on ID 1.
    EXPECT_THROW(ds.GotoBookmark(two), Error);
    EXPECT_EQ(f("ID").AsInteger(), 1);
}

// ---- Cached updates -----------------------------------------------------------------------

class CachedUpdatesTest : public DatasetTest {
protected:
    struct Seen {
        UpdateStatus status;
        QVariantList values;
        QVariantList original;
    };
    std::vector<Seen> seen;

    void SetUp() override
    {
        DatasetTest::SetUp();
        // The rows are loaded again instead of appended, so they start Unmodified with the loaded
        // values as originals. Caching is turned on last, once the set is open. VALOR equals the
        // ID here, not 1.5 times it.
        ds.Close();
        ds.BeginLoad();
        for (int id : {1, 2, 3})
            ds.LoadRow({id, QStringLiteral("nome %1").arg(id), double(id)});
        ds.EndLoad();
        ds.Open();
        ds.SetCachedUpdates(true);
    }

    void record(const PendingUpdate& u)
    {
        // The values are copied because they are checked after ApplyUpdates has returned. Both
        // pointers are followed without a test, so the side that doesn't apply, values of a
        // deletion or originals of an insert, must be an empty list and not null.
        seen.push_back({u.status, QVariantList(u.values->begin(), u.values->end()),
                        QVariantList(u.original->begin(), u.original->end())});
    }

    void changeSomething()
    {
        // Leaves one change of each kind: row 1 modified, row 2 deleted, row 4 inserted. The
        // visible rows are then 1, 3 and 4, with the cursor on 4.
        ds.First();
        ds.Edit();
        f("NOME").SetAsString("alterado");
        ds.Post();
        ds.Next();
        ds.Delete();  // row 2
        ds.AppendRecord({4, "novo", 4.0});
    }
};

TEST_F(CachedUpdatesTest, RowsCarryTheirStatusAndOriginalValues)
{
    changeSomething();
    EXPECT_TRUE(ds.UpdatesPending());
    EXPECT_EQ(ids(ds), (QList<int>{1, 3, 4}));
    ds.First();
    EXPECT_EQ(ds.RecordUpdateStatus(), UpdateStatus::Modified);
    EXPECT_EQ(f("NOME").OldValue().toString(), "nome 1");
    ds.Edit();
    f("NOME").SetAsString("de novo");
    ds.Post();
    EXPECT_EQ(f("NOME").OldValue().toString(), "nome 1");  // still as fetched
    ds.Next();
    EXPECT_EQ(ds.RecordUpdateStatus(), UpdateStatus::Unmodified);
    ds.Last();
    EXPECT_EQ(ds.RecordUpdateStatus(), UpdateStatus::Inserted);
    // Editing an inserted row keeps it Inserted: it has no fetched original, so the resolver must
    // still add it and not update it.
    ds.Edit();
    f("VALOR").SetAsFloat(40);
    ds.Post();
    EXPECT_EQ(ds.RecordUpdateStatus(), UpdateStatus::Inserted);
}

TEST_F(CachedUpdatesTest, ApplyHandsDeletionsFirstThenRowOrder)
{
    // Row 3 is changed before row 1 so that the order of edits differs from the order of rows. The
    // resolver still gets deleted 2, modified 1, modified 3 and inserted 4.
    ds.Last();
    ds.Edit();
    f("VALOR").SetAsFloat(30);
    ds.Post();
    changeSomething();
    ds.ApplyUpdates([&](const PendingUpdate& u) { record(u); });
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].status, UpdateStatus::Deleted);
    EXPECT_TRUE(seen[0].values.isEmpty());
    EXPECT_EQ(seen[0].original, (QVariantList{2, "nome 2", 2.0}));
    EXPECT_EQ(seen[1].status, UpdateStatus::Modified);
    EXPECT_EQ(seen[1].values, (QVariantList{1, "alterado", 1.0}));
    EXPECT_EQ(seen[1].original, (QVariantList{1, "nome 1", 1.0}));
    EXPECT_EQ(seen[2].status, UpdateStatus::Modified);
    EXPECT_EQ(seen[2].values[2], 30.0);
    EXPECT_EQ(seen[3].status, UpdateStatus::Inserted);
    EXPECT_TRUE(seen[3].original.isEmpty());
    EXPECT_TRUE(ds.UpdatesPending());  // until CommitUpdates

    // Committing makes the present values the new originals, so OldValue gives "alterado" and the
    // CancelUpdates below finds nothing to undo.
    ds.CommitUpdates();
    EXPECT_FALSE(ds.UpdatesPending());
    EXPECT_EQ(ids(ds), (QList<int>{1, 3, 4}));
    ds.First();
    EXPECT_EQ(f("NOME").OldValue().toString(), "alterado");
    ds.CancelUpdates();
    EXPECT_EQ(ids(ds), (QList<int>{1, 3, 4}));
}

TEST_F(CachedUpdatesTest, ThrowingResolverLeavesEverythingPending)
{
    changeSomething();
    int calls = 0;
    // The second of three changes fails, and the first is not marked as done either: the next run
    // hands over all three again. A resolver must therefore be ready to see a change twice.
    EXPECT_THROW(ds.ApplyUpdates([&](const PendingUpdate& u) {
        if (++calls == 2)
            throw std::runtime_error("banco recusou");
    }),
                 std::runtime_error);
    EXPECT_TRUE(ds.UpdatesPending());
    ds.ApplyUpdates([&](const PendingUpdate& u) { record(u); });
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(CachedUpdatesTest, CancelRestoresTheFetchedRows)
{
    changeSomething();
    // Row 2 is already deleted, so position 2 is the row of ID 3. It is modified and then deleted,
    // and cancelling must bring back its fetched text and not the edited one.
    ds.SetRecNo(2);
    ds.Edit();
    f("NOME").SetAsString("mudado e apagado");
    ds.Post();
    ds.Delete();  // row 3, modified first
    ds.CancelUpdates();
    EXPECT_FALSE(ds.UpdatesPending());
    EXPECT_EQ(ids(ds), (QList<int>{1, 2, 3}));
    QStringList names;
    ds.First();
    while (!ds.Eof()) {
        names << f("NOME").AsString();
        ds.Next();
    }
    EXPECT_EQ(names, (QStringList{"nome 1", "nome 2", "nome 3"}));
}

TEST_F(CachedUpdatesTest, InsertedThenDeletedLeavesNothingToApply)
{
    ds.AppendRecord({4});
    // The appended row is current, so this deletes ID 4. The row was never in the source, and so
    // it leaves no deletion behind.
    ds.Delete();
    EXPECT_FALSE(ds.UpdatesPending());
}

TEST_F(DatasetTest, WithoutCachedUpdatesRowsAreSimplyChanged)
{
    fill({1, 2});
    ds.First();
    ds.Edit();
    f("ID").SetAsInteger(10);
    ds.Post();
    ds.Next();
    ds.Delete();
    // Without caching no originals are kept, so there is nothing to apply, and even the edited
    // row, current again after the deletion, reports Unmodified.
    EXPECT_FALSE(ds.UpdatesPending());
    EXPECT_EQ(ds.RecordUpdateStatus(), UpdateStatus::Unmodified);
    EXPECT_EQ(ids(ds), QList<int>{10});
}

// ---- Listeners, loading and opening -------------------------------------------------------

TEST_F(DatasetTest, DisabledControlsHearOneResetAtTheEnd)
{
    std::vector<DatasetEvent> events;
    const int id = ds.AddListener([&](DatasetEvent e, int) { events.push_back(e); });
    ds.DisableControls();
    // Disabling is counted: the first EnableControls only undoes this second call and stays
    // silent, and the last one sends a single Reset in place of all the events held back.
    ds.DisableControls();
    fill({1, 2, 3});
    ds.First();
    ds.EnableControls();
    EXPECT_TRUE(events.empty());
    ds.EnableControls();
    EXPECT_EQ(events, std::vector<DatasetEvent>{DatasetEvent::Reset});

    ds.RemoveListener(id);
    fill({4});
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(DatasetTest, BulkLoadTellsListenersOnce)
{
    std::vector<DatasetEvent> events;
    ds.AddListener([&](DatasetEvent e, int) { events.push_back(e); });
    const int rows = 100000;
    ds.BeginLoad(rows);
    for (int i = 0; i < rows; ++i)
        ds.LoadRow({i, QStringLiteral("n"), i * 0.5});
    ds.EndLoad();
    EXPECT_EQ(events, std::vector<DatasetEvent>{DatasetEvent::Reset});
    EXPECT_EQ(ds.RecordCount(), rows);
    // ValueAt counts rows from 0, unlike RecNo, and reads without moving the cursor: row 99999
    // gives 49999.5 while the current row is still the first, ID 0.
    EXPECT_EQ(ds.ValueAt(rows - 1, 2), (rows - 1) * 0.5);
    EXPECT_EQ(f("ID").AsInteger(), 0);
}

// A query-like subclass: rows arrive in OpenCursor, after BeforeOpen set the parameter.
class NumbersQuery : public Dataset {
public:
    // The field is added in the constructor because the structure must exist before OpenCursor
    // loads rows into it.
    NumbersQuery() : Dataset("NUMEROS") { AddField("N", FieldType::Integer); }
    int upTo = 0;

protected:
    void OpenCursor() override
    {
        // Open calls this once BeforeOpen has run, so upTo is read only here, with whatever value
        // the hook gave it.
        BeginLoad();
        for (int i = 1; i <= upTo; ++i)
            LoadRow({i});
        EndLoad();
    }
};

TEST(DatasetOpen, SubclassFetchesAfterBeforeOpenAndCloseDropsRows)
{
    NumbersQuery q;
    QStringList log;
    q.BeforeOpen = [&](Dataset&) {
        log << "BeforeOpen";
        // With upTo still 0 the load would bring no rows, so the three rows below prove that the
        // hook ran before the fetch.
        q.upTo = 3;
    };
    q.AfterOpen = [&](Dataset& d) { log << "AfterOpen:" + d.FieldByName("N").AsString(); };
    q.AfterScroll = [&](Dataset&) { log << "AfterScroll"; };
    q.Open();
    // AfterOpen already reads the first row, and AfterScroll follows once for the whole open, not
    // once per loaded row.
    EXPECT_EQ(log, (QStringList{"BeforeOpen", "AfterOpen:1", "AfterScroll"}));
    EXPECT_EQ(q.State(), DatasetState::Browse);
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_TRUE(q.Bof());
    q.Close();
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(q.RecordCount(), 0);
    // A closed set still answers Active and RecordCount, but moving in it raises.
    EXPECT_THROW(q.First(), Error);
}

} // namespace

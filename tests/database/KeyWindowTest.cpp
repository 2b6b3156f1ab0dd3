// A list query that reads its rows as the grid is scrolled: the first rows at once, the
// others by key in the same order, every row read kept with its marks.
#include "database/KeyWindow.h"
#include "database/Query.h"
#include "database/Session.h"
#include "platform/DatasetModel.h"
#include "platform/DatasetWindow.h"
#include "support/TestDatabase.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <set>

using namespace praxo;
using praxo::test::TestDatabase;

namespace {

// Not a multiple of the chunk size: chunks of 1000 give 1000, 2000, then 2503 rows, so the last
// chunk is a short one of 503.
constexpr int kRows = 2503;

class KeyWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        db = std::make_unique<TestDatabase>();
        session.Adopt(db->ConnectAsHost(1));
        // grupo repeats, so that the key decides the order inside a group.
        session.Execute(QStringLiteral("CREATE TEMP TABLE lista_teste AS SELECT g AS id, g % 7 AS grupo, 'linha ' || g AS texto "
                                       "FROM generate_series(1, %1) g").arg(kRows));
        // CREATE TABLE AS copies no constraints, so the key is added apart. The table is temporary
        // and seen by this session alone, so the expected order and the deletes must run on it
        // too.
        session.Execute(QStringLiteral("ALTER TABLE lista_teste ADD PRIMARY KEY (id)"));
        query = std::make_unique<Query>(session, QStringLiteral("Q_Lista"));
        query->SQL = QStringLiteral("SELECT l.* FROM lista_teste l WHERE l.id > :minimo\n/* Clausula ORDER BY */\n"
                                    "ORDER BY l.grupo DESC");
        query->ParamByName(QStringLiteral("minimo"), 0);
        query->FetchRows = 1000;
        query->KeyColumn = QStringLiteral("ID");
    }
    // The rows of the whole result in the order the list must show them.
    std::vector<int> expectedOrder() {
        // Asks the table as it stands at the moment of the call, so whether a test calls it before
        // or after its deletes changes the answer.
        Query all(session);
        all.SQL = QStringLiteral("SELECT id FROM lista_teste ORDER BY grupo DESC, id");
        all.Open();
        std::vector<int> ids;
        for (all.First(); !all.Eof(); all.Next())
            ids.push_back(all.FieldByName(QStringLiteral("ID")).AsInteger());
        return ids;
    }
    // Walks only up to RecordCount, the rows held so far: right after Open it would give 1000 ids,
    // and it gives the full list only once the rest has been read.
    std::vector<int> heldOrder() {
        std::vector<int> ids;
        for (int row = 0; row < query->RecordCount(); ++row)
            ids.push_back(query->ValueAt(row, query->FieldIndex(QStringLiteral("ID"))).toInt());
        return ids;
    }

    std::unique_ptr<TestDatabase> db;
    Session session;
    std::unique_ptr<Query> query;
};

// The second chunk starts inside a group: grupo 6 and 5 hold 357 rows each and 4 holds 358, so
// indexes 714 to 1071 are grupo 4. Without the key as second sort, rows could be repeated or lost
// at index 1000.
TEST_F(KeyWindowTest, TheGridShowsTheFirstRowsAndReadsTheOthersAsItIsScrolledInOneOrder) {
    query->Open();
    DatasetModel model(*query);
    EXPECT_EQ(model.rowCount(), 1000);
    ASSERT_TRUE(model.canFetchMore({}));
    EXPECT_EQ(WholeRecordCount(*query), kRows) << "the server counts the rows not read yet";

    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 2000);
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), kRows);
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_EQ(heldOrder(), expectedOrder());

    // The model's own checks, which fetch as a view does, over a list opened again.
    query->Open();
    // In Fatal mode a broken model rule ends the whole test program at once. The tester is
    // attached after the reopen, while the list is only partly read, so its checks cover the
    // growth too.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    while (model.canFetchMore({}))
        model.fetchMore({});
    EXPECT_EQ(model.rowCount(), kRows);
}

TEST_F(KeyWindowTest, WalkingTheRowsReadsThemAllOnceAndMarksStayAsMoreCome) {
    query->Open();
    const int texto = query->FieldIndex(QStringLiteral("TEXTO"));
    query->SetValueAt(5, texto, QStringLiteral("marcada"));
    EXPECT_EQ(query->RecordCount(), 1000) << "editing a row read reads nothing more";

    std::vector<int> walked;
    std::set<int> seen;
    // Eof may turn true only after the last row of the whole result, so Next has to read another
    // chunk at row 1000 and again at row 2000 instead of stopping.
    for (query->First(); !query->Eof(); query->Next()) {
        const int id = query->FieldByName(QStringLiteral("ID")).AsInteger();
        walked.push_back(id);
        EXPECT_TRUE(seen.insert(id).second) << "row " << id << " read twice";
    }
    EXPECT_EQ(walked, expectedOrder());
    EXPECT_EQ(query->ValueAt(5, texto).toString(), QStringLiteral("marcada"));
}

TEST_F(KeyWindowTest, LocateAndLastReadEveryRowAndARowGoneMeanwhileIsLeftOut) {
    query->Open();
    // Taken before the deletes, since it reads the live table. It picks the rows to delete by
    // position and is then the list they are struck from.
    const std::vector<int> order = expectedOrder();
    // Two rows of the second chunk and one of the third go before they are read.
    const int gone[] = {order[1000], order[1500], order[2200]};
    for (int id : gone)
        session.Execute(QStringLiteral("DELETE FROM lista_teste WHERE id = :id"), {{QStringLiteral("id"), id}});

    // Index 2400 is in the third chunk, so Locate has to read on to find it; that leaves 2503 - 3
    // = 2500 rows held.
    EXPECT_TRUE(query->Locate(QStringLiteral("ID"), order[2400]));
    EXPECT_EQ(query->RecordCount(), kRows - 3);
    query->Last();
    EXPECT_EQ(query->FieldByName(QStringLiteral("ID")).AsInteger(), order.back());
    std::vector<int> left = order;
    for (int id : gone)
        std::erase(left, id);
    EXPECT_EQ(heldOrder(), left);
}

TEST_F(KeyWindowTest, InTheKeysOwnOrderEachChunkStartsAfterTheLastKeyRead) {
    query->SQL = QStringLiteral("SELECT l.* FROM lista_teste l WHERE l.id > :minimo");
    query->Open();
    DatasetModel model(*query);
    EXPECT_EQ(model.rowCount(), 1000);
    // Rows before and after the last one read go: the next chunk starts after that key.
    session.Execute(QStringLiteral("DELETE FROM lista_teste WHERE id IN (10, 1001, 1002, 2500)"));
    while (model.canFetchMore({}))
        model.fetchMore({});
    std::vector<int> expected;
    for (int id = 1; id <= kRows; ++id)
        if (id != 1001 && id != 1002 && id != 2500)
            expected.push_back(id);
    EXPECT_EQ(heldOrder(), expected) << "row 10 was read before it went and stays shown";
}

TEST_F(KeyWindowTest, AResultThatFitsTheFirstRowsIsAPlainOne) {
    // Leaves ids 2494 to 2503, ten rows against a chunk of 1000, so no window is attached to the
    // query.
    query->ParamByName(QStringLiteral("minimo"), kRows - 10);
    query->Open();
    EXPECT_EQ(query->RecordCount(), 10);
    EXPECT_EQ(FindDatasetWindow(*query), nullptr);
}

// Holding at most a few chunks: the list goes to its end, back and through every row in
// its order, in the key's own order (read backwards for the end) and in another (by the
// keys of the whole result), while the rows held never pass the bound.
TEST_F(KeyWindowTest, AListThatHoldsAFewChunksGoesToItsEndAndBackInItsOrder) {
    struct Case {
        const char* what;
        const char* sql;
        const char* order;
        const char* keyOrder;
    };
    // In the second case id >> 4 never falls as id grows (15 gives 0, 16 gives 1), so leading with
    // it keeps the rows in id order and the expected list is the first case's.
    const Case cases[] = {
        {"the key's own order", "SELECT l.* FROM lista_teste l WHERE l.id > :minimo", "SELECT id FROM lista_teste ORDER BY id", ""},
        {"the key's order led by its block", "SELECT l.* FROM lista_teste l WHERE l.id > :minimo",
         "SELECT id FROM lista_teste ORDER BY id", "(id >> 4)"},
        {"another order", "SELECT l.* FROM lista_teste l WHERE l.id > :minimo\n/* Clausula ORDER BY */\nORDER BY l.grupo DESC",
         "SELECT id FROM lista_teste ORDER BY grupo DESC, id", ""},
    };
    constexpr int kChunk = 100, kHold = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One query serves all the cases, so each property is set again every time, the empty key
        // order included; otherwise the third case would keep the second one's.
        query->SQL = QString::fromUtf8(c.sql);
        query->FetchRows = kChunk;
        query->FetchHoldRows = kHold;
        query->FetchKeyOrder = QString::fromUtf8(c.keyOrder);
        query->Open();
        Query all(session);
        all.SQL = QString::fromUtf8(c.order);
        all.Open();
        std::vector<int> order;
        for (all.First(); !all.Eof(); all.Next())
            order.push_back(all.FieldByName(QStringLiteral("ID")).AsInteger());
        auto current = [&] { return query->FieldByName(QStringLiteral("ID")).AsInteger(); };

        DatasetModel model(*query);
        EXPECT_EQ(model.rowCount(), kChunk) << "the first rows show before the result is counted";
        ASSERT_TRUE(model.canFetchMore({}));
        // One fetch takes the row count from 100 to 2503 while only 100 rows are held: with a
        // bound set, the model stops growing by chunks.
        model.fetchMore({});
        EXPECT_EQ(model.rowCount(), kRows) << "past them the grid spans the whole result";
        EXPECT_FALSE(model.canFetchMore({}));
        EXPECT_EQ(query->RecordCount(), kChunk);
        query->Last();
        EXPECT_EQ(query->RecNo(), kRows);
        EXPECT_EQ(current(), order.back());
        EXPECT_LE(query->RecordCount(), kHold);
        // Jumps between the end, the middle (1251), the start and 2353, too far apart to be held
        // together. The cursor must stay on the last row meanwhile: Prior then lands on index
        // 2501.
        for (int row : {kRows - 1, kRows / 2, 5, kRows - 150})
            EXPECT_EQ(model.index(row, query->FieldIndex(QStringLiteral("ID"))).data(Qt::EditRole).toInt(), order[row])
                << "row " << row;
        query->Prior();
        EXPECT_EQ(current(), order[kRows - 2]);
        // RecNo counts from 1 and the vector from 0: record 1234 is index 1233, and 300 back is
        // record 934, index 933.
        query->SetRecNo(1234);
        EXPECT_EQ(current(), order[1233]);
        EXPECT_EQ(query->MoveBy(-300), -300);
        EXPECT_EQ(current(), order[933]);

        std::vector<int> walked;
        int most = 0;
        for (query->First(); !query->Eof(); query->Next()) {
            walked.push_back(current());
            most = std::max(most, query->RecordCount());
        }
        EXPECT_EQ(walked, order);
        EXPECT_LE(most, kHold) << "walking every row holds a few chunks";
        auto* window = dynamic_cast<KeyWindow*>(FindDatasetWindow(*query));
        ASSERT_NE(window, nullptr);
        // The limit is 300 + 100 = 400, as one chunk may be kept apart from the query's own rows.
        EXPECT_LE(window->HeldRows(), kHold + kChunk) << "with the rows read aside for the grid";

        // What needs every row at once still finds it.
        EXPECT_TRUE(query->Locate(QStringLiteral("ID"), order[2400]));
        EXPECT_EQ(query->RecNo(), 2401);
        // Locate has lifted the bound: all 2503 rows are now held, though FetchHoldRows is still
        // 300.
        EXPECT_EQ(query->RecordCount(), kRows);
        EXPECT_EQ(model.rowCount(), kRows);
    }
}

TEST(KeyWindowOrder, AStatementHandsOverItsOwnOrderOnlyWhenItIsPlainColumns) {
    struct Case {
        const char* sql;
        bool taken;
        const char* order;
        const char* left;
    };
    // A taken statement is cut right after the marker; its columns lose the table alias and keep
    // quotes and directions. With no ORDER BY it is taken with an empty order. An expression, a
    // column number, a LIMIT or an ORDER BY without the marker is refused.
    const Case cases[] = {
        {"SELECT * FROM t x\n/* Clausula ORDER BY */\n ORDER BY x.data_vencimento, x.sequencial", true,
         "data_vencimento, sequencial", "SELECT * FROM t x\n/* Clausula ORDER BY */"},
        {"SELECT * FROM t\n/* Clausula ORDER BY */\nORDER BY \"valor\" DESC, nome asc", true, "\"valor\" DESC, nome asc",
         "SELECT * FROM t\n/* Clausula ORDER BY */"},
        {"SELECT * FROM t\n/* Clausula ORDER BY */\n/*ORDENACAO*/", true, "", nullptr},
        {"SELECT * FROM t WHERE a = 1", true, "", nullptr},
        {"SELECT * FROM t\n/* Clausula ORDER BY */\nORDER BY lower(nome)", false, "", nullptr},
        {"SELECT * FROM t\n/* Clausula ORDER BY */\nORDER BY 2", false, "", nullptr},
        {"SELECT * FROM t\n/* Clausula ORDER BY */\nORDER BY a LIMIT 10", false, "", nullptr},
        {"SELECT * FROM t ORDER BY a", false, "", nullptr},
    };
    for (const Case& c : cases) {
        // Starts with a filler so that a statement taken without an order is seen to empty it.
        QString sql = QString::fromUtf8(c.sql), order = QStringLiteral("antes");
        EXPECT_EQ(KeyWindow::TakeOrderBy(sql, order), c.taken) << c.sql;
        if (!c.taken) {
            EXPECT_EQ(sql, QString::fromUtf8(c.sql)) << "a refused statement is left as it was";
            continue;
        }
        EXPECT_EQ(order, QString::fromUtf8(c.order)) << c.sql;
        EXPECT_EQ(sql, QString::fromUtf8(c.left ? c.left : c.sql)) << c.sql;
    }
}

} // namespace

/*
 * Drives a Dataset and the DatasetModel over it, and checks that what Qt views read and are told
 * agrees with the data. Most tests share a fixture of three records and change them either through
 * the model's setData or directly on the dataset. Where notifications matter, a recorder is
 * connected to the model before the change, and its notes are compared with the expected rows
 * afterwards. Single inserts, edits and deletes must arrive as row signals, while filter changes
 * and changes made with controls disabled arrive as resets.
 */
#include "platform/DatasetModel.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <memory>

using namespace praxo;

namespace {

// What views are told. At each "about to" moment the model must still show the old shape:
// the row count, and the neighbour a view would read there must be the same one afterwards.
struct Signals {
    struct Change {
        // Rows count from 0 and last is included. The count before is taken at the "about to"
        // signal, the count after at the closing one.
        int first, last, countBefore, countAfter;
        bool neighbourKept;
    };
    std::vector<Change> inserted, removed;
    std::vector<std::pair<QModelIndex, QModelIndex>> changed;
    int resets = 0;
    // Stays -1 until an "about to" signal comes, so a closing signal without one shows in
    // countBefore.
    int countAtBegin = -1;
    QVariant neighbour;

    // The connections capture this and have no receiver that would end them, so the object must
    // stay where it is and the model must not send these signals after it is gone.
    explicit Signals(QAbstractItemModel& m)
    {
        // Reads column 1, the name. A row past the end gives an invalid value both before and
        // after, so a change at the end still compares equal.
        const auto cell = [&m](int row) { return m.data(m.index(row, 1)); };
        // The row now at f is the one an insert pushes down: with a new row at 1, Bruno is read at
        // row 1 here and at row 2 once rowsInserted comes.
        QObject::connect(&m, &QAbstractItemModel::rowsAboutToBeInserted, [this, cell, &m](const QModelIndex&, int f, int) {
            countAtBegin = m.rowCount();
            neighbour = cell(f);
        });
        // For a removal the neighbour is the row after the last one removed; it moves up to f when
        // the rows are gone.
        QObject::connect(&m, &QAbstractItemModel::rowsAboutToBeRemoved, [this, cell, &m](const QModelIndex&, int, int l) {
            countAtBegin = m.rowCount();
            neighbour = cell(l + 1);
        });
        QObject::connect(&m, &QAbstractItemModel::rowsInserted, [this, cell, &m](const QModelIndex&, int f, int l) {
            inserted.push_back({f, l, countAtBegin, m.rowCount(), cell(l + 1) == neighbour});
        });
        QObject::connect(&m, &QAbstractItemModel::rowsRemoved, [this, cell, &m](const QModelIndex&, int f, int l) {
            removed.push_back({f, l, countAtBegin, m.rowCount(), cell(f) == neighbour});
        });
        QObject::connect(&m, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& a, const QModelIndex& b) { changed.emplace_back(a, b); });
        QObject::connect(&m, &QAbstractItemModel::modelReset, [this] { ++resets; });
    }
};

class DatasetModelTest : public ::testing::Test {
protected:
    // Declared before the model, so it is destroyed after it; the model is built on a reference to
    // this dataset.
    Dataset ds{QStringLiteral("TITULOS")};
    std::unique_ptr<DatasetModel> model;

    void SetUp() override
    {
        ds.AddField("ID", FieldType::Integer);
        ds.AddField("NOME", FieldType::String).DisplayLabel = "Nome do cliente";
        ds.AddField("VALOR", FieldType::Float);
        ds.CreateDataSet();
        ds.AppendRecord({1, "Ana", 12.5});
        // The amount is null, to tell a missing value from a zero.
        ds.AppendRecord({2, "Bruno", QVariant()});
        ds.AppendRecord({3, "Carla", 3.0});
        // Set once the rows are in; tests that append more rows clear it first.
        ds.FieldByName("ID").ReadOnly = true;
        model = std::make_unique<DatasetModel>(ds);
    }

    QModelIndex at(int row, int column) const { return model->index(row, column); }
};

TEST_F(DatasetModelTest, ShowsRowsColumnsHeadersAndCells)
{
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->rowCount(at(0, 0)), 0);  // a table: cells have no children
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "ID");
    // The label heads the column when there is one; ID and VALOR have none and show the field
    // name.
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Nome do cliente");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "VALOR");

    EXPECT_EQ(at(0, 2).data().toString(), "12,50");  // an amount reads as Brazilians write it
    EXPECT_EQ(at(2, 2).data().toString(), "3,00");
    EXPECT_EQ(at(0, 2).data(Qt::EditRole), QVariant(12.5));
    EXPECT_EQ(at(1, 2).data().toString(), "");
    // The empty text shown for a null is for reading only; the edit role gives an invalid value,
    // not 0 or an empty string.
    EXPECT_FALSE(at(1, 2).data(Qt::EditRole).isValid());
    EXPECT_FALSE(model->index(3, 0).isValid());
    EXPECT_FALSE(model->data(model->index(0, 3)).isValid());
}

TEST_F(DatasetModelTest, ReadOnlyFieldsAreNotEditable)
{
    EXPECT_FALSE(model->flags(at(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->flags(at(0, 1)) & Qt::ItemIsEditable);
    // The flag only advises views, so setData must refuse the read-only field by itself.
    EXPECT_FALSE(model->setData(at(0, 0), 99));
    EXPECT_EQ(ds.ValueAt(0, 0), QVariant(1));
}

TEST_F(DatasetModelTest, SetDataPostsTheRowAndReportsTheChange)
{
    Signals s(*model);
    // The text is turned into the field's number, 7.5, and posted in the same call, leaving no
    // edit open.
    EXPECT_TRUE(model->setData(at(1, 2), "7.5"));
    EXPECT_EQ(ds.State(), DatasetState::Browse);
    EXPECT_EQ(ds.ValueAt(1, 2), QVariant(7.5));
    // The dataset counts records from 1, so model row 1 is record 2; the edit leaves the dataset's
    // cursor there.
    EXPECT_EQ(ds.RecNo(), 2);
    ASSERT_FALSE(s.changed.empty());
    // The change covers the whole row, columns 0 to 2, though one cell was set.
    EXPECT_EQ(s.changed.back().first, at(1, 0));
    EXPECT_EQ(s.changed.back().second, at(1, 2));
}

TEST_F(DatasetModelTest, RefusedEditsReturnFalseAndKeepTheRow)
{
    // Text that is no number is refused before it reaches the row, and LastError names the field.
    EXPECT_FALSE(model->setData(at(0, 2), "abc"));
    EXPECT_TRUE(model->LastError().contains("VALOR"));
    EXPECT_EQ(ds.State(), DatasetState::Browse);
    EXPECT_EQ(ds.ValueAt(0, 2), QVariant(12.5));

    // Thrown while the row is being posted, the Abort must not leave setData; it returns false and
    // the edit is undone.
    ds.BeforePost = [](Dataset&) { throw Abort(); };
    EXPECT_FALSE(model->setData(at(0, 1), "Outra"));
    EXPECT_EQ(ds.ValueAt(0, 1).toString(), "Ana");
    EXPECT_EQ(ds.State(), DatasetState::Browse);
}

TEST_F(DatasetModelTest, InsertsAndRemovesAreAnnouncedWithTheRightRows)
{
    Signals s(*model);
    ds.FieldByName("ID").ReadOnly = false;
    ds.AppendRecord({4, "Davi", 1.0});
    // Record 2 is row 1, and Insert puts the new record before it, so the second insert is
    // announced at row 1.
    ds.SetRecNo(2);
    ds.Insert();
    ds.FieldByName("NOME").SetAsString("Bia");
    ds.Post();
    ASSERT_EQ(s.inserted.size(), 2u);
    EXPECT_EQ(s.inserted[0].first, 3);
    EXPECT_EQ(s.inserted[0].last, 3);
    EXPECT_EQ(s.inserted[0].countBefore, 3);  // views still see the old shape mid-signal
    EXPECT_EQ(s.inserted[0].countAfter, 4);
    EXPECT_EQ(s.inserted[1].first, 1);
    EXPECT_TRUE(s.inserted[0].neighbourKept && s.inserted[1].neighbourKept);
    EXPECT_EQ(at(1, 1).data().toString(), "Bia");

    // The cursor is still on the record just posted, Bia, so row 1 goes and five rows become four.
    ds.Delete();
    ASSERT_EQ(s.removed.size(), 1u);
    EXPECT_EQ(s.removed[0].first, 1);
    EXPECT_EQ(s.removed[0].countBefore, 5);
    EXPECT_EQ(s.removed[0].countAfter, 4);
    EXPECT_TRUE(s.removed[0].neighbourKept);
    EXPECT_EQ(model->rowCount(), ds.RecordCount());
    EXPECT_EQ(s.resets, 0);
}

TEST_F(DatasetModelTest, FilterAndBulkChangesReset)
{
    Signals s(*model);
    // Setting the filter and then switching it on make one reset together. Bruno, with ID 2, drops
    // out and Carla moves from row 2 to row 1.
    ds.SetFilter([](const Dataset& d) { return d.FieldByName("ID").AsInteger() != 2; });
    ds.SetFiltered(true);
    EXPECT_EQ(s.resets, 1);
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(at(1, 1).data().toString(), "Carla");

    // An edit that leaves the filter removes the row from the view.
    ds.First();
    ds.Edit();
    ds.FieldByName("NOME").SetAsString("Ana Paula");
    ds.FieldByName("VALOR").SetAsFloat(1);
    ds.Post();
    // The ID is still 1, so the edited row passes the filter and stays.
    EXPECT_TRUE(s.removed.empty());
    // Ana's amount is now 1 and Bruno's is null, so only Carla, with 3, passes.
    ds.SetFilter([](const Dataset& d) { return d.FieldByName("VALOR").AsFloat() > 2; });
    EXPECT_EQ(model->rowCount(), 1);
    ds.First();
    ds.Edit();
    // Zero fails the filter, so posting takes the last visible row away as a removal, not a reset.
    ds.FieldByName("VALOR").SetAsFloat(0);
    ds.Post();
    ASSERT_EQ(s.removed.size(), 1u);
    EXPECT_EQ(model->rowCount(), 0);

    ds.FieldByName("ID").ReadOnly = false;
    ds.DisableControls();
    ds.SetFiltered(false);
    // Gives only the ID; the record has fewer values than the dataset has fields.
    ds.AppendRecord({9});
    const int resets = s.resets;
    EXPECT_EQ(model->rowCount(), 0);  // nothing announced yet
    ds.EnableControls();
    // Lifting the filter and adding a record arrive as one reset, and the count goes from 0 to the
    // three first records plus the new one.
    EXPECT_EQ(s.resets, resets + 1);
    EXPECT_EQ(model->rowCount(), 4);

    ds.Close();
    EXPECT_EQ(model->rowCount(), 0);
    ds.Open();
    EXPECT_EQ(model->columnCount(), 3);
}

TEST(DatasetModelLifetime, ModelOverAClosedDatasetFollowsItsStructure)
{
    Dataset ds;
    DatasetModel model(ds);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    ds.AddField("A", FieldType::String);
    // A field added while the dataset is closed shows as a column at once, before there are any
    // rows.
    EXPECT_EQ(model.columnCount(), 1);
    ds.CreateDataSet();
    ds.AppendRecord({"x"});
    EXPECT_EQ(model.rowCount(), 1);
}

TEST(DatasetModelLifetime, DestroyedModelStopsListening)
{
    Dataset ds;
    ds.AddField("A", FieldType::String);
    ds.CreateDataSet();
    {
        // The scope ends the model before the dataset, the reverse of a model that lives as long
        // as its data.
        DatasetModel model(ds);
        ds.AppendRecord({"x"});
        EXPECT_EQ(model.rowCount(), 1);
    }
    // A listener left behind would call into freed memory here (sanitizer builds catch it).
    ds.AppendRecord({"y"});
    ds.EmptyDataSet();
    EXPECT_EQ(ds.RecordCount(), 0);
}

} // namespace

// Qt table model over a Dataset, so stock views and delegates show and edit its rows.
// The dataset must outlive the model.
#pragma once

#include "Dataset.h"

#include <QAbstractTableModel>
#include <QString>

namespace praxo {

class RowMarks;

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(Dataset& dataset, QObject* parent = nullptr);
    ~DatasetModel() override;

    Dataset& Source() const { return dataset_; }
    // Message of the last setData the dataset refused (Required, bad text, BeforePost...).
    const QString& LastError() const { return lastError_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The column's field name, read by whoever looks at a grid from outside (a column shown
    // under its caption is still known by its name).
    static constexpr int FieldNameRole = Qt::UserRole + 1;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // A dataset that reads its result as it is scrolled: the view asks for the next rows
    // when it shows the last ones.
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    void onDatasetEvent(DatasetEvent event, int row);
    void resync();
    int sourceRow(int row) const;
    // Rows the grid shows: the whole result's when the dataset's window seeks.
    int wholeRows() const;
    void growToWhole();
    // The marks shown in that column, when the dataset carries marks beside it (RowMarks).
    const RowMarks* marksOf(int column) const;

    Dataset& dataset_;
    int listener_ = 0;
    // Counts as last announced: the dataset changes before it tells us, and views must see
    // the old shape until the matching begin*/end* pair runs.
    int rows_ = 0;
    int columns_ = 0;
    // While a row insert/remove is being announced, the dataset already holds the new
    // shape; rows past this one are read shifted so views still see the old one.
    int pendingRow_ = -1;
    int pendingShift_ = 0;
    mutable QString lastError_;  // data() reads rows not held and may fail
};

} // namespace praxo

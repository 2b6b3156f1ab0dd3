#include "DatasetModel.h"

#include "DatasetWindow.h"
#include "DisplayFormat.h"
#include "RowMarks.h"

#include "Errors.h"

#include <algorithm>

namespace praxo {

namespace {

bool isNumeric(FieldType type)
{
    return type == FieldType::Integer || type == FieldType::LargeInt || type == FieldType::Float
        || type == FieldType::Currency;
}

} // namespace

DatasetModel::DatasetModel(Dataset& dataset, QObject* parent)
    : QAbstractTableModel(parent), dataset_(dataset)
{
    rows_ = dataset_.Active() ? wholeRows() : 0;
    columns_ = dataset_.FieldCount();
    listener_ = dataset_.AddListener([this](DatasetEvent event, int row) { onDatasetEvent(event, row); });
}

DatasetModel::~DatasetModel() { dataset_.RemoveListener(listener_); }

int DatasetModel::wholeRows() const
{
    // Counting a long result costs a pass over it: until the grid goes past the first rows
    // it shows them alone, as a list read as it is scrolled does.
    DatasetWindow* w = SeekingWindow(dataset_);
    if (!w || w->MoreRows())
        return dataset_.RecordCount();
    return std::max(w->Count(), 0);
}

void DatasetModel::growToWhole()
{
    const int whole = wholeRows();
    if (whole > rows_) {
        beginInsertRows(QModelIndex(), rows_, whole - 1);
        rows_ = whole;
        endInsertRows();
    } else if (whole < rows_) {
        beginRemoveRows(QModelIndex(), whole, rows_ - 1);
        rows_ = whole;
        endRemoveRows();
    }
}

void DatasetModel::onDatasetEvent(DatasetEvent event, int row)
{
    // Over a window that seeks, the grid's rows are the whole result's: the dataset's rows
    // are a stretch of them, and rows coming in or going out of that stretch change nothing
    // the grid shows unless the result itself changed.
    const DatasetWindow* seeking = SeekingWindow(dataset_);
    if (seeking && row >= 0 && (event == DatasetEvent::RowInserted || event == DatasetEvent::RowRemoved ||
                                event == DatasetEvent::RowChanged))
        row += seeking->RowsBefore();
    if (seeking && (event == DatasetEvent::RowsAppended || (event == DatasetEvent::Reset && seeking->Moving()))) {
        if (rows_ > 0 && columns_ > 0)
            emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
        growToWhole();
        return;
    }
    switch (event) {
    case DatasetEvent::Reset:
        resync();
        break;
    case DatasetEvent::RowInserted:
        if (row < 0 || row > rows_) {
            resync();
            break;
        }
        pendingRow_ = row;
        pendingShift_ = 1;
        beginInsertRows(QModelIndex(), row, row);
        ++rows_;
        pendingShift_ = 0;
        endInsertRows();
        break;
    case DatasetEvent::RowRemoved:
        if (row < 0 || row >= rows_) {
            resync();
            break;
        }
        pendingRow_ = row;
        pendingShift_ = -1;
        beginRemoveRows(QModelIndex(), row, row);
        --rows_;
        pendingShift_ = 0;
        endRemoveRows();
        break;
    case DatasetEvent::RowsAppended: {
        const int count = dataset_.RecordCount();
        if (row != rows_ || count <= rows_) {
            resync();
            break;
        }
        beginInsertRows(QModelIndex(), rows_, count - 1);
        rows_ = count;
        endInsertRows();
        break;
    }
    case DatasetEvent::RowChanged:
        if (row >= 0 && row < rows_ && columns_ > 0)
            emit dataChanged(index(row, 0), index(row, columns_ - 1));
        break;
    case DatasetEvent::CurrentChanged:
    case DatasetEvent::StateChanged:
        break;
    }
}

void DatasetModel::resync()
{
    beginResetModel();
    rows_ = dataset_.Active() ? wholeRows() : 0;
    columns_ = dataset_.FieldCount();
    endResetModel();
}

int DatasetModel::sourceRow(int row) const
{
    if (pendingShift_ > 0 && row >= pendingRow_)
        return row + 1;
    if (pendingShift_ < 0 && row >= pendingRow_)
        return row == pendingRow_ ? -1 : row - 1;  // the removed row is already gone
    return row;
}

const RowMarks* DatasetModel::marksOf(int column) const
{
    const RowMarks* marks = FindRowMarks(dataset_);
    return marks && dataset_.FieldIndex(marks->MarkField()) == column ? marks : nullptr;
}

int DatasetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DatasetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columns_)
        return {};
    const int shown = sourceRow(index.row());
    const int column = index.column();
    if (shown < 0 || column >= dataset_.FieldCount())
        return {};
    // The row is read where it is held: the dataset, or the rows its window read aside.
    int row = shown;
    const Dataset* source = &dataset_;
    try {
        source = ShownRow(dataset_, shown, row);
    } catch (const Error& e) {
        lastError_ = e.message();
        source = nullptr;
    } catch (const std::exception& e) {
        lastError_ = QString::fromUtf8(e.what());
        source = nullptr;
    }
    if (!source || row < 0 || row >= source->RecordCount())
        return {};
    const Field& field = dataset_.Fields(column);
    const bool flag = IsFlagColumn(field);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:  // the whole text of a cell the column's width cuts
        if (flag)
            return {};
        return DisplayText(field, source->ValueAt(row, column));
    case Qt::CheckStateRole:
        if (!flag)
            return {};
        if (const RowMarks* marks = marksOf(column))
            return marks->MarkedAt(*source, row) ? Qt::Checked : Qt::Unchecked;
        return FlagChecked(field, source->ValueAt(row, column)) ? Qt::Checked : Qt::Unchecked;
    case Qt::EditRole:
        return source->ValueAt(row, column);
    case Qt::TextAlignmentRole:
        if (flag)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        if (isNumeric(field.DataType()))
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return {};
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != FieldNameRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= columns_ || section >= dataset_.FieldCount())
        return {};
    const Field& field = dataset_.Fields(section);
    if (role == FieldNameRole)
        return field.FieldName();
    const QString label = LookOf(field).label;
    return label.isEmpty() ? field.DisplayName() : label;
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columns_
        || index.column() >= dataset_.FieldCount())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    const Field& field = dataset_.Fields(index.column());
    const bool flag = IsFlagColumn(field);
    // Marks kept beside the dataset are changed by their list, never through a row's cell
    // (only a flag column shows them: the other cells skip the lookup).
    if (flag && marksOf(index.column()))
        return f;
    if (!field.ReadOnly)
        f |= Qt::ItemIsEditable;
    if (!field.ReadOnly && flag)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool DatasetModel::canFetchMore(const QModelIndex& parent) const
{
    if (parent.isValid() || !dataset_.Active() || dataset_.State() != DatasetState::Browse)
        return false;
    DatasetWindow* w = FindDatasetWindow(dataset_);
    // A window that seeks may have been counted by someone else meanwhile.
    if (w && w->Seeks())
        return w->MoreRows() || w->Count() > rows_;
    return w && w->KeepsRows() && w->MoreRows();
}

void DatasetModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // Called from the view's painting and scrolling: a failure must stay here, and the
    // rows already shown stay usable.
    try {
        // A window that seeks counts the result and the grid spans it; any other reads on.
        DatasetWindow* w = FindDatasetWindow(dataset_);
        if (w->Seeks()) {
            w->Count();
            growToWhole();
        } else {
            w->Next(dataset_);
        }
        lastError_.clear();
    } catch (const Error& e) {
        lastError_ = e.message();
    } catch (const std::exception& e) {
        lastError_ = QString::fromUtf8(e.what());
    }
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role == Qt::CheckStateRole && (flags(index) & Qt::ItemIsUserCheckable)) {
        const QString checked = LookOf(dataset_.Fields(index.column())).checked;
        const bool on = value.toInt() == Qt::Checked;
        QVariant stored = on;
        if (!checked.isEmpty())
            stored = on ? checked : UncheckedValue(checked);
        return setData(index, stored, Qt::EditRole);
    }
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // Only a row the dataset holds is edited (the grid's current row always is).
    const int row = index.row() - RowsBeforeWindow(dataset_);
    if (row < 0 || row >= dataset_.RecordCount())
        return false;
    // Delegates commit unchanged editors too; that must not mark the row as modified.
    const QVariant current = dataset_.ValueAt(row, index.column());
    if (current.isValid() == value.isValid() && current == value)
        return true;
    // Exceptions must not cross Qt's event loop: the view only learns it failed.
    try {
        dataset_.SetValueAt(row, index.column(), value);
        lastError_.clear();
        return true;
    } catch (const Error& e) {
        lastError_ = e.message();
    } catch (const Abort&) {
        lastError_.clear();
    } catch (const std::exception& e) {
        lastError_ = QString::fromUtf8(e.what());
    }
    return false;
}

} // namespace praxo

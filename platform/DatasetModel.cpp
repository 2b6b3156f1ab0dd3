#include "DatasetModel.h"

#include "Errors.h"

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
    rows_ = dataset_.Active() ? dataset_.RecordCount() : 0;
    columns_ = dataset_.FieldCount();
    listener_ = dataset_.AddListener([this](DatasetEvent event, int row) { onDatasetEvent(event, row); });
}

DatasetModel::~DatasetModel() { dataset_.RemoveListener(listener_); }

void DatasetModel::onDatasetEvent(DatasetEvent event, int row)
{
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
    rows_ = dataset_.Active() ? dataset_.RecordCount() : 0;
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

int DatasetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DatasetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columns_)
        return {};
    const int row = sourceRow(index.row());
    const int column = index.column();
    if (row < 0 || row >= dataset_.RecordCount() || column >= dataset_.FieldCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return Field::TextOf(dataset_.ValueAt(row, column));
    case Qt::EditRole:
        return dataset_.ValueAt(row, column);
    case Qt::TextAlignmentRole:
        if (isNumeric(dataset_.Fields(column).DataType()))
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return {};
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= columns_ || section >= dataset_.FieldCount())
        return {};
    return dataset_.Fields(section).DisplayName();
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columns_
        || index.column() >= dataset_.FieldCount())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    if (!dataset_.Fields(index.column()).ReadOnly)
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // Delegates commit unchanged editors too; that must not mark the row as modified.
    const QVariant current = dataset_.ValueAt(index.row(), index.column());
    if (current.isValid() == value.isValid() && current == value)
        return true;
    // Exceptions must not cross Qt's event loop: the view only learns it failed.
    try {
        dataset_.SetValueAt(index.row(), index.column(), value);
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

#include "DataControls.h"

#include "platform/Dataset.h"
#include "platform/DatasetModel.h"
#include "platform/Errors.h"

#include <QHeaderView>

namespace praxo {

namespace {
bool hasCurrentRow(const Dataset& dataset) {
    return dataset.Active() && (!dataset.IsEmpty() || dataset.State() == DatasetState::Insert);
}

// The bound field's text on the current row; empty without one.
QString boundText(const Dataset& dataset, const QString& fieldName) {
    const Field* field = hasCurrentRow(dataset) ? dataset.FindField(fieldName) : nullptr;
    return field ? field->AsString() : QString();
}
} // namespace

TDBEdit::TDBEdit(Dataset& dataset, QString fieldName, QWidget* parent)
    : QLineEdit(parent), dataset_(dataset), field_(std::move(fieldName)) {
    setObjectName(QStringLiteral("DBEdit_") + field_);
    listener_ = dataset_.AddListener([this](DatasetEvent event, int) {
        if (event != DatasetEvent::RowInserted && event != DatasetEvent::RowRemoved)
            Reload();
    });
    connect(this, &QLineEdit::textEdited, this, [this] { write(); });
    Reload();
}

TDBEdit::~TDBEdit() { dataset_.RemoveListener(listener_); }

void TDBEdit::Reload() {
    if (loading_)
        return;
    loading_ = true;
    const QString text = boundText(dataset_, field_);
    if (text != QLineEdit::text())
        setText(text);
    loading_ = false;
}

void TDBEdit::write() {
    if (loading_ || isReadOnly() || !dataset_.Active())
        return;
    loading_ = true;
    try {
        if (dataset_.State() == DatasetState::Browse)
            dataset_.Edit();
        Field& field = dataset_.FieldByName(field_);
        if (text().isEmpty())
            field.Clear();
        else
            field.SetAsString(text());
    } catch (const std::exception&) {
        // A partial number or date: the field keeps its last good value until the text reads.
    }
    loading_ = false;
}

TDBComboBox::TDBComboBox(Dataset& dataset, QString fieldName, QWidget* parent)
    : QComboBox(parent), dataset_(dataset), field_(std::move(fieldName)) {
    setObjectName(QStringLiteral("DBComboBox_") + field_);
    listener_ = dataset_.AddListener([this](DatasetEvent event, int) {
        if (event != DatasetEvent::RowInserted && event != DatasetEvent::RowRemoved)
            Reload();
    });
    connect(this, &QComboBox::textActivated, this, [this](const QString& text) { write(text); });
    Reload();
}

TDBComboBox::~TDBComboBox() { dataset_.RemoveListener(listener_); }

void TDBComboBox::SetItems(const QStringList& items) {
    loading_ = true;
    clear();
    addItems(items);
    loading_ = false;
    Reload();
}

void TDBComboBox::Reload() {
    if (loading_)
        return;
    loading_ = true;
    const QString text = boundText(dataset_, field_);
    setCurrentIndex(findText(text));
    loading_ = false;
}

void TDBComboBox::write(const QString& text) {
    if (loading_ || !hasCurrentRow(dataset_))
        return;
    loading_ = true;
    if (dataset_.State() == DatasetState::Browse)
        dataset_.Edit();
    dataset_.FieldByName(field_).SetAsString(text);
    loading_ = false;
}

TDBGrid::TDBGrid(Dataset& dataset, QWidget* parent) : QTableView(parent), dataset_(dataset) {
    model_ = new DatasetModel(dataset, this);
    setModel(model_);
    SetReadOnly(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (OnTitleClick)
            OnTitleClick(FieldNameOfColumn(column));
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] {
        if (OnDblClick)
            OnDblClick();
    });
    // The grid's current row is the dataset's current row.
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && dataset_.Active() && dataset_.State() == DatasetState::Browse)
            dataset_.SetRecNo(index.row() + 1);
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& index) {
        if (index.isValid() && dataset_.Active() && dataset_.State() == DatasetState::Browse &&
            dataset_.RecNo() != index.row() + 1)
            dataset_.SetRecNo(index.row() + 1);
    });
}

void TDBGrid::SetReadOnly(bool on) {
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
}

QString TDBGrid::FieldNameOfColumn(int column) const {
    if (column < 0 || column >= dataset_.FieldCount())
        return {};
    return dataset_.Fields(column).FieldName();
}

} // namespace praxo

#include "DataControls.h"

#include "GridCellEditor.h"
#include "GridColumns.h"

#include "platform/Dataset.h"
#include "platform/DatasetWindow.h"
#include "platform/DatasetModel.h"
#include "platform/DisplayFormat.h"
#include "platform/Errors.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace praxo {

FieldLink::FieldLink(Dataset& d, QString fieldName, std::function<void()> reload)
    : dataset(d), field(std::move(fieldName)) {
    listener_ = dataset.AddListener([reload = std::move(reload)](DatasetEvent event, int) {
        if (event != DatasetEvent::RowRemoved && event != DatasetEvent::RowsAppended)
            reload();
    });
}

FieldLink::~FieldLink() { dataset.RemoveListener(listener_); }

bool FieldLink::HasRow() const {
    return dataset.Active() && (!dataset.IsEmpty() || dataset.State() == DatasetState::Insert);
}

QString FieldLink::Text() const {
    const Field* f = HasRow() ? dataset.FindField(field) : nullptr;
    return f ? f->AsString() : QString();
}

namespace {
bool isDate(FieldType type) { return type == FieldType::Date || type == FieldType::DateTime; }
bool isAmount(FieldType type) { return type == FieldType::Float || type == FieldType::Currency; }

// The field's value as the edit shows it, under the column's display format.
QString shownText(const FieldLink& link) {
    const Field* f = link.HasRow() ? link.dataset.FindField(link.field) : nullptr;
    return f ? DisplayText(*f, f->Value()) : QString();
}
} // namespace

TDBEdit::TDBEdit(Dataset& dataset, QString fieldName, QWidget* parent)
    : QLineEdit(parent), link_(dataset, std::move(fieldName), [this] { Reload(); }) {
    setObjectName(QStringLiteral("DBEdit_") + link_.field);
    connect(this, &QLineEdit::textEdited, this, [this] { write(); });
    // A date typed the short way ("15022027"), an amount typed without its separators
    // ("3,5", "9999,00") and any text under a display format (a CPF typed bare) read as the
    // field shows them once the clerk leaves them; a text the field did not take stays for
    // correction.
    connect(this, &QLineEdit::editingFinished, this, [this] {
        const Field* f = link_.HasRow() ? link_.dataset.FindField(link_.field) : nullptr;
        if (f && textReads_ && !isReadOnly() && (isDate(f->DataType()) || isAmount(f->DataType()) || !LookOf(*f).format.isEmpty()) &&
            shownText(link_) != text())
            Reload();
    });
    Reload();
}

TDBEdit::~TDBEdit() = default;

void TDBEdit::Reload() {
    if (link_.loading)
        return;
    textReads_ = true;
    link_.loading = true;
    // Amounts stand to the right, as their columns do in the lists.
    if (const Field* f = link_.HasRow() ? link_.dataset.FindField(link_.field) : nullptr; f && isAmount(f->DataType()))
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QString text = shownText(link_);
    if (text != QLineEdit::text())
        setText(text);
    link_.loading = false;
}

void TDBEdit::write() {
    Dataset& dataset = link_.dataset;
    if (link_.loading || isReadOnly() || !dataset.Active())
        return;
    link_.loading = true;
    try {
        if (dataset.State() == DatasetState::Browse)
            dataset.Edit();
        Field& field = dataset.FieldByName(link_.field);
        if (text().isEmpty())
            field.Clear();
        else
            field.SetAsString(UnformatForStorage(text(), field.DataType(), LookOf(field).format));
        textReads_ = true;
    } catch (const std::exception&) {
        // A partial number or date: the field keeps its last good value until the text reads.
        textReads_ = false;
    }
    link_.loading = false;
}

TDBComboBox::TDBComboBox(Dataset& dataset, QString fieldName, QWidget* parent)
    : QComboBox(parent), link_(dataset, std::move(fieldName), [this] { Reload(); }) {
    setObjectName(QStringLiteral("DBComboBox_") + link_.field);
    connect(this, &QComboBox::textActivated, this, [this](const QString& text) { write(text); });
    Reload();
}

TDBComboBox::~TDBComboBox() = default;

void TDBComboBox::SetItems(const QStringList& items) {
    link_.loading = true;
    clear();
    addItems(items);
    link_.loading = false;
    Reload();
}

void TDBComboBox::Reload() {
    if (link_.loading)
        return;
    link_.loading = true;
    QString text = link_.Text();
    if (text.isEmpty() && TextWhenEmpty && link_.HasRow())
        text = TextWhenEmpty();
    setCurrentIndex(findText(text));
    // A list that takes typed text shows a stored text that is none of its entries.
    if (isEditable() && currentIndex() < 0)
        setEditText(text);
    link_.loading = false;
}

void TDBComboBox::SetTypedTextAccepted(bool accepted) {
    setEditable(accepted);
    if (!accepted || !lineEdit())
        return;
    setInsertPolicy(QComboBox::NoInsert);
    // What the clerk types is stored as it is typed, as a bound edit does.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { write(text); });
    Reload();
}

void TDBComboBox::write(const QString& text) {
    Dataset& dataset = link_.dataset;
    if (link_.loading || !link_.HasRow())
        return;
    link_.loading = true;
    if (dataset.State() == DatasetState::Browse)
        dataset.Edit();
    dataset.FieldByName(link_.field).SetAsString(text);
    link_.loading = false;
}

namespace {

// Ctrl+End goes to the last row of the whole result: over a window that seeks, the grid
// counts it first when it shows the first rows alone.
class EndOfResult : public QObject {
public:
    EndOfResult(Dataset& dataset, DatasetModel& model, QObject* parent) : QObject(parent), dataset_(dataset), model_(model) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            if (key->key() == Qt::Key_End && (key->modifiers() & Qt::ControlModifier) && SeekingWindow(dataset_) &&
                model_.canFetchMore(QModelIndex()))
                model_.fetchMore(QModelIndex());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Dataset& dataset_;
    DatasetModel& model_;
};

} // namespace

TDBGrid::TDBGrid(Dataset& dataset, QWidget* parent) : QTableView(parent), dataset_(dataset) {
    model_ = new DatasetModel(dataset, this);
    setModel(model_);
    installEventFilter(new EndOfResult(dataset, *model_, this));
    setItemDelegate(new GridCellEditor(dataset, this));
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
    // A row the program moves to (a search, a locate) is the one the grid selects and shows;
    // a walk over the rows moves the grid once, to where it ends. Rows read afresh (a search
    // again) leave the grid without a current row: it takes the dataset's.
    listener_ = dataset_.AddListener([this](DatasetEvent event, int) {
        if ((event != DatasetEvent::CurrentChanged && event != DatasetEvent::Reset) || followPending_)
            return;
        followPending_ = true;
        QTimer::singleShot(0, this, [this] { followCurrentRow(); });
    });
    FitColumnsToContent(*this);
}

TDBGrid::~TDBGrid() { dataset_.RemoveListener(listener_); }

void TDBGrid::followCurrentRow() {
    followPending_ = false;
    if (!dataset_.Active() || dataset_.IsEmpty())
        return;
    const int row = dataset_.RecNo() - 1;
    if (row < 0 || row >= model_->rowCount() || currentIndex().row() == row)
        return;
    const int column = currentIndex().isValid() ? currentIndex().column() : std::max(columnAt(0), 0);
    const QModelIndex index = model_->index(row, column);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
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

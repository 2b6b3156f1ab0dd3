// Dataset: structure, lifecycle, navigation, listeners and row access.
#include "Dataset.h"

#include "DisplayFormat.h"
#include "DatasetWindow.h"

#include "Errors.h"
#include "KeepOnly.h"

#include <algorithm>

namespace praxo {

Dataset::Dataset(QString name) : name_(std::move(name)) {}

// Close is not called, so a dataset destroyed while open runs neither its close hooks nor
// CloseCursor. The window and the column looks are found through this dataset rather than held as
// members, so they have to be let go here.
Dataset::~Dataset()
{
    if (FindDatasetWindow(*this))
        SetDatasetWindow(*this, nullptr);
    ForgetColumnLooks(*this);
}

QString Dataset::displayName() const { return name_.isEmpty() ? QStringLiteral("dataset") : name_; }

// ---- Structure ----------------------------------------------------------------------------

Field& Dataset::AddField(const QString& name, FieldType type, int size)
{
    if (Active())
        throw Error(QStringLiteral("Campos de %1 só podem ser definidos com o dataset fechado").arg(displayName()));
    if (FindField(name))
        throw Error(QStringLiteral("Campo '%1' duplicado em %2").arg(name, displayName()));
    // The field's index is the count before the push, which is also the position its column takes
    // below; fields_ and columns_ must stay in step.
    fields_.push_back(std::make_unique<Field>(this, name, type, size, int(fields_.size())));
    // The duplicate check above has just cached -1 for this very name, and without the clear the
    // new field would stay unfindable.
    fieldIndexByName_.clear();
    columns_.emplace_back(type);
    // Each column holds one cell per entry in rows_, so a column added beside existing rows is
    // filled with nulls to the same height.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        columns_.back().AppendNull();
    notify(DatasetEvent::Reset, -1);
    return *fields_.back();
}

void Dataset::ClearFields()
{
    if (Active())
        throw Error(QStringLiteral("Campos de %1 só podem ser removidos com o dataset fechado").arg(displayName()));
    fields_.clear();
    fieldIndexByName_.clear();
    columns_.clear();
    rows_.clear();
    visible_.clear();
    notify(DatasetEvent::Reset, -1);
}

Field& Dataset::Fields(int index)
{
    // The const overload does the range check; casting the const away is valid because this object
    // is not const here.
    return const_cast<Field&>(std::as_const(*this).Fields(index));
}

const Field& Dataset::Fields(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw Error(QStringLiteral("Índice de campo %1 fora do intervalo em %2").arg(index).arg(displayName()));
    return *fields_[std::size_t(index)];
}

Field& Dataset::FieldByName(const QString& name)
{
    return const_cast<Field&>(std::as_const(*this).FieldByName(name));
}

const Field& Dataset::FieldByName(const QString& name) const
{
    if (const Field* f = FindField(name))
        return *f;
    throw Error(QStringLiteral("Campo '%1' não encontrado em %2").arg(name, displayName()));
}

Field* Dataset::FindField(const QString& name)
{
    return const_cast<Field*>(std::as_const(*this).FindField(name));
}

const Field* Dataset::FindField(const QString& name) const
{
    const int i = FieldIndex(name);
    return i < 0 ? nullptr : fields_[std::size_t(i)].get();
}

// Answers are cached under the name exactly as asked, so " Valor" and "valor" become two entries
// for the same field. Misses are cached as -1 too, which is why adding or clearing fields must
// empty the cache.
int Dataset::FieldIndex(const QString& name) const
{
    if (const auto known = fieldIndexByName_.constFind(name); known != fieldIndexByName_.cend())
        return *known;
    const QString wanted = name.trimmed();
    int found = -1;
    for (std::size_t i = 0; i < fields_.size() && found < 0; ++i)
        if (fields_[i]->FieldName().compare(wanted, Qt::CaseInsensitive) == 0)
            found = int(i);
    fieldIndexByName_.insert(name, found);
    return found;
}

// ---- Lifecycle ----------------------------------------------------------------------------

void Dataset::CreateDataSet()
{
    if (fields_.empty())
        throw Error(QStringLiteral("%1 não tem campos definidos").arg(displayName()));
    // Close returns at once on an inactive dataset, so the clearing below is still needed for rows
    // stored while it was closed.
    Close();
    rows_.clear();
    for (DatasetColumn& c : columns_)
        c.Clear();
    visible_.clear();
    Open();
}

void Dataset::Open()
{
    if (Active())
        return;
    fire(BeforeOpen);
    // The state is still Inactive while the rows are fetched, so if OpenCursor throws, AfterOpen
    // does not run and the dataset stays closed.
    OpenCursor();
    current_ = visible_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = visible_.empty();
    setState(DatasetState::Browse);
    notify(DatasetEvent::Reset, -1);
    fire(AfterOpen);
    // AfterScroll means standing on a row, so an empty result opens without it.
    if (!visible_.empty())
        fire(AfterScroll);
}

// A pending edit is discarded, not posted, and the cancel hooks do not run. CloseCursor comes
// first, while the rows are still there for a subclass to read.
void Dataset::Close()
{
    if (!Active())
        return;
    fire(BeforeClose);
    CloseCursor();
    if (FindDatasetWindow(*this))
        SetDatasetWindow(*this, nullptr);
    // The edited row's cells vanish with the columns below, so its index is forgotten rather than
    // popped with dropScratch.
    scratch_ = kNoRow;
    insertAt_ = -1;
    modified_ = false;
    // Typed columns go in bulk, not value by value.
    rows_.clear();
    for (DatasetColumn& c : columns_)
        c.Clear();
    visible_.clear();
    current_ = -1;
    eof_ = bof_ = true;
    setState(DatasetState::Inactive);
    notify(DatasetEvent::Reset, -1);
    fire(AfterClose);
}

void Dataset::EmptyDataSet()
{
    requireActive();
    BeginLoad();  // same clearing, without the load that would follow
    notify(DatasetEvent::Reset, -1);
}

// ---- Navigation ---------------------------------------------------------------------------

void Dataset::First()
{
    CheckBrowseMode();
    fire(BeforeScroll);
    if (DatasetWindow* w = FindDatasetWindow(*this))
        w->First(*this);
    moveTo(visible_.empty() ? -1 : 0);
    bof_ = true;
    eof_ = visible_.empty();
    fire(AfterScroll);
}

void Dataset::Last()
{
    CheckBrowseMode();
    if (DatasetWindow* w = SeekingWindow(*this)) {
        // The window seeks just when the rows held stop short of the end: with 1000 in all, none
        // before and 200 held, 200 < 1000 and it goes to index 999. If the last row is already
        // held, nothing is read.
        const int whole = w->Count();
        if (whole > 0 && w->RowsBefore() + RecordCount() < whole)
            w->Seek(*this, whole - 1);
    } else {
        LoadWholeResult(*this);
    }
    fire(BeforeScroll);
    // On an empty result this passes -1, the value for no current row.
    moveTo(int(visible_.size()) - 1);
    eof_ = true;
    bof_ = visible_.empty();
    fire(AfterScroll);
}

void Dataset::Next() { MoveBy(1); }
void Dataset::Prior() { MoveBy(-1); }

// Answers the distance really moved, counted in the whole result. Standing on index 2 of 4 rows,
// MoveBy(5) stops at index 3, sets Eof and answers 1. From the last row, MoveBy(1) stays put, sets
// Eof and answers 0, which is what ends a loop over Next.
int Dataset::MoveBy(int distance)
{
    CheckBrowseMode();
    // The sum is done in 64 bits so that a very large distance cannot overflow int.
    if (distance < 0 && qint64(current_) + distance < 0 && RowsBeforeWindow(*this) > 0) {
        if (DatasetWindow* w = SeekingWindow(*this)) {
            // The rows before those held come in their place, the row gone to among them.
            const qint64 at = qint64(w->RowsBefore()) + std::max(current_, 0);
            const qint64 wanted = std::max<qint64>(0, at + distance);
            fire(BeforeScroll);
            w->Seek(*this, int(wanted));
            if (visible_.empty()) {
                eof_ = bof_ = true;
                return 0;
            }
            eof_ = false;
            // With 400 rows before the window and current_ at 3, at is 403. A distance of -10 goes
            // to 393 with Bof false; -500 is cut to 0, sets Bof and answers -403.
            bof_ = at + distance < 0;
            moveTo(std::clamp(int(wanted - w->RowsBefore()), 0, int(visible_.size()) - 1));
            fire(AfterScroll);
            return int(qint64(RecNo() - 1) - at);
        }
        LoadWholeResult(*this);
    }
    if (visible_.empty()) {
        eof_ = bof_ = true;
        return 0;
    }
    // Already past an edge in that direction: nothing happens, not even scroll events.
    if (distance == 0 || (distance > 0 && eof_) || (distance < 0 && bof_))
        return 0;
    eof_ = bof_ = false;
    fire(BeforeScroll);
    // Positions are compared in the whole result, since the index inside the window may change
    // meaning during the loop below.
    const qint64 from = qint64(RowsBeforeWindow(*this)) + current_;
    qint64 target = qint64(current_) + distance;
    // A windowed dataset brings the rows that follow the ones it holds.
    while (target >= qint64(visible_.size())) {
        DatasetWindow* w = FindDatasetWindow(*this);
        const qint64 before = RowsBeforeWindow(*this);
        if (!w || !w->Next(*this))
            break;
        // A window that puts other rows in the place of those held moves the target back
        // by the rows it let go; one that keeps its rows leaves it where it was.
        target -= RowsBeforeWindow(*this) - before;
        eof_ = bof_ = false;
    }
    const int last = int(visible_.size()) - 1;
    if (target > last) {
        target = last;
        eof_ = true;
    } else if (target < 0) {
        target = 0;
        bof_ = true;
    }
    moveTo(int(target));
    fire(AfterScroll);
    return int(qint64(RowsBeforeWindow(*this)) + target - from);
}

int Dataset::RecNo() const { return current_ < 0 ? 0 : RowsBeforeWindow(*this) + current_ + 1; }

void Dataset::SetRecNo(int recNo)
{
    CheckBrowseMode();
    // A window that seeks brings the row in place of those held when it holds it not.
    if (DatasetWindow* w = SeekingWindow(*this)) {
        // The inner max keeps the upper bound at 1 or more, because std::clamp needs its bounds in
        // order even when the count is 0.
        const int wanted = std::clamp(recNo, 1, std::max(w->Count(), 1)) - 1;
        bool moved = false;
        if (wanted < w->RowsBefore() || wanted >= w->RowsBefore() + RecordCount()) {
            w->Seek(*this, wanted);
            moved = true;
        }
        if (visible_.empty())
            return;
        const int target = std::clamp(wanted - RowsBeforeWindow(*this), 0, int(visible_.size()) - 1);
        // After a seek the same index may stand for another row, so the scroll is made even when
        // target equals current_.
        if (moved || target != current_)
            scrollTo(target);
        return;
    }
    // A window that keeps its rows holds every row up to the last one read, in place: only a
    // row past those needs the rest of the result (a click on a shown row reads nothing).
    const DatasetWindow* window = FindDatasetWindow(*this);
    if (!window || !window->KeepsRows() || recNo < 1 || recNo > RecordCount())
        LoadWholeResult(*this);
    if (visible_.empty())
        return;
    // Numbers out of range go to the nearest row: 0 gives the first, and one past the end gives
    // the last.
    const int target = std::clamp(recNo, 1, int(visible_.size())) - 1;
    if (target != current_)
        scrollTo(target);
}

bool Dataset::Locate(const QString& keyFields, const QVariantList& values, unsigned options)
{
    // Settling a pending edit first lets the search see it, since the comparison below reads
    // stored cells and not the row being edited.
    CheckBrowseMode();
    LoadWholeResult(*this);
    QStringList names = keyFields.split(u';', Qt::SkipEmptyParts);
    if (names.size() != values.size())
        throw Error(QStringLiteral("Busca em %1 com %2 campos e %3 valores")
                        .arg(displayName()).arg(names.size()).arg(values.size()));
    std::vector<const Field*> keyOf;
    std::vector<QVariant> keys(std::size_t(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        keyOf.push_back(&FieldByName(names[i]));
        // Each value is turned into a key once, ahead of the scan; if a field cannot make one, the
        // search fails without moving.
        if (!keyOf.back()->locateKey(values[i], keys[std::size_t(i)]))
            return false;
    }
    for (std::size_t v = 0; v < visible_.size(); ++v) {
        const std::size_t storage = visible_[v];
        bool all = true;
        for (std::size_t k = 0; all && k < keyOf.size(); ++k) {
            const std::size_t col = std::size_t(keyOf[k]->Index());
            // Cells are read straight from the columns, so the current row stays put and no scroll
            // events fire until a match is found.
            all = keyOf[k]->locateMatches(columns_[col].Get(storage), keys[k], options);
        }
        if (all) {
            scrollTo(int(v));
            return true;
        }
    }
    return false;
}

bool Dataset::Locate(const QString& keyField, const QVariant& value, unsigned options)
{
    // A list given for one key string is taken as one value per field, so "A;B" with a two-item
    // list works through this overload too.
    if (value.typeId() == QMetaType::QVariantList)
        return Locate(keyField, value.toList(), options);
    return Locate(keyField, QVariantList{value}, options);
}

// ---- Listeners ----------------------------------------------------------------------------

void Dataset::DisableControls() { ++controlsDisabled_; }

void Dataset::EnableControls()
{
    // Calls nest, and a surplus EnableControls is ignored. Events raised meanwhile were dropped,
    // not queued, so one Reset makes the listeners read everything again.
    if (controlsDisabled_ > 0 && --controlsDisabled_ == 0)
        notify(DatasetEvent::Reset, -1);
}

int Dataset::AddListener(std::function<void(DatasetEvent, int row)> listener)
{
    const int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Dataset::RemoveListener(int id)
{
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](const auto& l) { return l.first == id; }),
                     listeners_.end());
}

void Dataset::notify(DatasetEvent event, int row) const
{
    if (controlsDisabled_ > 0)
        return;
    // By index with a copy of each callable: a listener may remove itself while called.
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        const auto listener = listeners_[i].second;
        listener(event, row);
    }
}

// ---- Row access ---------------------------------------------------------------------------

QVariant Dataset::ValueAt(int row, int column) const
{
    HoldRowsInPlace(*const_cast<Dataset*>(this));
    if (row < 0 || std::size_t(row) >= visible_.size() || column < 0 || column >= FieldCount())
        return {};
    // The row under edit shows its unposted values, which live in the scratch cells; the other
    // rows read their stored ones.
    if (state_ == DatasetState::Edit && row == current_ && scratch_ != kNoRow)
        return columns_[std::size_t(column)].Get(scratch_);
    return columns_[std::size_t(column)].Get(visible_[std::size_t(row)]);
}

void Dataset::SetValueAt(int row, int column, const QVariant& value)
{
    HoldRowsInPlace(*this);
    // The range is tested after a pending edit is settled, against the rows visible by then.
    CheckBrowseMode();
    if (row < 0 || std::size_t(row) >= visible_.size())
        throw Error(QStringLiteral("Linha %1 fora do intervalo em %2").arg(row).arg(displayName()));
    // A bad column raises here, before the row is scrolled to or put in edit.
    Field& field = Fields(column);
    if (row != current_)
        scrollTo(row);
    Edit();
    try {
        field.SetValue(value);
        Post();
    } catch (...) {
        // Cancel is called just when the failure left the edit open; either way the caller gets
        // the original exception.
        if (editing())
            Cancel();
        throw;
    }
}

// ---- Internals ----------------------------------------------------------------------------

void Dataset::requireActive() const
{
    if (!Active())
        throw Error(QStringLiteral("%1 não está aberto").arg(displayName()));
}

void Dataset::fire(const Hook& hook)
{
    // Calling an empty std::function would throw, and hooks are optional.
    if (hook)
        hook(*this);
}

void Dataset::setState(DatasetState state)
{
    if (state == state_)
        return;
    state_ = state;
    notify(DatasetEvent::StateChanged, current_);
}

// Leaves eof_ and bof_ alone, so callers set them to suit; listeners are told even when the index
// is unchanged.
void Dataset::moveTo(int visibleIndex)
{
    current_ = visibleIndex;
    notify(DatasetEvent::CurrentChanged, current_);
}

// For landing on a known row: both edge flags are cleared, so visibleIndex must be valid.
void Dataset::scrollTo(int visibleIndex)
{
    fire(BeforeScroll);
    moveTo(visibleIndex);
    eof_ = bof_ = false;
    fire(AfterScroll);
}

// Takes the row out of view; its storage is left as it is. With three rows, dropping index 0
// leaves index 0 on the former second row, while dropping index 2 moves to index 1 with Eof set.
void Dataset::dropVisible(int visibleIndex)
{
    visible_.erase(visible_.begin() + visibleIndex);
    notify(DatasetEvent::RowRemoved, visibleIndex);
    const int count = int(visible_.size());
    if (count == 0) {
        eof_ = bof_ = true;
        moveTo(-1);
    } else if (visibleIndex >= count) {
        // The last row went: stand on the new last one, past the end for a running loop.
        eof_ = true;
        bof_ = false;
        moveTo(count - 1);
    } else {
        eof_ = bof_ = false;
        moveTo(visibleIndex);
    }
}

Dataset::Row* Dataset::currentRow()
{
    return const_cast<Row*>(std::as_const(*this).currentRow());
}

// The pointer goes into rows_, so it must not be kept across anything that adds or erases rows.
const Dataset::Row* Dataset::currentRow() const
{
    const std::size_t storage = currentStorage();
    return storage == kNoRow ? nullptr : &rows_[storage];
}

std::size_t Dataset::currentStorage() const
{
    if (current_ < 0 || std::size_t(current_) >= visible_.size())
        return kNoRow;
    return visible_[std::size_t(current_)];
}

bool Dataset::storedCell(int index, std::size_t& storage) const
{
    // While the filter predicate is tried on a row, fields read that row, ahead of the edited and
    // the current one.
    if (filterProbe_ != kNoRow) {
        storage = filterProbe_;
        return true;
    }
    storage = editing() ? scratch_ : currentStorage();
    return true;
}

QVariant Dataset::fieldValue(int index) const
{
    const std::size_t i = std::size_t(index);
    std::size_t storage = kNoRow;
    storedCell(index, storage);
    return storage == kNoRow ? QVariant() : columns_[i].Get(storage);
}

QVariant Dataset::fieldOldValue(int index) const
{
    std::size_t storage = filterProbe_;
    if (storage == kNoRow) {
        // A row being inserted has no earlier values.
        if (state_ == DatasetState::Insert)
            return {};
        storage = currentStorage();
    }
    if (storage == kNoRow)
        return {};
    // Without a saved copy the stored cell is itself the old value: edits go to the scratch cells,
    // so it still holds what was there before Edit.
    const std::vector<QVariant>* original = rows_[storage].original.get();
    if (!original)
        return columns_[std::size_t(index)].Get(storage);
    return std::size_t(index) < original->size() ? (*original)[std::size_t(index)] : QVariant();
}

std::vector<QVariant> Dataset::rowValues(std::size_t storage) const
{
    std::vector<QVariant> values;
    values.reserve(columns_.size());
    for (const DatasetColumn& c : columns_)
        values.push_back(c.Get(storage));
    return values;
}

// Overwrites the whole row: columns beyond the end of values are set from an empty QVariant.
void Dataset::writeRow(std::size_t storage, const std::vector<QVariant>& values)
{
    for (std::size_t c = 0; c < columns_.size(); ++c)
        columns_[c].Set(storage, c < values.size() ? values[c] : QVariant());
}

// Later rows move down by one storage index, and neither visible_ nor scratch_ is adjusted here;
// the caller has to put them right.
void Dataset::eraseRow(std::size_t storage)
{
    rows_.erase(rows_.begin() + std::ptrdiff_t(storage));
    for (DatasetColumn& c : columns_)
        c.Erase(storage);
}

// Takes one flag per entry of rows_. The storage indexes change, so visible_ has to be rebuilt by
// the caller.
void Dataset::keepRows(const std::vector<bool>& keep)
{
    KeepOnly(rows_, keep);
    if (scratch_ == kNoRow) {
        for (DatasetColumn& c : columns_)
            c.Keep(keep);
        return;
    }
    // The row being edited stays, still the last cell.
    std::vector<bool> withScratch = keep;
    withScratch.push_back(true);
    for (DatasetColumn& c : columns_)
        c.Keep(withScratch);
    // With 5 rows the scratch cell sits at index 5; when 3 rows are kept it slides to index 3,
    // again the row count.
    scratch_ = rows_.size();
}

void Dataset::setFieldValue(int index, const QVariant& value)
{
    // Needs an open scratch row. The stored row stays untouched, so an edit can be abandoned by
    // dropping the scratch cells.
    columns_[std::size_t(index)].Set(scratch_, value);
    cellWritten();
}

void Dataset::openScratch(std::size_t copyOf)
{
    // There is at most one scratch row; a leftover one would push the new cell past rows_.size(),
    // the index recorded below.
    dropScratch();
    const std::size_t at = rows_.size();
    for (DatasetColumn& c : columns_) {
        if (copyOf == kNoRow)
            c.AppendNull();
        else
            c.AppendCopy(copyOf);
    }
    scratch_ = at;
}

// Popping works because the scratch cell is the last one in each column; rows_ has no entry for it
// and stays as it is.
void Dataset::dropScratch()
{
    if (scratch_ == kNoRow)
        return;
    for (DatasetColumn& c : columns_)
        c.PopBack();
    scratch_ = kNoRow;
}

} // namespace praxo

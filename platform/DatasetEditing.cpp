// Editing: insert, append, edit, post, cancel, delete of Dataset.
#include "Dataset.h"
#include "DatasetWindow.h"

#include "Errors.h"

#include <algorithm>

namespace praxo {

namespace {
bool isNullValue(const QVariant& v) { return !v.isValid() || v.isNull(); }
} // namespace

// ---- Editing ------------------------------------------------------------------------------

void Dataset::Append() { beginInsert(true); }
void Dataset::Insert() { beginInsert(false); }

// The new row is in neither rows_ nor visible_ until postInsert; meanwhile only the scratch cells
// and insertAt_ describe it.
void Dataset::beginInsert(bool atEnd)
{
    CheckBrowseMode();
    HoldRowsInPlace(*this);
    fire(BeforeInsert);
    fire(BeforeScroll);
    // A position among the visible rows, not a storage index: with five visible and the third
    // current, Insert keeps 2 and Append 5. Without a current row both go to the end.
    insertAt_ = (atEnd || current_ < 0) ? int(visible_.size()) : current_;
    openScratch(kNoRow);
    setState(DatasetState::Insert);
    try {
        fire(OnNewRecord);
    } catch (...) {
        // A failing handler must not leave a half-filled row open, so the state returns to Browse
        // before the exception goes on.
        discardEdit();
        throw;
    }
    // Defaults from OnNewRecord do not count as the user's changes.
    modified_ = false;
    fire(AfterInsert);
    fire(AfterScroll);
}

void Dataset::Edit()
{
    requireActive();
    if (editing())
        return;
    HoldRowsInPlace(*this);
    if (visible_.empty()) {
        Insert();
        return;
    }
    fire(BeforeEdit);
    openScratch(currentStorage());
    modified_ = false;
    setState(DatasetState::Edit);
    fire(AfterEdit);
}

void Dataset::Post()
{
    requireActive();
    if (!editing())
        return;
    fire(BeforePost);
    // A BeforePost handler may itself have posted or cancelled the row, leaving nothing to write.
    if (!editing())
        return;
    // Throws before any stored cell changes, so the row stays open for correction.
    checkRequired();
    if (state_ == DatasetState::Edit)
        postEdit();
    else
        postInsert();
    fire(AfterPost);
}

void Dataset::checkRequired() const
{
    for (const auto& f : fields_) {
        if (!f->Required || f->ReadOnly)
            continue;
        const QVariant v = columns_[std::size_t(f->Index())].Get(scratch_);
        const bool text = f->DataType() == FieldType::String || f->DataType() == FieldType::Memo;
        // An empty string counts as missing in text fields, while a zero or a text of spaces
        // passes.
        if (isNullValue(v) || (text && v.toString().isEmpty()))
            throw Error(QStringLiteral("Campo '%1' deve ter um valor").arg(f->DisplayName()));
    }
}

void Dataset::postEdit()
{
    const std::size_t storage = currentStorage();
    Row& row = rows_[storage];
    // The snapshot is taken before CopyCell overwrites the row, and only on its first change:
    // later edits keep the first original, and an inserted row stays Inserted.
    if (cachedUpdates_ && row.status == UpdateStatus::Unmodified) {
        row.original = std::make_unique<std::vector<QVariant>>(rowValues(storage));
        row.status = UpdateStatus::Modified;
    }
    for (DatasetColumn& c : columns_)
        c.CopyCell(scratch_, storage);
    dropScratch();
    modified_ = false;
    setState(DatasetState::Browse);
    if (rowPassesFilter(storage))
        notify(DatasetEvent::RowChanged, current_);
    else
        dropVisible(current_);
}

void Dataset::postInsert()
{
    const int at = insertAt_;
    // The new row takes the storage place of the visible row it precedes. With visible_ {0, 2, 5}
    // and at 1, storage is 2, the entries become {0, 3, 6}, and the insert below gives {0, 2, 3,
    // 6}.
    const std::size_t storage = std::size_t(at) < visible_.size() ? visible_[std::size_t(at)] : rows_.size();
    Row row;
    row.id = nextId_++;
    row.status = cachedUpdates_ ? UpdateStatus::Inserted : UpdateStatus::Unmodified;
    // The row being edited is already the last cell of every column: at the end it simply
    // becomes a stored row; elsewhere it moves into place.
    if (storage < rows_.size()) {
        for (std::size_t& v : visible_)
            if (v >= storage)
                ++v;
        rows_.insert(rows_.begin() + std::ptrdiff_t(storage), std::move(row));
        for (DatasetColumn& c : columns_)
            c.MoveLast(storage);
    } else {
        rows_.push_back(std::move(row));
    }
    // Only the index is cleared, without dropScratch, because the scratch cells are now the stored
    // row.
    scratch_ = kNoRow;
    insertAt_ = -1;
    modified_ = false;
    setState(DatasetState::Browse);
    if (rowPassesFilter(storage)) {
        visible_.insert(visible_.begin() + at, storage);
        eof_ = bof_ = false;
        notify(DatasetEvent::RowInserted, at);
        moveTo(at);
    } else if (!visible_.empty()) {
        // The new row is hidden by the filter: stay on the row it would have preceded.
        moveTo(std::min(at, int(visible_.size()) - 1));
    }
}

void Dataset::Cancel()
{
    requireActive();
    if (!editing())
        return;
    fire(BeforeCancel);
    const bool wasEdit = state_ == DatasetState::Edit;
    discardEdit();
    if (wasEdit)
        notify(DatasetEvent::RowChanged, current_);
    fire(AfterCancel);
}

void Dataset::discardEdit()
{
    dropScratch();
    insertAt_ = -1;
    modified_ = false;
    setState(DatasetState::Browse);
}

void Dataset::Delete()
{
    requireActive();
    if (state_ == DatasetState::Insert) {
        Cancel();
        return;
    }
    HoldRowsInPlace(*this);
    if (visible_.empty())
        throw Error(QStringLiteral("Não há registro para excluir em %1").arg(displayName()));
    fire(BeforeDelete);
    fire(BeforeScroll);
    if (editing())
        discardEdit();
    const int pos = current_;
    const std::size_t storage = visible_[std::size_t(pos)];
    Row& row = rows_[storage];
    if (cachedUpdates_ && row.status != UpdateStatus::Inserted) {
        // Kept (hidden) so the deletion can be applied or undone.
        row.deleted = true;
        row.status = UpdateStatus::Deleted;
    } else {
        eraseRow(storage);
        // Storage after the erased row closes up by one: deleting storage 2 from {0, 2, 5} gives
        // {0, 2, 4}, and dropVisible then takes out the entry at pos.
        for (std::size_t& v : visible_)
            if (v > storage)
                --v;
    }
    dropVisible(pos);
    fire(AfterDelete);
    fire(AfterScroll);
}

void Dataset::AppendRecord(const QVariantList& values)
{
    Append();
    try {
        // Values go by field position; surplus values are ignored and fields without one keep what
        // OnNewRecord gave them.
        const int n = std::min(int(values.size()), FieldCount());
        for (int i = 0; i < n; ++i)
            fields_[std::size_t(i)]->SetValue(values[i]);
        Post();
    } catch (...) {
        // A throw from AfterPost comes when the row is already stored and the state is Browse, so
        // there is nothing to cancel.
        if (editing())
            Cancel();
        throw;
    }
}

// A changed row is posted, and a failure there reaches the caller with the edit still open if
// checkRequired refused it; an untouched new row, defaults included, is dropped.
void Dataset::CheckBrowseMode()
{
    requireActive();
    if (!editing())
        return;
    if (modified_)
        Post();
    else
        Cancel();
}

} // namespace praxo

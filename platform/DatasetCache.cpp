// Filters, bookmarks, cached updates and bulk loading of Dataset.
#include "Dataset.h"
#include "DatasetWindow.h"

#include "Errors.h"

#include <algorithm>

namespace praxo {

// ---- Filtering ----------------------------------------------------------------------------

void Dataset::SetFilter(std::function<bool(const Dataset&)> predicate)
{
    if (Active()) {
        CheckBrowseMode();
        LoadWholeResult(*this);
    }
    // The predicate is kept even while filtering is off; SetFiltered(true) puts it to use later.
    filter_ = std::move(predicate);
    if (!filtered_)
        return;
    // Zero means no bookmark to keep, so the rebuild starts again at the first row that passes.
    rebuildVisible(0);
    if (Active()) {
        notify(DatasetEvent::Reset, -1);
        First();
    }
}

void Dataset::SetFiltered(bool on)
{
    if (on == filtered_)
        return;
    if (Active()) {
        CheckBrowseMode();
        LoadWholeResult(*this);
    }
    filtered_ = on;
    rebuildVisible(0);
    if (Active()) {
        notify(DatasetEvent::Reset, -1);
        First();
    }
}

bool Dataset::rowPassesFilter(std::size_t storage) const
{
    if (!filtered_ || !filter_)
        return true;
    // The predicate receives the dataset, not a row, so filterProbe_ tells which storage row is
    // being judged. The destructor puts the earlier value back even when the predicate throws.
    struct Restore {
        std::size_t& probe;
        std::size_t saved;
        ~Restore() { probe = saved; }
    } restore{filterProbe_, filterProbe_};
    filterProbe_ = storage;
    return filter_(*this);
}

void Dataset::rebuildVisible(Bookmark keep)
{
    // visible_ holds storage indexes in ascending order, while current_ is a position within
    // visible_. With five rows where row 1 is deleted and row 3 fails the filter, visible_ becomes
    // {0, 2, 4}, and keeping the id of row 4 sets current_ to 2.
    visible_.clear();
    visible_.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (!rows_[i].deleted && rowPassesFilter(i))
            visible_.push_back(i);
    // Set before findVisible, whose shortcut asks for the current row and so needs a position that
    // fits the new list. When the bookmarked row is gone, the cursor stays on the first one.
    current_ = visible_.empty() ? -1 : 0;
    if (keep != 0) {
        const int found = findVisible(keep);
        if (found >= 0)
            current_ = found;
    }
}

// ---- Bookmarks ----------------------------------------------------------------------------

Dataset::Bookmark Dataset::GetBookmark() const
{
    const Row* row = currentRow();
    // Zero stands for no row, and findVisible treats it as not found.
    return row ? row->id : 0;
}

int Dataset::findVisible(Bookmark bookmark) const
{
    if (bookmark == 0)
        return -1;
    if (const Row* row = currentRow(); row && row->id == bookmark)
        return current_;
    // Only visible rows are searched: a row the filter hides still sits in rows_ but counts as not
    // found.
    for (std::size_t i = 0; i < visible_.size(); ++i)
        if (rows_[visible_[i]].id == bookmark)
            return int(i);
    return -1;
}

bool Dataset::BookmarkValid(Bookmark bookmark) const { return findVisible(bookmark) >= 0; }

void Dataset::GotoBookmark(Bookmark bookmark)
{
    CheckBrowseMode();
    // Looked up after CheckBrowseMode, so the position belongs to the list as that call leaves it.
    const int i = findVisible(bookmark);
    if (i < 0)
        throw Error(QStringLiteral("Registro marcado não existe mais em %1").arg(displayName()));
    scrollTo(i);
}

// ---- Cached updates -----------------------------------------------------------------------

void Dataset::SetCachedUpdates(bool on)
{
    if (on == cachedUpdates_)
        return;
    // Turning the cache off drops what was never applied.
    if (!on && Active() && UpdatesPending())
        CancelUpdates();
    cachedUpdates_ = on;
}

bool Dataset::UpdatesPending() const
{
    // Storage is searched rather than visible_, because rows marked deleted are left out of the
    // visible list while their deletion is still pending.
    return std::any_of(rows_.begin(), rows_.end(),
                       [](const Row& r) { return r.status != UpdateStatus::Unmodified; });
}

UpdateStatus Dataset::RecordUpdateStatus() const
{
    const Row* row = currentRow();
    return row ? row->status : UpdateStatus::Unmodified;
}

void Dataset::ApplyUpdates(const std::function<void(const PendingUpdate&)>& resolver)
{
    CheckBrowseMode();
    static const std::vector<QVariant> none;
    // Deletions go to the resolver first, so a key they free can be taken by a later insert.
    // Statuses are not touched here: if the resolver throws, the rows stay pending until
    // CommitUpdates or CancelUpdates.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& r = rows_[i];
        if (r.status != UpdateStatus::Deleted)
            continue;
        if (!r.original) {
            // With no original saved, the stored values serve as the old ones. The vector is
            // local, so the pointer handed over holds only during the call.
            const std::vector<QVariant> values = rowValues(i);
            resolver({UpdateStatus::Deleted, &none, &values});
        } else {
            resolver({UpdateStatus::Deleted, &none, r.original.get()});
        }
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& r = rows_[i];
        if (r.status != UpdateStatus::Inserted && r.status != UpdateStatus::Modified)
            continue;
        const std::vector<QVariant> values = rowValues(i);
        if (r.status == UpdateStatus::Inserted)
            resolver({UpdateStatus::Inserted, &values, &none});
        else
            resolver({UpdateStatus::Modified, &values, r.original ? r.original.get() : &none});
    }
}

void Dataset::CommitUpdates()
{
    // Deleted rows leave storage; visible rows keep their positions, so only indexes shift.
    std::vector<std::size_t> remap(rows_.size());
    std::vector<bool> keep(rows_.size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        keep[i] = !rows_[i].deleted;
        // With rows A, B (deleted), C, remap becomes {0, 1, 1} and kept ends at 2, so visible_ {0,
        // 2} turns into {0, 1}.
        remap[i] = rows_[i].deleted ? kept : kept++;
    }
    if (kept != rows_.size())
        keepRows(keep);
    for (std::size_t& v : visible_)
        v = remap[v];
    for (Row& r : rows_) {
        r.status = UpdateStatus::Unmodified;
        r.original.reset();
    }
}

void Dataset::DropFirstRows(int count)
{
    requireActive();
    if (editing())
        throw Error(QStringLiteral("%1: linhas retiradas durante uma edição").arg(displayName()));
    if (filtered_ || UpdatesPending())
        throw Error(QStringLiteral("%1: linhas retiradas com filtro ou alterações pendentes").arg(displayName()));
    count = std::min(count, RecordCount());
    if (count <= 0)
        return;
    // The cursor follows its row by id: with five rows and current_ at 3, dropping two leaves it
    // at 1. If its own row is dropped, it goes to the first one left.
    const Bookmark keep = GetBookmark();
    std::vector<bool> kept(rows_.size(), true);
    for (int i = 0; i < count; ++i)
        kept[visible_[std::size_t(i)]] = false;
    keepRows(kept);
    // Removing cells leaves their text bytes in the column's block, so repeated appending and
    // dropping would keep growing it without this.
    for (DatasetColumn& c : columns_)
        c.CompactTexts();
    rebuildVisible(keep);
    bof_ = current_ <= 0;
    eof_ = visible_.empty();
    notify(DatasetEvent::Reset, -1);
}

void Dataset::CancelUpdates()
{
    requireActive();
    if (editing())
        Cancel();
    if (!UpdatesPending())
        return;
    const Bookmark keep = GetBookmark();
    std::vector<bool> kept(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& r = rows_[i];
        // Inserted rows leave storage and need no restoring. The others take back their saved
        // values, and a deleted one can be visible again.
        kept[i] = r.status != UpdateStatus::Inserted;
        if (!kept[i])
            continue;
        if (r.original)
            writeRow(i, *r.original);
        r.original.reset();
        r.status = UpdateStatus::Unmodified;
        r.deleted = false;
    }
    keepRows(kept);
    rebuildVisible(keep);
    eof_ = bof_ = visible_.empty();
    notify(DatasetEvent::Reset, -1);
}

// ---- Bulk loading -------------------------------------------------------------------------

void Dataset::BeginLoad()
{
    if (editing())
        discardEdit();
    // Rows loaded from here on stay out of visible_ until EndLoad rebuilds it. nextId_ keeps
    // running, so bookmarks taken earlier do not match the new rows.
    rows_.clear();
    for (DatasetColumn& c : columns_)
        c.Clear();
    visible_.clear();
    current_ = -1;
    eof_ = bof_ = true;
}

void Dataset::BeginLoad(std::size_t expectedRows)
{
    BeginLoad();
    rows_.reserve(expectedRows);
    for (DatasetColumn& c : columns_)
        c.Reserve(expectedRows);
}

void Dataset::LoadRow(std::vector<QVariant>&& values)
{
    Row& row = rows_.emplace_back();
    row.id = nextId_++;
    // Each column gets a cell, to stay in step with rows_: missing values become nulls, and values
    // past the last column are ignored.
    for (std::size_t c = 0; c < columns_.size(); ++c)
        columns_[c].Append(c < values.size() ? values[c] : QVariant());
}

// Lets a loader fill a column directly; LoadRows must then add as many rows as each column
// received cells.
DatasetColumn& Dataset::LoadColumn(int index) { return columns_[std::size_t(index)]; }

void Dataset::Reserve(std::size_t moreRows)
{
    const std::size_t rows = rows_.size() + moreRows;
    rows_.reserve(rows);
    visible_.reserve(rows);
    // One more cell: the row being appended lives at the end of the columns until posted.
    for (DatasetColumn& c : columns_)
        c.Reserve(rows + 1);
}

void Dataset::LoadRows(std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        rows_.push_back(Row{nextId_++, nullptr, UpdateStatus::Unmodified, false});
}

void Dataset::BeginAppend(std::size_t expectedRows)
{
    requireActive();
    CheckBrowseMode();
    appendFrom_ = rows_.size();
    Reserve(expectedRows);
}

void Dataset::EndAppend()
{
    const int first = int(visible_.size());
    // Only the new rows are tested. With 10 visible rows and 3 new ones of which 2 pass, visible_
    // grows to 12 and the event carries 10, the first new position.
    for (std::size_t i = appendFrom_; i < rows_.size(); ++i)
        if (rowPassesFilter(i))
            visible_.push_back(i);
    if (int(visible_.size()) == first)
        return;
    // The list was empty before, so the cursor had no row and takes the first new one.
    if (current_ < 0) {
        current_ = 0;
        bof_ = true;
    }
    eof_ = false;
    notify(DatasetEvent::RowsAppended, first);
}

void Dataset::EndLoad()
{
    rebuildVisible(0);
    bof_ = true;
    eof_ = visible_.empty();
    if (Active())
        notify(DatasetEvent::Reset, -1);
}

} // namespace praxo
